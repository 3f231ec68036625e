// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/BenchPages.h"

#include "benchwindow/BenchFields.h"
#include "benchwindow/CompoundChoice.h"
#include "benchwindow/MessageLabel.h"
#include "compounds/QtText.h"
#include "labcalc/NucleicAcidAmount.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace brelvix {

namespace {

// A number and its unit as one field of the form ("500 ml").
void AddNumberWithUnit(TBenchPage& page, const QString& label, TField field,
                       const TNumberWithUnit& fields, bool optional = false) {
    TMessageLabel* message = page.AddRow(label, {fields.number, fields.unit});
    std::function<bool()> given;
    if (optional) {
        given = [number = fields.number] { return !number->text().trimmed().isEmpty(); };
    }
    page.AddField({field, [fields] { return fields.Text(); }, fields.number, given}, message);
    page.RecomputeOn(fields.number, &QLineEdit::textChanged);
    page.RecomputeOn(fields.unit, &QComboBox::editTextChanged);
}

// A number and a unit as two fields of the form (the amount and its unit).
void AddNumberAndUnit(TBenchPage& page, const QString& label, TField numberField, TField unitField,
                      const TNumberWithUnit& fields) {
    TMessageLabel* message = page.AddRow(label, {fields.number, fields.unit});
    page.AddField({numberField, [number = fields.number] { return number->text(); }, fields.number},
                  message);
    page.AddField({unitField, [unit = fields.unit] { return unit->currentText(); }, fields.unit},
                  message);
    page.RecomputeOn(fields.number, &QLineEdit::textChanged);
    page.RecomputeOn(fields.unit, &QComboBox::editTextChanged);
}

void AddUnit(TBenchPage& page, const QString& label, TField field, QComboBox* list,
             bool optional = false) {
    TMessageLabel* message = page.AddRow(label, {list});
    std::function<bool()> given;
    if (optional) {
        given = [list] { return !list->currentText().trimmed().isEmpty(); };
    }
    page.AddField({field, [list] { return list->currentText(); }, list, given}, message);
    page.RecomputeOn(list, &QComboBox::editTextChanged);
}

void AddNumber(TBenchPage& page, const QString& label, TField field, QLineEdit* number,
               bool optional = false) {
    TMessageLabel* message = page.AddRow(label, {number});
    std::function<bool()> given;
    if (optional) {
        given = [number] { return !number->text().trimmed().isEmpty(); };
    }
    page.AddField({field, [number] { return number->text(); }, number, given}, message);
    page.RecomputeOn(number, &QLineEdit::textChanged);
}

// The formula's line, and below it the new compound the formula's weight can become.
void AddNewCompoundRow(TBenchPage& page, TBenchCompounds& compounds) {
    auto* name = new QLineEdit(&page);
    name->setObjectName(QStringLiteral("newCompoundName"));
    auto* add = new QPushButton(QStringLiteral("Add &to compound file"), &page);
    add->setObjectName(QStringLiteral("addCompound"));
    add->setToolTip(QStringLiteral("Save the formula's weight under this name in ") +
                    compounds.Path());
    auto* row = new QHBoxLayout;
    row->addWidget(name, 1);
    row->addWidget(add);
    auto* caption = new QLabel(QStringLiteral("N&ew compound name:"), &page);
    caption->setBuddy(name);
    page.Layout()->addRow(caption, row);
    TMessageLabel* status = NewMessageLabel(&page);
    status->setObjectName(QStringLiteral("addStatus"));
    page.Layout()->addRow(QString(), status);

    auto update = [&page, name, add] {
        add->setEnabled(page.Result().has_value() && !name->text().trimmed().isEmpty());
    };
    QObject::connect(name, &QLineEdit::textChanged, &page, update);
    QObject::connect(&page, &TBenchPage::recomputed, &page, update);
    QObject::connect(add, &QPushButton::clicked, &page, [&page, &compounds, name, status] {
        if (!page.Result()) {
            return;
        }
        const TBenchCompounds::TAddition addition =
            compounds.Add(name->text(), page.Result()->value);
        status->SetMessage(addition.message);
        // The outcome is heard, not only seen.
        status->setAccessibleName(addition.message);
        emit page.announce(addition.message);
        if (addition.added) {
            QPalette palette = status->palette();
            palette.setColor(QPalette::WindowText, page.palette().color(QPalette::WindowText));
            status->setPalette(palette);
        }
    });
    update();
}

} // namespace

TBenchPage* NewFormulaWeightPage(TBenchCompounds& compounds, QWidget* parent) {
    auto* page =
        new TBenchPage(TLabForm::FormulaWeight, QStringLiteral("Formula weight"), {}, parent);
    page->setObjectName(QStringLiteral("formulaWeightPage"));
    auto* formula = new QLineEdit(QStringLiteral("NaCl"), page);
    formula->setObjectName(QStringLiteral("formula"));
    formula->setMinimumWidth(formula->fontMetrics().averageCharWidth() * 30);
    TMessageLabel* message = page->AddRow(QStringLiteral("F&ormula:"), {formula});
    page->AddField({TField::Formula, [formula] { return formula->text(); }, formula}, message);
    page->RecomputeOn(formula, &QLineEdit::textChanged);
    page->FinishLayout();
    AddNewCompoundRow(*page, compounds);
    return page;
}

TBenchPage* NewWeighPage(TBenchCompounds& compounds, QWidget* parent) {
    auto* page =
        new TBenchPage(TLabForm::Weigh, QStringLiteral("Weigh"), compounds.Source(), parent);
    page->setObjectName(QStringLiteral("weighPage"));
    new TCompoundChoice(*page, compounds);
    AddNumberAndUnit(*page, QStringLiteral("Concen&tration:"), TField::Amount, TField::Unit,
                     NewNumberWithUnit(QStringLiteral("amount"), QStringLiteral("1"),
                                       kConcentrationKinds, QStringLiteral("M"),
                                       QStringLiteral("Concentration unit"), page));
    AddNumberWithUnit(*page, QStringLiteral("&Volume:"), TField::Volume,
                      NewNumberWithUnit(QStringLiteral("volume"), QStringLiteral("1"),
                                        {TQuantityKind::Volume}, QStringLiteral("l"),
                                        QStringLiteral("Volume unit"), page));
    AddNumber(*page, QStringLiteral("&Purity [%]:"), TField::Purity,
              NewNumberField(QStringLiteral("purity"), QString(), page), true);
    QComboBox* massUnit =
        NewUnitList(QStringLiteral("massUnit"), {TQuantityKind::Mass}, QString(), QString(), page);
    massUnit->setToolTip(QStringLiteral("Empty: the unit that suits the mass"));
    AddUnit(*page, QStringLiteral("Mass &in:"), TField::MassUnit, massUnit, true);
    page->FinishLayout();
    return page;
}

TBenchPage* NewDilutePage(TBenchCompounds& compounds, QWidget* parent) {
    auto* page =
        new TBenchPage(TLabForm::Dilute, QStringLiteral("Dilute"), compounds.Source(), parent);
    page->setObjectName(QStringLiteral("dilutePage"));
    new TCompoundChoice(*page, compounds);
    AddNumberAndUnit(*page, QStringLiteral("Stoc&k:"), TField::Stock, TField::StockUnit,
                     NewNumberWithUnit(QStringLiteral("stock"), QStringLiteral("1"),
                                       kConcentrationKinds, QStringLiteral("M"),
                                       QStringLiteral("Stock unit"), page));
    AddNumberAndUnit(*page, QStringLiteral("Tar&get:"), TField::Target, TField::TargetUnit,
                     NewNumberWithUnit(QStringLiteral("target"), QStringLiteral("100"),
                                       kConcentrationKinds, QStringLiteral("mM"),
                                       QStringLiteral("Target unit"), page));
    AddNumberWithUnit(*page, QStringLiteral("&Volume:"), TField::Volume,
                      NewNumberWithUnit(QStringLiteral("volume"), QStringLiteral("1"),
                                        {TQuantityKind::Volume}, QStringLiteral("l"),
                                        QStringLiteral("Volume unit"), page));
    page->FinishLayout();
    return page;
}

TBenchPage* NewNucleicAcidPage(QWidget* parent) {
    auto* page = new TBenchPage(TLabForm::NucleicAcid, QStringLiteral("Nucleic acids"), {}, parent);
    page->setObjectName(QStringLiteral("nucleicAcidPage"));
    AddNumberAndUnit(*page, QStringLiteral("A&mount:"), TField::Amount, TField::From,
                     NewNumberWithUnit(QStringLiteral("amount"), QStringLiteral("1"),
                                       kNucleicAcidKinds, QStringLiteral("µg"),
                                       QStringLiteral("Amount unit"), page));
    AddUnit(*page, QStringLiteral("T&o:"), TField::To,
            NewUnitList(QStringLiteral("to"), kNucleicAcidKinds, QStringLiteral("pmoles"),
                        QString(), page));
    AddNumber(*page, QStringLiteral("&Length [bp or nt]:"), TField::Length,
              NewNumberField(QStringLiteral("length"), QStringLiteral("1000"), page));
    auto* type = new QComboBox(page);
    type->setObjectName(QStringLiteral("type"));
    type->addItems({QStringLiteral("dsDNA"), QStringLiteral("ssDNA"), QStringLiteral("RNA")});
    ClaimEnterInOpenList(type);
    TMessageLabel* typeMessage = page->AddRow(QStringLiteral("T&ype:"), {type});
    page->AddField({TField::Type, [type] { return type->currentText(); }, type}, typeMessage);
    page->RecomputeOn(type, &QComboBox::currentIndexChanged);
    AddNumberWithUnit(*page, QStringLiteral("&Volume:"), TField::Volume,
                      NewNumberWithUnit(QStringLiteral("volume"), QString(),
                                        {TQuantityKind::Volume}, QStringLiteral("µl"),
                                        QStringLiteral("Volume unit"), page),
                      true);
    auto* factor = NewNumberField(QStringLiteral("factor"), QString(), page);
    factor->setToolTip(QStringLiteral("Empty: the usual weight per unit of the type"));
    AddNumber(*page, QStringLiteral("Factor [g/mol &per unit]:"), TField::Factor, factor, true);
    page->FinishLayout();
    return page;
}

} // namespace brelvix
