#pragma once

#include <QComboBox>
#include <functional>
#include <optional>

namespace brelvix {

// An editable drop-down list that completes typed text against its entries: the first
// entry that begins with the typed text (letter case aside) is selected, the typed letters
// keep their case and the added rest is selected. userSelected() is raised only when the
// user changes the selected entry (list, arrow keys, or a completion to another entry);
// nothing the program does raises it.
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
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool CompleteTypedCharacter(const QString& typed);
    void DeleteBackwards();
    std::optional<int> FindBeginning(const QString& text) const;

    TBeginningLookup beginningLookup_;
};

} // namespace brelvix
