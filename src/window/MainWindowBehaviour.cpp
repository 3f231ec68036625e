// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// What the window does: start-up, selection, recomputation, the database buttons, copy,
// the web link and the close.
#include "compounds/QtText.h"
#include "compounds/WeightText.h"
#include "conversion/NumberSettings.h"
#include "conversion/NumberText.h"
#include "conversion/ResultLine.h"
#include "conversion/UnitCatalogue.h"
#include "window/Accessibility.h"
#include "window/ClickableLabel.h"
#include "window/ComboBox.h"
#include "window/MainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QToolButton>

namespace brelvix {

namespace {

const QString kMolecularWeightCaption = ToQString(CompoundCatalogue().weightCaption);
const QString kSizeCaption = ToQString(NucleicAcidCatalogue().weightCaption);

bool IsNucleicAcidName(const QString& name) {
    return !GetNucleicAcidType(ToU16View(name)).empty();
}

// The key filter of a number field, against that field's current text.
std::optional<QChar> FilterFieldKey(QChar key, const QLineEdit* field) {
    const auto accepted = FilterNumericKey(key.unicode(), ToU16View(field->text()));
    return accepted ? std::optional<QChar>(QChar(*accepted)) : std::nullopt;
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

void TMainWindow::FormCreate() {
    MakeNumberSettings();
    SetCaption();
    // The load step: the user's folder made (and the file seeded) first, so that its failure
    // is a failure of the load, after the caption.
    session_.Open();
    FillCompoundComboBox();
    if (ComboBox1->count() > 0) {
        ComboBox1->setCurrentIndex(0);
    }
    SetConcentrationUnits(ToQString(kCompoundMode));
    Calculate();
}

void TMainWindow::FormActivate() {
    ComboBox1->setFocus(Qt::ActiveWindowFocusReason);
    ComboBox1->lineEdit()->selectAll();
}

void TMainWindow::FormClose() {
    session_.Save();
}

void TMainWindow::ComboBox1Click() {
    if (IsNucleicAcidName(ComboBox1->currentText())) {
        SetConcentrationUnits(ToQString(kNucleicAcidMode));
        DeleteSpeedButton->hide();
    } else {
        SetConcentrationUnits(ToQString(kCompoundMode));
        DeleteSpeedButton->show();
    }
    AddSpeedButton->hide();
    UpdateSpeedButton->hide();
    Calculate();
}

void TMainWindow::SetConcentrationUnits(const QString& trigger) {
    if (trigger == ToQString(kCompoundMode)) {
        if (const int selected = ComboBox1->currentIndex(); selected != -1) {
            ShowFromStart(MolWeight_Edit,
                          ToQString(StoredWeightText(compounds_.WeightAt(selected))));
        }
        if (Label4->text() == kMolecularWeightCaption) {
            Calculate();
            return;
        }
        RebuildUnitLists(CompoundCatalogue());
        return;
    }
    if (Label4->text() == kSizeCaption) {
        Calculate();
        return;
    }
    RebuildUnitLists(NucleicAcidCatalogue());
}

void TMainWindow::RebuildUnitLists(const TUnitCatalogue& catalogue) {
    ComboBox2->clear();
    ComboBox3->clear();
    Label4->setText(ToQString(catalogue.weightCaption));
    Label4->adjustSize();
    AnnounceNameChange(MolWeight_Edit);
    // Entering the nucleic-acid mode writes the default size, which recomputes the line
    // while both unit lists are still empty.
    if (catalogue.defaultWeightText) {
        ShowFromStart(MolWeight_Edit, ToQString(*catalogue.defaultWeightText));
    }
    FillUnitList(ComboBox2, catalogue, catalogue.defaultSourceUnit);
    FillUnitList(ComboBox3, catalogue, catalogue.defaultTargetUnit);
}

void TMainWindow::Calculate() {
    ShowFromStart(Edit1, ToQString(BuildResultLine(
                             ToU16View(ComboBox1->currentText()), ToU16View(Edit2->text()),
                             ToU16View(MolWeight_Edit->text()), ToU16View(ComboBox2->currentText()),
                             ToU16View(ComboBox3->currentText()))));
}

void TMainWindow::FillCompoundComboBox() {
    // The list shows the table through its model, which told it of every change as it came.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->SetText(QString());
}

void TMainWindow::CheckRecordUpdate() {
    const QString name = ComboBox1->currentText();
    if (IsNucleicAcidName(name)) {
        return;
    }
    const std::optional<int> found = compounds_.FindExact(name);
    bool weightChanged = false;
    if (found) {
        setWindowTitle(QStringLiteral("Already present!"));
        weightChanged =
            ToQString(FormatGeneralNumber(compounds_.WeightAt(*found))) != MolWeight_Edit->text();
    }
    AddSpeedButton->setVisible(!found);
    UpdateSpeedButton->setVisible(found && weightChanged);
    DeleteSpeedButton->setVisible(found.has_value());
}

void TMainWindow::ComboBox1KeyUp() {
    CheckRecordUpdate();
}

void TMainWindow::MolWeight_EditKeyUp() {
    CheckRecordUpdate();
}

std::optional<QChar> TMainWindow::Edit2KeyPress(QChar key) {
    return FilterFieldKey(key, Edit2);
}

std::optional<QChar> TMainWindow::MolWeight_EditKeyPress(QChar key) {
    return FilterFieldKey(key, MolWeight_Edit);
}

void TMainWindow::AddSpeedButtonClick() {
    const QString name = ComboBox1->currentText();
    // The entry goes in only once its weight is read: a rejected weight changes nothing.
    const double mw = ParseWeightField(MolWeight_Edit);
    compounds_.Insert({name, mw});
    FillCompoundComboBox();
    ComboBox1->SetText(name);
    AddSpeedButton->hide();
}

void TMainWindow::UpdateSpeedButtonClick() {
    const QString name = ComboBox1->currentText();
    if (const std::optional<int> found = compounds_.FindExact(name)) {
        compounds_.SetWeight(*found, ParseWeightField(MolWeight_Edit));
    }
    FillCompoundComboBox();
    ComboBox1->SetText(name);
    UpdateSpeedButton->hide();
}

void TMainWindow::DeleteSpeedButtonClick() {
    if (ComboBox1->count() == 0 || ComboBox1->currentIndex() == -1) {
        return;
    }
    int position = ComboBox1->currentIndex();
    if (!IsNucleicAcidName(ComboBox1->currentText())) {
        QApplication::beep();
        if (environment_.confirmDelete()) {
            compounds_.Remove(position);
        }
    }
    FillCompoundComboBox();
    if (position >= ComboBox1->count()) {
        --position;
    }
    if (position >= 0) {
        ComboBox1->setCurrentIndex(position);
    }
    Calculate();
}

void TMainWindow::CopySpeedButtonClick() {
    QGuiApplication::clipboard()->setText(Edit1->text());
}

void TMainWindow::HyperlinkClick() {
    environment_.openUrl(HomePage());
}

} // namespace brelvix
