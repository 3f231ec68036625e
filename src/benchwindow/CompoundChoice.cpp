// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/CompoundChoice.h"

#include "benchwindow/BenchFields.h"
#include "benchwindow/MessageLabel.h"
#include "compounds/CompoundListModel.h"
#include "conversion/NumberText.h"
#include "labcalc/FieldReading.h"
#include "labcalc/FormulaWeight.h"
#include "labcalc/LabNumber.h"
#include "qttext/QtText.h"
#include "widgets/ComboBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>

namespace brelvix {

namespace {

// The compounds a solution can use: the compound file's nucleic-acid entries and its lines
// without a weight hold 0, which is no weight, so they are not offered.
class TCompoundsWithWeight : public QSortFilterProxyModel {
public:
    // The table is stored before the source model is set, because the filter reads it. The list
    // model belongs to this proxy and goes with it.
    TCompoundsWithWeight(TCompoundTable& table, QObject* parent)
        : QSortFilterProxyModel(parent), table_(table) {
        setSourceModel(new TCompoundListModel(table, this));
    }

    // The first entry with a weight whose name begins with the text (letter case aside), as
    // the list's completion asks.
    std::optional<int> FindBeginning(const QString& text) const {
        // The table gives the first name that begins with the text, and the loop walks on from
        // there past entries without a weight. It stops at the first name that begins otherwise,
        // so it relies on names with the same beginning standing together.
        for (auto position = table_.FindBeginning(text);
             position && *position < table_.Count() &&
             table_.NameAt(*position).startsWith(text, Qt::CaseInsensitive);
             ++*position) {
            if (table_.WeightAt(*position) != 0) {
                // The list counts only the rows it shows, so the table's position is translated.
                // With positions 1 and 4 hidden, position 5 is row 3.
                return mapFromSource(sourceModel()->index(*position, 0)).row();
            }
        }
        return std::nullopt;
    }

protected:
    // The same test as in FindBeginning. The two must agree: a position found there but filtered
    // out here would map to row -1.
    bool filterAcceptsRow(int row, const QModelIndex&) const override {
        return table_.WeightAt(row) != 0;
    }

private:
    TCompoundTable& table_;
};

} // namespace

// The page is the parent and deletes this object, so the caller need not keep it. The compound's
// row is added first, and the page's first row is where the focus goes.
TCompoundChoice::TCompoundChoice(TBenchPage& page, TBenchCompounds& compounds)
    : QObject(&page), page_(page), compounds_(compounds) {
    nameList_ = new TComboBox(&page);
    nameList_->setObjectName(QStringLiteral("compound"));
    auto* withWeight = new TCompoundsWithWeight(compounds.Table(), nameList_);
    nameList_->setModel(withWeight);
    nameList_->SetBeginningLookup(
        [withWeight](const QString& text) { return withWeight->FindBeginning(text); });
    // The width follows this fixed length and not the longest name in the file.
    nameList_->setMinimumContentsLength(24);
    nameList_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (withWeight->rowCount() > 0) {
        nameList_->setCurrentIndex(0);
    } else {
        nameList_->SetText(QString());
    }
    TMessageLabel* nameMessage = page.AddRow(QStringLiteral("C&ompound:"), {nameList_});

    sourceList_ = new QComboBox(&page);
    sourceList_->setObjectName(QStringLiteral("weightSource"));
    // The order must be that of TSource, since Source() turns the index straight into it.
    sourceList_->addItems({QStringLiteral("Compound file"), QStringLiteral("Formula"),
                           QStringLiteral("Weight typed below")});
    ClaimEnterInOpenList(sourceList_);
    page.AddRow(QStringLiteral("Weight f&rom:"), {sourceList_});

    formula_ = new QLineEdit(&page);
    formula_->setObjectName(QStringLiteral("formula"));
    TMessageLabel* formulaMessage = page.AddRow(QStringLiteral("Formu&la:"), {formula_});
    weight_ = NewNumberField(QStringLiteral("mw"), QString(), &page);
    TMessageLabel* weightMessage =
        page.AddRow(QStringLiteral("&Molecular weight [g/mol]:"), {weight_});

    weightUsed_ = new TMessageLabel(1, &page);
    weightUsed_->setObjectName(QStringLiteral("weightUsed"));
    page.Layout()->addRow(QStringLiteral("Weight used:"), weightUsed_);

    // The name is given whichever source is chosen. The formula and the typed weight count only
    // while the list stands on them, so a text left in the other field has no effect.
    page.AddField({TField::Name, [this] { return nameList_->currentText(); }, nameList_},
                  nameMessage);
    page.AddField({TField::Formula, [this] { return formula_->text(); }, formula_,
                   [this] { return Source() == Formula; }},
                  formulaMessage);
    page.AddField({TField::Mw, [this] { return weight_->text(); }, weight_,
                   [this] { return Source() == TypedWeight; }},
                  weightMessage);

    page.RecomputeOn(nameList_, &QComboBox::editTextChanged);
    page.RecomputeOn(sourceList_, &QComboBox::currentIndexChanged);
    page.RecomputeOn(formula_, &QLineEdit::textChanged);
    page.RecomputeOn(weight_, &QLineEdit::textChanged);
    // Recomputing and enabling both read the choice from the list itself, so it does not matter
    // which of them runs first.
    connect(sourceList_, &QComboBox::currentIndexChanged, this, [this] {
        formula_->setEnabled(Source() == Formula);
        weight_->setEnabled(Source() == TypedWeight);
    });
    // The list already stands on its first entry, the compound file, and sends no signal for it,
    // so the starting state is set by hand.
    formula_->setEnabled(false);
    weight_->setEnabled(false);
    connect(&page, &TBenchPage::recomputed, this, &TCompoundChoice::ShowWeightUsed);
}

TCompoundChoice::TSource TCompoundChoice::Source() const {
    return static_cast<TSource>(sourceList_->currentIndex());
}

// The weight the line names when it uses one; before that (a unit of the g/l family needs
// none, or another field is wrong) the weight it would use.
void TCompoundChoice::ShowWeightUsed() {
    const auto& result = page_.Result();
    if (result && result->weight) {
        weightUsed_->SetMessage(ToQString(FormatGeneralNumber(result->weight->value)) +
                                QStringLiteral(" g/mol, ") + ToQString(result->weight->Source()));
    } else {
        weightUsed_->SetMessage(WeightBeforeAnswer());
    }
    const QString name = QStringLiteral("Weight used: ") + weightUsed_->text();
    // Set only when it differs, since a screen reader may speak each setting, and this runs after
    // every recomputation.
    if (weightUsed_->accessibleName() != name) {
        weightUsed_->setAccessibleName(name);
    }
}

QString TCompoundChoice::WeightBeforeAnswer() const {
    const QString none = QStringLiteral("none");
    // Called only when the answer names no weight, so an answer being there means that it did
    // without one. With no answer at all nothing is said about need.
    const QString notNeeded =
        page_.Result() ? QStringLiteral(" (not needed for this unit)") : QString();
    switch (Source()) {
    case CompoundFile: {
        const TCompoundWeight& found = compounds_.WeightOf(ToU16View(nameList_->currentText()));
        // Without a stored weight there are two cases: the file could be read and lacks the name,
        // or it has an error, and then a plain "none" does not claim that the name is missing.
        if (!found.storedWeight) {
            return found.fileError.empty() ? QStringLiteral("none: not in the compound file")
                                           : none;
        }
        // The list hides such entries, but their names can still be typed.
        if (*found.storedWeight == 0) {
            return QStringLiteral("none: no weight stored");
        }
        return ToQString(FormatGeneralNumber(found.weight)) +
               QStringLiteral(" g/mol, compound file") + notNeeded;
    }
    case Formula: {
        // The formula is checked first and its weight computed only when it reads without an
        // error. The check is made as for Weigh, whichever page this is on.
        const std::u16string text = formula_->text().toStdU16String();
        if (!FieldReadError(TLabForm::Weigh, TField::Formula, text).empty()) {
            return none;
        }
        return ToQString(FormatGeneralNumber(FormulaWeight(text))) +
               QStringLiteral(" g/mol, formula ") + formula_->text() + notNeeded;
    }
    case TypedWeight: {
        const std::u16string text = weight_->text().toStdU16String();
        if (!FieldReadError(TLabForm::Weigh, TField::Mw, text).empty()) {
            return none;
        }
        // Shows the number as it was read, not the raw text of the field.
        return ToQString(ReadLabNumber(text).text) + QStringLiteral(" g/mol, given") + notNeeded;
    }
    }
    // Reached only if the index matches none of the sources.
    return none;
}

} // namespace brelvix
