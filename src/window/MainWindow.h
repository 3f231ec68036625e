// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/CompoundFileSession.h"
#include "window/WindowEnvironment.h"

#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace brelvix {

struct TUnitCatalogue;
class TClickableLabel;
class TComboBox;

// The one window of the program.
class TMainWindow : public QWidget {
    Q_OBJECT

public:
    // The window shows and edits the table of the session, which must outlive it.
    explicit TMainWindow(TCompoundFileSession& session, TWindowEnvironment environment = {},
                         QWidget* parent = nullptr);

    // The window's client size; only a maximised window, or one whose side a window manager
    // holds, is larger.
    static constexpr QSize kClientSize{505, 189};

    // The controls, under their own names.
    QLineEdit* Edit1 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    TComboBox* ComboBox2 = nullptr;
    TComboBox* ComboBox3 = nullptr;
    QLineEdit* MolWeight_Edit = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label6 = nullptr;
    QToolButton* AddSpeedButton = nullptr;
    QToolButton* UpdateSpeedButton = nullptr;
    QToolButton* DeleteSpeedButton = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    TClickableLabel* Image1 = nullptr;
    TClickableLabel* Label7 = nullptr;
    QToolButton* CopySpeedButton = nullptr;

    // The handlers and the methods the handlers share.
    void FormCreate();
    void ComboBox1Click();
    void Calculate();
    void SetConcentrationUnits(const QString& trigger);
    void CheckRecordUpdate();
    void FillCompoundComboBox();
    std::optional<QChar> Edit2KeyPress(QChar key);
    void ComboBox1KeyUp();
    void MolWeight_EditKeyUp();
    void AddSpeedButtonClick();
    void UpdateSpeedButtonClick();
    std::optional<QChar> MolWeight_EditKeyPress(QChar key);
    // The save of the close. It touches no control, so that it can also run at the end of a
    // desktop session, when the display may already be gone.
    void FormClose();
    void DeleteSpeedButtonClick();
    void HyperlinkClick();
    void CopySpeedButtonClick();
    void FormActivate();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls();
    void WireEvents();
    void SetCaption();
    void KeepNormalSize();
    void RebuildUnitLists(const TUnitCatalogue& catalogue);
    // The key filter of a number field; true when the key was handled here.
    bool FilterNumberFieldKey(QLineEdit* field, QKeyEvent* event);

    TCompoundFileSession& session_;
    TCompoundTable& compounds_;
    TWindowEnvironment environment_;
    bool activatedOnce_ = false;
};

} // namespace brelvix
