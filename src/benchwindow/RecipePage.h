// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "benchwindow/BenchHistory.h"
#include "benchwindow/RecipeSheet.h"
#include "compounds/CompoundFilePlace.h"
#include "labcalc/CompoundWeights.h"
#include "labcalc/RecipeScaling.h"
#include "recipes/RecipeFile.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace brelvix {

class TMessageLabel;

// The Recipe page: a recipe of the recipe file made at a volume and strength, a table of its
// components with what to weigh or measure and a box to tick at the balance, the water and
// the note; recipes created, edited, copied and deleted here go into the file at once,
// through the locked save that keeps what other windows saved; a bench sheet printed or
// saved as PDF; the lines into the history.
class TRecipePage : public QWidget {
    Q_OBJECT

public:
    TRecipePage(TCompoundWeightSource weights, TCompoundFilePlace place, QWidget* parent = nullptr);

    QWidget* FirstField() const;
    QTableWidget* Components() const { return components_; }
    const TRecipeFileSession& Session() const { return session_; }
    // The sheet of what the page shows now; nothing while there is no recipe to make.
    std::optional<TRecipeSheet> Sheet() const;
    // Writes the sheet as a PDF and hands the lines to the history; the reason when it
    // cannot, else empty.
    QString SaveSheetAsPdf(const QString& path);
    // Whether a change to the recipes is not in the file yet (its save failed), and a save of
    // it again: the reason it fails, else empty.
    bool HasUnsavedChanges() const { return unsaved_; }
    QString SaveAgain();

public slots:
    void Recompute();
    void AddToHistory();

signals:
    void lineConfirmed(const brelvix::THistoryEntry& entry);
    void announce(const QString& text);

private:
    void FillList(const QString& current);
    void ChooseRecipe();
    const TRecipe* Chosen() const;
    void Edit(const QString& title, const TRecipe& start, const std::u16string& replacing);
    void CreateRecipe();
    void EditRecipe();
    void CopyRecipe();
    void DeleteRecipe();
    void Print();
    void SaveAsPdf();
    bool SaveFile();
    void ShowMessage(const QString& text);

    TCompoundWeightSource weights_;
    TRecipeFileSession session_;
    QString loadError_;
    QComboBox* list_;
    QLineEdit* volume_;
    QLineEdit* strength_;
    QTableWidget* components_;
    QLabel* water_;
    QLabel* note_;
    TMessageLabel* message_;
    QPushButton* edit_;
    QPushButton* copy_;
    QPushButton* delete_;
    QPushButton* print_;
    QPushButton* pdf_;
    QPushButton* history_;
    std::optional<TScaledRecipe> scaled_;
    QString volumeText_;
    QString strengthText_;
    bool unsaved_ = false;
};

} // namespace brelvix
