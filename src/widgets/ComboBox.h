// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QComboBox>
#include <functional>
#include <optional>

namespace brelvix {

// An editable drop-down list that completes typed text against its entries: the first
// entry that begins with the typed text (letter case aside) is selected, the typed letters
// keep their case and the added rest is selected. userSelected() is raised only when the
// user changes the selected entry (a pick with the mouse, an arrow key or the wheel with
// the list open or closed, or a completion to another entry); nothing the program does
// raises it, nor does a change of focus, opening or closing the list, or a dialog.
class TComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TComboBox(QWidget* parent = nullptr);

    // Clears the selection (position -1) and leaves the text as it is.
    void Deselect();
    // Sets the text; runs nothing.
    void SetText(const QString& text);

    // How completion finds the first entry, in list order, that begins with a text, letter
    // case aside. Without one it walks the entries, which suits a short list.
    using TBeginningLookup = std::function<std::optional<int>(const QString& text)>;
    void SetBeginningLookup(TBeginningLookup lookup) { beginningLookup_ = std::move(lookup); }

    void showPopup() override;

signals:
    void userSelected();
    void keyReleased();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool CompleteTypedCharacter(const QString& typed);
    void DeleteBackwards();
    // Keys while the list is open; true when handled here.
    bool OpenListKeyPress(QKeyEvent* event);
    void ShowSelectionInOpenList();
    std::optional<int> FindBeginning(const QString& text) const;

    TBeginningLookup beginningLookup_;
};

} // namespace brelvix
