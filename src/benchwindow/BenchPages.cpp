// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/BenchPages.h"

#include "benchwindow/BenchFields.h"
#include "benchwindow/CompoundChoice.h"
#include "benchwindow/MessageLabel.h"
#include "benchwindow/TableCopy.h"
#include "conversion/NumberText.h"
#include "qttext/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

namespace brelvix {

namespace {

// The calculations' field definitions hold their texts as UTF-16 views while the widgets take
// QString, so every label, tip and initial text in the row builders goes through here.
QString Qt(std::u16string_view text) {
    return ToQString(text);
}

// A spec without an object name of its own goes by its field's name. The length is passed along
// because a string view need not end in a zero.
QString ObjectName(const TFieldSpec& spec) {
    const std::string_view name = spec.objectName.empty() ? FieldName(spec.field) : spec.objectName;
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// "Concentration unit" for the unit list beside "Concen&tration:".
QString UnitAccessibleName(const TFieldSpec& number) {
    // Every "&" goes, so no mnemonic is left in the spoken name. A label without a final colon is
    // kept whole, and the chop takes one character only when the colon is there.
    QString label = Qt(number.label);
    label.remove(QLatin1Char('&'));
    if (label.endsWith(QLatin1Char(':'))) {
        label.chop(1);
    }
    return label + QStringLiteral(" unit");
}

// Whether the text of an option's field is given: an empty field is an option left out,
// unless the calculation needs it.
std::function<bool()> GivenWhenNotEmpty(const TFieldSpec& spec, QLineEdit* field) {
    // An empty function means the page takes the field as always given, so a positional or needed
    // field left blank still reaches the calculation, as an empty text. Any other field drops out
    // when only blanks are left in it: "  " is not given, "0" is.
    if (spec.positional || spec.needed) {
        return {};
    }
    return [field] { return !field->text().trimmed().isEmpty(); };
}

// Builds the row of a single-line text, with or without a unit list beside it. The number and its
// unit are two fields of the calculation, each with its own text, but they share one row and one
// message label. A null `unit` means the number stands alone.
void AddNumberRow(TBenchPage& page, const TFieldSpec& spec, const TFieldSpec* unit) {
    QLineEdit* number = NewNumberField(ObjectName(spec), Qt(spec.initial), &page);
    if (spec.kind == TFieldKind::Formula) {
        number->setMinimumWidth(number->fontMetrics().averageCharWidth() * 30);
    } else if (spec.kind == TFieldKind::Sequence) {
        // A primer of thirty bases in view.
        number->setMinimumWidth(number->fontMetrics().averageCharWidth() * 44);
    }
    number->setToolTip(Qt(spec.tip));
    QComboBox* list = nullptr;
    if (unit) {
        const QString name = ObjectName(spec) + QStringLiteral("Unit");
        // The density list is made without the spec's units. For any other unit field `units` is
        // dereferenced, so its definition must have them.
        list = unit->field == TField::DensityUnit
                   ? NewDensityUnitList(name, Qt(unit->initial), UnitAccessibleName(spec), &page)
                   : NewUnitList(name, *unit->units, Qt(unit->initial), UnitAccessibleName(spec),
                                 &page);
    }
    TMessageLabel* message =
        list ? page.AddRow(Qt(spec.label), {number, list}) : page.AddRow(Qt(spec.label), {number});
    page.AddField({spec.field, [number] { return number->text(); }, number,
                   GivenWhenNotEmpty(spec, number), spec.leftOutWith},
                  message);
    page.RecomputeOn(number, &QLineEdit::textChanged);
    if (list) {
        // The unit has no test of its own for being given: it counts as given even while the
        // number beside it is empty, unless the field in its `leftOutWith` is given.
        page.AddField(
            {unit->field, [list] { return list->currentText(); }, list, {}, unit->leftOutWith},
            message);
        page.RecomputeOn(list, &QComboBox::editTextChanged);
    }
}

// A volume, or a density, as a number and a unit side by side.
void AddVolumeRow(TBenchPage& page, const TFieldSpec& spec) {
    // Unlike a number row, this is one field for the calculation: its text joins the number and
    // the unit. The list made here offers volume units, which is right for a volume and is
    // replaced below for a density.
    TNumberWithUnit fields =
        NewNumberWithUnit(ObjectName(spec), Qt(spec.initial), {TQuantityKind::Volume},
                          Qt(spec.initialUnit), UnitAccessibleName(spec), &page);
    fields.number->setToolTip(Qt(spec.tip));
    if (spec.kind == TFieldKind::Density) {
        // The exchange has to come before the row is laid out and before the lambda below copies
        // `fields`. A copy taken earlier would keep the pointer to the deleted list.
        delete fields.unit;
        fields.unit = NewDensityUnitList(ObjectName(spec) + QStringLiteral("Unit"),
                                         Qt(spec.initialUnit), UnitAccessibleName(spec), &page);
    }
    TMessageLabel* message = page.AddRow(Qt(spec.label), {fields.number, fields.unit});
    // Only the number decides whether the field is given, so a unit left standing beside an empty
    // number does not count as a value.
    page.AddField({spec.field, [fields] { return fields.Text(); }, fields.number,
                   GivenWhenNotEmpty(spec, fields.number)},
                  message);
    page.RecomputeOn(fields.number, &QLineEdit::textChanged);
    page.RecomputeOn(fields.unit, &QComboBox::editTextChanged);
}

// A unit that is a row of its own, not one beside a number. It gets no accessible name, since the
// row's label is its buddy and names it.
void AddUnitRow(TBenchPage& page, const TFieldSpec& spec) {
    QComboBox* list =
        NewUnitList(ObjectName(spec), *spec.units, Qt(spec.initial), QString(), &page);
    list->setToolTip(Qt(spec.tip));
    TMessageLabel* message = page.AddRow(Qt(spec.label), {list});
    std::function<bool()> given;
    // A positional unit is passed on even when its text is empty. Any other is left out once its
    // text is cleared.
    if (!spec.positional) {
        given = [list] { return !list->currentText().trimmed().isEmpty(); };
    }
    page.AddField({spec.field, [list] { return list->currentText(); }, list, given}, message);
    page.RecomputeOn(list, &QComboBox::editTextChanged);
}

// A choice with a first text is always given; one without starts empty, as an option left
// out.
void AddChoiceRow(TBenchPage& page, const TFieldSpec& spec) {
    auto* list = new QComboBox(&page);
    list->setObjectName(ObjectName(spec));
    list->setToolTip(Qt(spec.tip));
    // The empty entry comes first, so it is the current one until the user chooses, and choosing
    // it again leaves the option out.
    if (spec.initial.empty()) {
        list->addItem(QString());
    }
    for (const std::u16string_view choice : spec.choices) {
        list->addItem(Qt(choice));
    }
    // The entries must be in the list by now, because a list that cannot be edited only selects a
    // text it already holds. The signal is connected further down, so this first selection causes
    // no recomputation.
    list->setCurrentText(Qt(spec.initial));
    ClaimEnterInOpenList(list);
    TMessageLabel* message = page.AddRow(Qt(spec.label), {list});
    std::function<bool()> given;
    if (spec.initial.empty()) {
        given = [list] { return !list->currentText().trimmed().isEmpty(); };
    }
    page.AddField({spec.field, [list] { return list->currentText(); }, list, given}, message);
    // This list cannot be edited and so never sends editTextChanged, which the unit lists use; the
    // change of index is the signal to follow.
    page.RecomputeOn(list, &QComboBox::currentIndexChanged);
}

// The check box carries the label itself, so the row's caption is empty. A flag has no text: the
// calculation learns of it only by its being given, which is the state of the box.
void AddFlagRow(TBenchPage& page, const TFieldSpec& spec) {
    auto* box = new QCheckBox(Qt(spec.label), &page);
    box->setObjectName(ObjectName(spec));
    box->setToolTip(Qt(spec.tip));
    TMessageLabel* message = page.AddRow(QString(), {box});
    page.AddField({spec.field, [] { return QString(); }, box, [box] { return box->isChecked(); }},
                  message);
    page.RecomputeOn(box, &QCheckBox::toggled);
}

// The formula's line, and below it the new compound the formula's weight can become.
void AddNewCompoundRow(TBenchPage& page, TBenchCompounds& compounds) {
    // The name is not a field of the calculation, so these rows go straight into the layout and
    // not through AddRow and AddField. Typing a name recomputes nothing.
    auto* name = new QLineEdit(&page);
    name->setObjectName(QStringLiteral("newCompoundName"));
    auto* add = new QPushButton(QStringLiteral("Add &to compound file"), &page);
    add->setObjectName(QStringLiteral("addCompound"));
    add->setToolTip(QStringLiteral("Save the formula's weight under this name in ") +
                    compounds.Path());
    auto* row = new QHBoxLayout;
    row->addWidget(name, 1);
    row->addWidget(add);
    // The row is a layout, not a widget, so the caption's buddy is set by hand; without it the
    // mnemonic would not reach the name.
    auto* caption = new QLabel(QStringLiteral("N&ew compound name:"), &page);
    caption->setBuddy(name);
    page.Layout()->addRow(caption, row);
    TMessageLabel* status = NewMessageLabel(&page);
    status->setObjectName(QStringLiteral("addStatus"));
    page.Layout()->addRow(QString(), status);

    // Adding needs both a weight and a name that is not blank. Either can change without the
    // other, so the check runs on each change of the name and after each recomputation.
    auto update = [&page, name, add] {
        add->setEnabled(page.Result().has_value() && !name->text().trimmed().isEmpty());
    };
    QObject::connect(name, &QLineEdit::textChanged, &page, update);
    QObject::connect(&page, &TBenchPage::recomputed, &page, update);
    QObject::connect(add, &QPushButton::clicked, &page, [&page, &compounds, name, status] {
        if (!page.Result()) {
            return;
        }
        // The page's result is that of its first calculation, here the formula weight, so its
        // value is the weight to store. The name is passed as typed.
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
    // Sets the button's first state: the name is still empty, so it starts disabled.
    update();
}

// The field rows of the calculations, each field once, in the order of the first that has it.
void AddFieldRows(TBenchPage& page, const std::vector<TLabForm>& forms,
                  TBenchCompounds& compounds) {
    // The fields that already have a row. The calculations of a page share fields, and a second
    // row for the same field would give it two sources; `take` returns false for a field already
    // here.
    std::vector<TField> placed;
    auto take = [&placed](TField field) {
        if (std::find(placed.begin(), placed.end(), field) != placed.end()) {
            return false;
        }
        placed.push_back(field);
        return true;
    };
    for (const TLabForm form : forms) {
        const TFormDefinition& definition = DefinitionOf(form);
        if (definition.readsCompoundFile) {
            // The compound and where its weight comes from are one choice of their own.
            new TCompoundChoice(page, compounds);
            // The choice has made the rows of these three, so they are marked as placed and the
            // loop below passes over them.
            for (const TField field : {TField::Name, TField::Mw, TField::Formula}) {
                take(field);
            }
        }
        for (const TFieldSpec& spec : definition.fields) {
            // A field that belongs beside another gets no row here; it is found by the search
            // below when its number's turn comes.
            if (spec.beside || !take(spec.field)) {
                continue;
            }
            const auto unit = std::find_if(
                definition.fields.begin(), definition.fields.end(),
                [&spec](const TFieldSpec& other) { return other.beside == spec.field; });
            switch (spec.kind) {
            case TFieldKind::Volume:
            case TFieldKind::Density:
                AddVolumeRow(page, spec);
                break;
            case TFieldKind::Unit:
                AddUnitRow(page, spec);
                break;
            case TFieldKind::Choice:
                AddChoiceRow(page, spec);
                break;
            case TFieldKind::Flag:
                AddFlagRow(page, spec);
                break;
            // Plain numbers, formulas and sequences come here, the only kinds that are handed the
            // unit found beside them.
            default:
                AddNumberRow(page, spec, unit == definition.fields.end() ? nullptr : &*unit);
                if (unit != definition.fields.end()) {
                    // Marks the unit as placed too, so that a later calculation listing the same
                    // field does not add a row for it.
                    take(unit->field);
                }
                break;
            }
        }
    }
}

// A series' tubes as a table under its line: what goes into each, its diluent, its
// concentration and what it keeps, read from the answer the page shows.
void AddSeriesTable(TBenchPage& page) {
    auto* table = new QTableWidget(0, 5, &page);
    table->setObjectName(QStringLiteral("tubes"));
    table->setHorizontalHeaderLabels({QStringLiteral("Tube"), QStringLiteral("Transfer"),
                                      QStringLiteral("Diluent"), QStringLiteral("Concentration"),
                                      QStringLiteral("Keeps")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table, as it leaves every other field; the arrows move inside it.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setAccessibleName(QStringLiteral("Tubes of the series"));
    CopySelectedCellsAsRows(table);
    auto* caption = new QLabel(QStringLiteral("Tub&es:"), &page);
    caption->setBuddy(table);
    page.Layout()->addRow(caption, table);
    // Refills the table from the page's current answer. With no answer the count is 0 and the old
    // tubes disappear with their rows. Each row of the answer must have a diluent and at least
    // three values, as they are read without a test.
    const auto fill = [&page, table] {
        const auto& result = page.Result();
        const std::size_t count = result ? result->rows.size() : 0;
        table->setRowCount(static_cast<int>(count));
        const auto amount = [](double value, const std::u16string& unit) {
            return ToQString(FormatGeneralNumber(value)) + QLatin1Char(' ') + ToQString(unit);
        };
        for (std::size_t i = 0; i < count; ++i) {
            const TFormResult& tube = result->rows[i];
            // Tubes are numbered from 1 and the index starts at 0, so the index is also the number
            // of the tube before. At i = 2 the row is tube 3 and its transfer reads "of tube 2";
            // the first tube draws from the stock.
            const QString from =
                i == 0 ? QStringLiteral(" stock") : QStringLiteral(" of tube %1").arg(i);
            const QStringList cells = {QString::number(i + 1), amount(tube.value, tube.unit) + from,
                                       amount(*tube.diluent, tube.diluentUnit),
                                       amount(tube.values[1].value, tube.values[1].unit),
                                       amount(tube.values[2].value, tube.values[2].unit)};
            for (int column = 0; column < cells.size(); ++column) {
                auto* item = new QTableWidgetItem(cells[column]);
                // The table takes ownership of the item and deletes the one it replaces, so
                // refilling leaves nothing behind.
                table->setItem(static_cast<int>(i), column, item);
            }
        }
    };
    QObject::connect(&page, &TBenchPage::recomputed, table, fill);
    // Shows the answer the page has already, without waiting for the next recomputation.
    fill();
}

} // namespace

const std::vector<TBenchPageSpec>& BenchPageSpecs() {
    // Built once, at the first call, and not changed afterwards. The window uses a tab's index as
    // the index into this list, so its order is the order of the tabs.
    static const std::vector<TBenchPageSpec> specs = [] {
        std::vector<TBenchPageSpec> list;
        for (const TFormDefinition* definition : FormDefinitions()) {
            // A calculation without a title has no page, and one shown on another's page is
            // collected by the inner loop of that page instead.
            if (definition->title.empty() || definition->pageOf) {
                continue;
            }
            TBenchPageSpec spec{{definition->form}, Qt(definition->title), {}};
            // Works on a copy, so the tab keeps its "&" for the mnemonic.
            spec.title = QString(spec.tab).remove(QLatin1Char('&'));
            for (const TFormDefinition* other : FormDefinitions()) {
                if (other->pageOf == definition->form) {
                    spec.forms.push_back(other->form);
                }
            }
            list.push_back(std::move(spec));
        }
        return list;
    }();
    return specs;
}

// The order matters: the field rows first, then FinishLayout for the results, then what belongs
// under them. The extra rows read the page's result as they are built and are appended at the end
// of the form.
TBenchPage* NewBenchPage(const TBenchPageSpec& spec, TBenchCompounds& compounds, QWidget* parent) {
    // One calculation that reads the compound file is enough for the page to get the file's
    // weights; otherwise it gets an empty source.
    const bool readsFile = std::any_of(spec.forms.begin(), spec.forms.end(), [](TLabForm form) {
        return DefinitionOf(form).readsCompoundFile;
    });
    auto* page = new TBenchPage(spec.forms, spec.title,
                                readsFile ? compounds.Source() : TCompoundWeightSource(), parent);
    const std::string_view command = DefinitionOf(spec.forms.front()).subcommand;
    page->setObjectName(QString::fromLatin1(command.data(), qsizetype(command.size())) +
                        QStringLiteral("Page"));
    AddFieldRows(*page, spec.forms, compounds);
    page->FinishLayout();
    // Only the page's first calculation decides on the extra rows, as it is also the one whose
    // answer Result() returns.
    if (spec.forms.front() == TLabForm::FormulaWeight) {
        AddNewCompoundRow(*page, compounds);
    } else if (spec.forms.front() == TLabForm::Serial) {
        AddSeriesTable(*page);
    }
    return page;
}

} // namespace brelvix
