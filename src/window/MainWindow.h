// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/CompoundFileSession.h"
#include "window/WindowEnvironment.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace brelvix {

struct TUnitCatalogue;
class TClickableLabel;
class TComboBox;

// The one window of the program: a compound, an amount with its unit, the unit to convert
// to, and the result line; the compound database kept from the same place.
//
// Each control's object name is the one the program's layout has always given it ("Edit1",
// "ComboBox1", ...), so that tests and tools find it by that name; the members say what
// they hold. The layout is MainWindowLayout.cpp, the rules the controls run are
// MainWindowBehaviour.cpp.
class TMainWindow : public QWidget {
    Q_OBJECT

public:
    // The window shows and edits the table of the session, which must outlive it. Its
    // start-up (which loads the file) runs here, while the window is still hidden.
    explicit TMainWindow(TCompoundFileSession& session, TWindowEnvironment environment = {},
                         QWidget* parent = nullptr);

    // The window's client size; only a maximised window, or one whose side a window manager
    // holds, is larger.
    static constexpr QSize kClientSize{505, 189};

    // Rules the controls run, public so that a test can run one where no user action
    // reaches it (a hidden button, say). Each may throw; the controls run them under
    // RunHandler.
    void Recalculate();
    void ClearCompoundField();
    void AddCompound();
    void UpdateCompoundWeight();
    void DeleteSelectedCompound();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Which catalogue the unit lists hold and the weight field's caption names; none until
    // the start-up builds the lists for the first time.
    enum class TUnitMode { None, Compound, NucleicAcid };

    void CreateControls();
    void ConnectControls();

    // The other rules the controls and the window's events run.
    void Start();
    void FocusCompoundField();
    void ShowSelectedCompound();
    void UpdateDatabaseButtons();
    void CopyResultLine();
    void OpenHomePage();
    void SetCaption();
    void SetUnitMode(TUnitMode mode);
    void RebuildUnitLists(TUnitMode mode);
    void KeepNormalSize();
    // The key filter of a number field; true when the key was handled here.
    bool FilterNumberFieldKey(QLineEdit* field, QKeyEvent* event);

    TCompoundFileSession& session_;
    TCompoundTable& compounds_;
    TWindowEnvironment environment_;
    TUnitMode unitMode_ = TUnitMode::None;
    bool activatedOnce_ = false;

    // The controls, in the order in which they are drawn (a later one on top).
    QLabel* amountCaption_ = nullptr;
    QLabel* sourceUnitCaption_ = nullptr;
    QLabel* targetUnitCaption_ = nullptr;
    QLabel* resultCaption_ = nullptr;
    QToolButton* addButton_ = nullptr;
    QToolButton* updateButton_ = nullptr;
    QToolButton* deleteButton_ = nullptr;
    QLabel* weightCaption_ = nullptr;
    QLabel* compoundCaption_ = nullptr;
    TClickableLabel* logo_ = nullptr;
    TClickableLabel* homePageLink_ = nullptr;
    QToolButton* copyButton_ = nullptr;
    QLineEdit* resultField_ = nullptr;
    TComboBox* compoundList_ = nullptr; // the compound field and its list
    QLineEdit* amountField_ = nullptr;
    TComboBox* sourceUnitList_ = nullptr;
    TComboBox* targetUnitList_ = nullptr;
    QLineEdit* weightField_ = nullptr;
};

} // namespace brelvix
