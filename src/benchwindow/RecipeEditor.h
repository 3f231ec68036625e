// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "labcalc/Recipe.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QTableWidget;
class QLabel;

namespace brelvix {

// A recipe to create, edit or copy: its name, strength and note, and a table of its
// components (name, amount, and where needed weight, formula, purity and stock), each cell
// reached by the keyboard. OK is refused, with the reason shown, while the recipe cannot be
// kept: `check` gives the reason (a name already used, a component that cannot be read).
class TRecipeEditor : public QDialog {
    Q_OBJECT

public:
    TRecipeEditor(const QString& title, const TRecipe& recipe,
                  std::function<QString(const TRecipe&)> check, QWidget* parent = nullptr);

    TRecipe Recipe() const;

    void accept() override;

private:
    void AddComponent();
    void RemoveComponent();

    std::function<QString(const TRecipe&)> check_;
    QLineEdit* name_;
    QLineEdit* strength_;
    QLineEdit* note_;
    QTableWidget* components_;
    QLabel* message_;
};

} // namespace brelvix
