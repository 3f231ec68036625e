// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// What the window does: start-up, selection, recomputation, the database buttons, copy and
// the web link. The close saves through the compound file session (MainWindow.cpp).
#include "compounds/WeightText.h"
#include "conversion/NumberSettings.h"
#include "conversion/NumberText.h"
#include "conversion/ResultLine.h"
#include "conversion/UnitCatalogue.h"
#include "qttext/QtText.h"
#include "widgets/ComboBox.h"
#include "window/Accessibility.h"
#include "window/MainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace brelvix {

namespace {

bool IsNucleicAcidName(const QString& name) {
    return !GetNucleicAcidType(ToU16View(name)).empty();
}

// A text the program writes into a field is shown from its start, where the result line
// names its compound; a line edit would show its end.
void ShowFromStart(QLineEdit* field, const QString& text) {
    field->setText(text);
    field->setCursorPosition(0);
}

double ParseWeightField(const QLineEdit* field) {
    return ParseStrictNumber(ToU16View(field->text()));
}

// Empties a unit list, appends the catalogue's units and shows the default text with no
// entry selected.
void FillUnitList(TComboBox* list, const TUnitCatalogue& catalogue,
                  std::u16string_view defaultUnit) {
    QStringList units;
    for (const std::u16string_view unit : catalogue.units) {
        units << ToQString(unit);
    }
    list->addItems(units);
    list->setCurrentIndex(-1);
    list->SetText(ToQString(defaultUnit));
}

} // namespace

void TMainWindow::SetCaption() {
    const QString year = QString::number(environment_.today().year());
    setWindowTitle(QStringLiteral("Brelvix ") + environment_.versionText +
                   QString(12, QLatin1Char(' ')) + year + QStringLiteral(" Quandrell - Orvantis"));
}

void TMainWindow::Start() {
    MakeNumberSettings();
    SetCaption();
    // The load step: the user's folder made (and the file seeded) first, so that its failure
    // is a failure of the load, after the caption.
    session_.Open();
    ClearCompoundField();
    if (compoundList_->count() > 0) {
        compoundList_->setCurrentIndex(0);
    }
    // Whatever the first entry is: the nucleic-acid mode comes only with the user's choice.
    SetUnitMode(TUnitMode::Compound);
    Recalculate();
}

void TMainWindow::FocusCompoundField() {
    compoundList_->setFocus(Qt::ActiveWindowFocusReason);
    compoundList_->lineEdit()->selectAll();
}

void TMainWindow::ShowSelectedCompound() {
    if (IsNucleicAcidName(compoundList_->currentText())) {
        SetUnitMode(TUnitMode::NucleicAcid);
        deleteButton_->hide();
    } else {
        SetUnitMode(TUnitMode::Compound);
        deleteButton_->show();
    }
    addButton_->hide();
    updateButton_->hide();
    Recalculate();
}

void TMainWindow::SetUnitMode(TUnitMode mode) {
    // In the compound mode the weight field takes the selected compound's weight at every
    // call; in the nucleic-acid mode it keeps the size the user typed.
    if (mode == TUnitMode::Compound) {
        if (const int selected = compoundList_->currentIndex(); selected != -1) {
            ShowFromStart(weightField_, ToQString(StoredWeightText(compounds_.WeightAt(selected))));
        }
    }
    if (unitMode_ == mode) {
        Recalculate();
        return;
    }
    RebuildUnitLists(mode);
}

void TMainWindow::RebuildUnitLists(TUnitMode mode) {
    const TUnitCatalogue& catalogue =
        mode == TUnitMode::Compound ? CompoundCatalogue() : NucleicAcidCatalogue();
    sourceUnitList_->clear();
    targetUnitList_->clear();
    unitMode_ = mode;
    weightCaption_->setText(ToQString(catalogue.weightCaption));
    weightCaption_->adjustSize();
    AnnounceNameChange(weightField_);
    // Entering the nucleic-acid mode writes the default size, which recomputes the line
    // while both unit lists are still empty.
    if (catalogue.defaultWeightText) {
        ShowFromStart(weightField_, ToQString(*catalogue.defaultWeightText));
    }
    FillUnitList(sourceUnitList_, catalogue, catalogue.defaultSourceUnit);
    FillUnitList(targetUnitList_, catalogue, catalogue.defaultTargetUnit);
}

void TMainWindow::Recalculate() {
    ShowFromStart(resultField_,
                  ToQString(BuildResultLine(
                      ToU16View(compoundList_->currentText()), ToU16View(amountField_->text()),
                      ToU16View(weightField_->text()), ToU16View(sourceUnitList_->currentText()),
                      ToU16View(targetUnitList_->currentText()))));
}

void TMainWindow::ClearCompoundField() {
    // The list shows the table through its model, which told it of every change as it came;
    // what is left of a refill is that nothing is selected and the field is empty.
    compoundList_->setCurrentIndex(-1);
    compoundList_->SetText(QString());
}

void TMainWindow::UpdateDatabaseButtons() {
    const QString name = compoundList_->currentText();
    if (IsNucleicAcidName(name)) {
        return;
    }
    const std::optional<int> found = compounds_.FindExact(name);
    bool weightChanged = false;
    if (found) {
        setWindowTitle(QStringLiteral("Already present!"));
        weightChanged =
            ToQString(FormatGeneralNumber(compounds_.WeightAt(*found))) != weightField_->text();
    }
    addButton_->setVisible(!found);
    updateButton_->setVisible(found && weightChanged);
    deleteButton_->setVisible(found.has_value());
}

void TMainWindow::AddCompound() {
    const QString name = compoundList_->currentText();
    // The entry goes in only once its weight is read: a rejected weight changes nothing.
    const double mw = ParseWeightField(weightField_);
    compounds_.Insert({name, mw});
    ClearCompoundField();
    compoundList_->SetText(name);
    addButton_->hide();
}

void TMainWindow::UpdateCompoundWeight() {
    const QString name = compoundList_->currentText();
    if (const std::optional<int> found = compounds_.FindExact(name)) {
        compounds_.SetWeight(*found, ParseWeightField(weightField_));
    }
    ClearCompoundField();
    compoundList_->SetText(name);
    updateButton_->hide();
}

void TMainWindow::DeleteSelectedCompound() {
    if (compoundList_->count() == 0 || compoundList_->currentIndex() == -1) {
        return;
    }
    int position = compoundList_->currentIndex();
    if (!IsNucleicAcidName(compoundList_->currentText())) {
        QApplication::beep();
        if (environment_.confirmDelete()) {
            compounds_.Remove(position);
        }
    }
    ClearCompoundField();
    if (position >= compoundList_->count()) {
        --position;
    }
    if (position >= 0) {
        compoundList_->setCurrentIndex(position);
    }
    Recalculate();
}

void TMainWindow::CopyResultLine() {
    QGuiApplication::clipboard()->setText(resultField_->text());
}

void TMainWindow::OpenHomePage() {
    environment_.openUrl(HomePage());
}

} // namespace brelvix
