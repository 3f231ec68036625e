// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/RecipePage.h"

#include "benchwindow/MessageLabel.h"
#include "benchwindow/RecipeEditor.h"
#include "labcalc/CalculationErrors.h"
#include "qttext/QtText.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace brelvix {

namespace {

// The header labels in the constructor follow this order. kDone comes first so that a loop from
// kComponent on covers the text cells and leaves out the box.
enum TColumn { kDone, kComponent, kAmount, kDetail, kColumns };

// A weight the compound file does not give is to be found; any other fault (a target above
// its stock, a purity out of range) is what stops the component being made.
QString WhyNotMade(const TScaledComponent& component) {
    const QString fault = ToQString(component.fault);
    // The kind of fault is told by how its text begins, so these beginnings must match the wording
    // of the calculation. A fault worded otherwise falls under "cannot be made".
    const bool notFound = fault.startsWith(QLatin1String("no compound named ")) ||
                          fault.startsWith(QLatin1String("no weight "));
    return (notFound ? QStringLiteral("not found: ") : QStringLiteral("cannot be made: ")) + fault;
}

// "Sodium chloride (58.44 g/mol, compound file): 137 mM in 500 ml" without the name: what
// the amount rests on.
QString DetailOf(const TScaledComponent& component) {
    if (!component.result) {
        QString why = WhyNotMade(component);
        // WhyNotMade() puts one of its two prefixes first, so there is a first letter to raise:
        // "not found: ..." becomes "Not found: ...".
        why[0] = why[0].toUpper();
        return why;
    }
    const QString line = ToQString(component.result->line);
    // The part before the first "\t=\t" tells what was calculated; the amount follows it and has a
    // column of its own. Without the separator, left(-1) gives the whole line.
    const qsizetype equals = line.indexOf(QStringLiteral("\t=\t"));
    QString subject = line.left(equals);
    const QString name = ToQString(component.name);
    if (subject.startsWith(name)) {
        subject = subject.mid(name.size());
    }
    // Without a weight in brackets, ": 137 mM in 500 ml" simply loses its colon and space.
    if (subject.startsWith(QStringLiteral(": "))) {
        subject = subject.mid(2);
    } else if (subject.startsWith(QStringLiteral(" ("))) {
        // "(58.44 g/mol, compound file): 137 mM in 500 ml" as "137 mM in 500 ml; 58.44 ..."
        const qsizetype close = subject.indexOf(QStringLiteral("): "));
        // In that example, with the space before the bracket, "): " is found at 28: mid(31) is
        // "137 mM in 500 ml" and mid(2, 26) is "58.44 g/mol, compound file".
        subject = subject.mid(close + 3) + QStringLiteral("; ") + subject.mid(2, close - 2);
    }
    return subject;
}

// The amount is what follows the last tab of the result's line: "...\t=\t4.003 g" gives "4.003 g".
// A line without a tab is given whole, since -1 + 1 is 0. A component that could not be calculated
// shows "?", and DetailOf() gives the reason beside it.
QString AmountOf(const TScaledComponent& component) {
    if (!component.result) {
        return QStringLiteral("?");
    }
    const QString line = ToQString(component.result->line);
    return line.mid(line.lastIndexOf(QLatin1Char('\t')) + 1);
}

} // namespace

// Builds the fields, then opens the recipe file, fills the list and calculates once. The order
// matters: Recompute() touches the table, the labels and most of the buttons, so all of them must
// exist before the first ChooseRecipe().
TRecipePage::TRecipePage(TCompoundWeightSource weights, TCompoundFilePlace place, QWidget* parent)
    : QWidget(parent), weights_(std::move(weights)), session_(std::move(place)) {
    setObjectName(QStringLiteral("recipePage"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    list_ = new QComboBox(this);
    list_->setObjectName(QStringLiteral("recipeList"));
    volume_ = new QLineEdit(QStringLiteral("500 ml"), this);
    volume_->setObjectName(QStringLiteral("recipeVolume"));
    strength_ = new QLineEdit(QStringLiteral("1X"), this);
    strength_->setObjectName(QStringLiteral("recipeStrength"));
    strength_->setToolTip(QStringLiteral("1X for the working solution, 10X for a stock"));
    auto* listLabel = new QLabel(QStringLiteral("&Recipe:"), this);
    auto* volumeLabel = new QLabel(QStringLiteral("Vol&ume:"), this);
    auto* strengthLabel = new QLabel(QStringLiteral("S&trength:"), this);
    listLabel->setBuddy(list_);
    volumeLabel->setBuddy(volume_);
    strengthLabel->setBuddy(strength_);
    list_->setAccessibleName(QStringLiteral("Recipe"));
    volume_->setAccessibleName(QStringLiteral("Volume"));
    strength_->setAccessibleName(QStringLiteral("Strength"));
    form->addRow(listLabel, list_);
    form->addRow(volumeLabel, volume_);
    form->addRow(strengthLabel, strength_);
    layout->addLayout(form);

    auto* tableLabel = new QLabel(QStringLiteral("Components to &go through:"), this);
    layout->addWidget(tableLabel);
    components_ = new QTableWidget(0, kColumns, this);
    components_->setObjectName(QStringLiteral("recipeComponents"));
    components_->setAccessibleName(QStringLiteral("Components"));
    components_->setHorizontalHeaderLabels({QStringLiteral("Done"), QStringLiteral("Component"),
                                            QStringLiteral("Amount"), QStringLiteral("From")});
    components_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    components_->setSelectionBehavior(QAbstractItemView::SelectRows);
    components_->setTabKeyNavigation(false);
    components_->verticalHeader()->hide();
    components_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    components_->horizontalHeader()->setStretchLastSection(true);
    tableLabel->setBuddy(components_);
    // Space ticks the row's box, as it does a check box.
    connect(components_, &QTableWidget::itemActivated, this, [this](QTableWidgetItem* item) {
        QTableWidgetItem* box = components_->item(item->row(), kDone);
        // Recompute() takes the checkable flag from a component without a result, so such a row
        // cannot be ticked here.
        if (box && (box->flags() & Qt::ItemIsUserCheckable)) {
            box->setCheckState(box->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
    });
    layout->addWidget(components_, 1);
    water_ = new QLabel(this);
    water_->setObjectName(QStringLiteral("recipeWater"));
    layout->addWidget(water_);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("recipeNote"));
    note_->setWordWrap(true);
    layout->addWidget(note_);
    message_ = new TMessageLabel(3, this);
    message_->setObjectName(QStringLiteral("recipeMessage"));
    layout->addWidget(message_);

    auto* buttons = new QHBoxLayout;
    // Buttons stand in the order of these calls; the stretch between them parts those that change
    // recipes from those that use the calculated one.
    auto button = [&](const QString& text, const char* name) {
        auto* created = new QPushButton(text, this);
        created->setObjectName(QLatin1String(name));
        buttons->addWidget(created);
        return created;
    };
    QPushButton* create = button(QStringLiteral("&Create…"), "recipeCreate");
    edit_ = button(QStringLiteral("Ed&it…"), "recipeEdit");
    copy_ = button(QStringLiteral("C&opy…"), "recipeCopy");
    delete_ = button(QStringLiteral("De&lete"), "recipeDelete");
    buttons->addStretch();
    print_ = button(QStringLiteral("&Print…"), "recipePrint");
    pdf_ = button(QStringLiteral("Sa&ve as PDF…"), "recipePdf");
    history_ = button(QStringLiteral("Add to histor&y"), "recipeHistory");
    layout->addLayout(buttons);
    connect(create, &QPushButton::clicked, this, &TRecipePage::CreateRecipe);
    connect(edit_, &QPushButton::clicked, this, &TRecipePage::EditRecipe);
    connect(copy_, &QPushButton::clicked, this, &TRecipePage::CopyRecipe);
    connect(delete_, &QPushButton::clicked, this, &TRecipePage::DeleteRecipe);
    connect(print_, &QPushButton::clicked, this, &TRecipePage::Print);
    connect(pdf_, &QPushButton::clicked, this, &TRecipePage::SaveAsPdf);
    connect(history_, &QPushButton::clicked, this, &TRecipePage::AddToHistory);

    try {
        session_.Open();
    } catch (const TProgramError& error) {
        // A file that cannot be read does not stop the page from being built. The reason is kept,
        // because Recompute() shows it each time it runs while the session is not loaded.
        loadError_ = ToQString(error.Message());
    }
    FillList({});
    // Connected after the fields have their first values, so that the single ChooseRecipe() below
    // does the first calculation.
    connect(list_, &QComboBox::currentIndexChanged, this, &TRecipePage::ChooseRecipe);
    connect(volume_, &QLineEdit::textChanged, this, &TRecipePage::Recompute);
    connect(strength_, &QLineEdit::textChanged, this, &TRecipePage::Recompute);
    ChooseRecipe();
}

QWidget* TRecipePage::FirstField() const {
    return list_;
}

// Rebuilds the list from the session and selects `current`, or the first recipe when that name is
// not there or is empty. It does not recalculate: each caller follows it with ChooseRecipe().
void TRecipePage::FillList(const QString& current) {
    // Clearing and refilling change the current index, and each change would otherwise start a
    // calculation on a half-filled list.
    const QSignalBlocker blocker(list_);
    list_->clear();
    for (const TRecipe& recipe : session_.Recipes()) {
        list_->addItem(ToQString(recipe.name));
    }
    const int index = list_->findText(current);
    list_->setCurrentIndex(index >= 0 ? index : 0);
}

// Looks the recipe up by the name shown in the list, so list and session have to agree; null when
// the list is empty. Treat the pointer as good only until the session next changes: EditRecipe()
// and CopyRecipe() work on copies for that reason.
const TRecipe* TRecipePage::Chosen() const {
    return list_->currentIndex() < 0 ? nullptr : session_.Find(ToU16View(list_->currentText()));
}

void TRecipePage::ChooseRecipe() {
    if (const TRecipe* recipe = Chosen()) {
        // Without the blocker, setting the strength would run Recompute() once here and once more
        // below.
        const QSignalBlocker blocker(strength_);
        // Choosing a recipe replaces the strength typed before with the recipe's own; the volume
        // stays as it was typed.
        strength_->setText(recipe->strength.empty() ? QStringLiteral("1X")
                                                    : ToQString(recipe->strength));
    }
    Recompute();
}

// An empty text clears the label but is not announced, so a calculation without fault stays
// silent.
void TRecipePage::ShowMessage(const QString& text) {
    message_->SetMessage(text);
    if (!text.isEmpty()) {
        emit announce(text);
    }
}

// Drops the last result before anything else, then rebuilds the table, the water line, the note,
// the buttons and the message from the fields. After any fault scaled_ is therefore empty or
// carries that fault, and nothing can be printed from older input. Ticks in the table are lost, as
// its rows are made anew.
void TRecipePage::Recompute() {
    scaled_.reset();
    components_->setRowCount(0);
    water_->clear();
    const TRecipe* recipe = Chosen();
    const bool loaded = session_.IsLoaded();
    edit_->setEnabled(recipe != nullptr);
    copy_->setEnabled(recipe != nullptr);
    delete_->setEnabled(recipe != nullptr);
    note_->setText(recipe && !recipe->note.empty()
                       ? QStringLiteral("Note: ") + ToQString(recipe->note)
                       : QString());
    QString message;
    if (!loaded) {
        message = QStringLiteral("Recipe file not read: %1").arg(loadError_);
    } else if (!recipe) {
        message = QStringLiteral("No recipe in %1 yet: Create… makes one").arg(session_.Path());
    } else {
        // Reading the volume, reading the strength and scaling may each throw, and the message is
        // then the reason. The two texts are set after the scaling, so they belong to the result
        // in scaled_. After a throw they may be older, which is why Sheet() and AddToHistory()
        // look at scaled_ first.
        try {
            const TVolume volume = ReadVolume(ToU16View(volume_->text()));
            const double strength = ReadStrength(ToU16View(strength_->text()));
            scaled_ = ScaleRecipe(*recipe, volume, strength, weights_);
            volumeText_ = ToQString(volume.Text());
            strengthText_ = strength_->text().trimmed();
        } catch (const TProgramError& error) {
            message = ToQString(error.Message());
        }
    }
    if (scaled_) {
        for (const TScaledComponent& component : scaled_->components) {
            const int row = components_->rowCount();
            components_->insertRow(row);
            auto* box = new QTableWidgetItem;
            box->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            box->setCheckState(Qt::Unchecked);
            components_->setItem(row, kDone, box);
            components_->setItem(row, kComponent, new QTableWidgetItem(ToQString(component.name)));
            components_->setItem(row, kAmount, new QTableWidgetItem(AmountOf(component)));
            components_->setItem(row, kDetail, new QTableWidgetItem(DetailOf(component)));
            if (!component.result) {
                // Marked, never left out: the weight has to be found before the balance.
                for (int column = kComponent; column < kColumns; ++column) {
                    components_->item(row, column)->setForeground(QColor(0xB0, 0x00, 0x20));
                }
                // Without ItemIsUserCheckable the handler in the constructor passes the row by: a
                // component with no amount cannot be marked as done.
                box->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                box->setText(QStringLiteral("!"));
                box->setData(Qt::AccessibleTextRole, QStringLiteral("weight not found"));
            }
        }
        water_->setText(QStringLiteral("Then: ") + ToQString(scaled_->water));
        // A fault of the whole recipe leaves the rows in view, so that the reason can be seen next
        // to the amounts.
        if (!scaled_->fault.empty()) {
            message = ToQString(scaled_->fault);
        }
    }
    // What counts is the fault of the whole recipe. A row without a result does not disable the
    // buttons by itself.
    const bool makeable = scaled_ && scaled_->fault.empty();
    print_->setEnabled(makeable);
    pdf_->setEnabled(makeable);
    history_->setEnabled(makeable);
    ShowMessage(message);
}

// Gathers what Print() and SaveSheetAsPdf() put on paper, in copies that later edits do not reach.
// It gives nothing under the same conditions that disable the buttons, so a direct call is covered
// too. The rows carry the same texts as the table, and the date is the day of the call.
std::optional<TRecipeSheet> TRecipePage::Sheet() const {
    const TRecipe* recipe = Chosen();
    if (!scaled_ || !recipe || !scaled_->fault.empty()) {
        return std::nullopt;
    }
    // Filled by position; the empty braces are the rows, added below.
    TRecipeSheet sheet{
        ToQString(recipe->name),   strengthText_,          volumeText_, QDate::currentDate(), {},
        ToQString(scaled_->water), ToQString(recipe->note)};
    for (const TScaledComponent& component : scaled_->components) {
        sheet.rows.push_back({ToQString(component.name), AmountOf(component), DetailOf(component)});
    }
    return sheet;
}

// Sends one entry for each component and a last one for the water, through lineConfirmed. The
// button calls it directly; Print() and SaveSheetAsPdf() call it once they are through, so a
// cancelled print or a failed PDF leaves no lines.
void TRecipePage::AddToHistory() {
    const TRecipe* recipe = Chosen();
    if (!scaled_ || !recipe || !scaled_->fault.empty()) {
        return;
    }
    // Every line of one recipe carries the same inputs, such as
    // {"name":"PBS","strength":"1X","volume":"500 ml"}, which is enough to tell what it was
    // calculated for.
    const QString inputs = QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("name"), ToQString(recipe->name)},
                                  {QStringLiteral("strength"), strengthText_},
                                  {QStringLiteral("volume"), volumeText_}})
            .toJson(QJsonDocument::Compact));
    for (const TScaledComponent& component : scaled_->components) {
        THistoryEntry entry;
        entry.page = QStringLiteral("Recipe");
        entry.inputs = inputs;
        if (component.result) {
            entry.value = component.result->value;
            entry.unit = ToQString(component.result->unit);
            entry.line = ToQString(component.result->line);
        } else {
            // No amount: the line says why, with no unit (the history keeps an empty one).
            entry.unit = QStringLiteral("");
            entry.line = ToQString(component.name) + QStringLiteral(": ") + WhyNotMade(component);
        }
        emit lineConfirmed(entry);
    }
    THistoryEntry water;
    water.page = QStringLiteral("Recipe");
    water.inputs = inputs;
    // The water's line stands for the final volume.
    const TVolume volume = ReadVolume(ToU16View(volumeText_));
    water.value = volume.Value();
    water.unit = ToQString(volume.unit.text);
    water.line = ToQString(scaled_->water);
    emit lineConfirmed(water);
}

// Saves and shows the reason when that fails; SaveAgain() leaves the failure to its caller to
// show.
bool TRecipePage::SaveFile() {
    const QString fault = SaveAgain();
    if (!fault.isEmpty()) {
        ShowMessage(QStringLiteral("Not saved: ") + fault);
    }
    return fault.isEmpty();
}

// Returns an empty text when the file was saved, or else the reason. On success it also brings the
// list up to date and shows what the save had to tell.
QString TRecipePage::SaveAgain() {
    try {
        const QStringList told = session_.Save();
        unsaved_ = false;
        // The save took in what other windows saved meanwhile: the list shows their recipes,
        // and this window's under the name the save kept it as.
        QStringList names;
        for (const TRecipe& recipe : session_.Recipes()) {
            names.push_back(ToQString(recipe.name));
        }
        QStringList listed;
        for (int i = 0; i < list_->count(); ++i) {
            listed.push_back(list_->itemText(i));
        }
        // The list is left alone when nothing differs, since ChooseRecipe() would put the recipe's
        // own strength over the one typed in the field.
        if (!told.isEmpty() || names != listed) {
            FillList(ToQString(session_.SavedName(ToU16View(list_->currentText()))));
            ChooseRecipe();
        }
        // Comes after ChooseRecipe(), whose Recompute() sets the message anew and would wipe this
        // one out.
        if (!told.isEmpty()) {
            ShowMessage(told.join(QLatin1Char(' ')));
        }
        return {};
    } catch (const TProgramError& error) {
        // Kept here; the next change or the window's close saves it again.
        unsaved_ = true;
        return ToQString(error.Message());
    }
}

// Shared by create, edit and copy: `start` fills the dialog, and `replacing` names the recipe that
// the outcome takes the place of, empty for a new one. The path is dialog, session, list, file. A
// cancelled dialog changes nothing, and neither does a call while the recipe file is not loaded.
void TRecipePage::Edit(const QString& title, const TRecipe& start,
                       const std::u16string& replacing) {
    if (!session_.IsLoaded()) {
        return;
    }
    // `replacing` is held by reference, which is sound because exec() returns before this method
    // does.
    const auto check = [this, &replacing](const TRecipe& recipe) -> QString {
        if (const std::u16string fault = RecipeFault(recipe); !fault.empty()) {
            return ToQString(fault);
        }
        const TRecipe* other = session_.Find(recipe.name);
        // A recipe may keep its own name: editing "PBS" finds "PBS" itself and passes, while
        // renaming it to an existing "TBS" is refused. With `replacing` empty any recipe found is
        // a clash.
        if (other && (replacing.empty() || !SameRecipeName(other->name, replacing))) {
            return QStringLiteral("A recipe named \"%1\" is already there")
                .arg(ToQString(other->name));
        }
        return {};
    };
    TRecipeEditor editor(title, start, check, this);
    if (editor.exec() != QDialog::Accepted) {
        return;
    }
    const TRecipe recipe = editor.Recipe();
    try {
        // The session may still refuse what the dialog let through; the list and the file are then
        // left as they were.
        session_.Put(recipe, replacing);
    } catch (const TProgramError& error) {
        ShowMessage(ToQString(error.Message()));
        return;
    }
    FillList(ToQString(recipe.name));
    ChooseRecipe();
    // After the page shows the recipe, so that what the save says stays in view.
    SaveFile();
}

void TRecipePage::CreateRecipe() {
    Edit(QStringLiteral("New recipe"), {}, {});
}

void TRecipePage::EditRecipe() {
    if (const TRecipe* recipe = Chosen()) {
        // A copy, because Edit() changes the session while it still uses this name as the one to
        // replace.
        const TRecipe start = *recipe;
        Edit(QStringLiteral("Edit recipe"), start, start.name);
    }
}

void TRecipePage::CopyRecipe() {
    if (const TRecipe* recipe = Chosen()) {
        TRecipe start = *recipe;
        // "PBS" is offered as "PBS (copy)", since the old name would be refused at OK. An existing
        // "PBS (copy)" is still refused there until the name is changed.
        start.name += u" (copy)";
        Edit(QStringLiteral("Copy recipe"), start, {});
    }
}

void TRecipePage::DeleteRecipe() {
    const TRecipe* recipe = Chosen();
    if (!recipe) {
        return;
    }
    const QString name = ToQString(recipe->name);
    if (QMessageBox::question(this, QStringLiteral("Delete recipe"),
                              QStringLiteral("Delete the recipe \"%1\"?").arg(name)) !=
        QMessageBox::Yes) {
        return;
    }
    session_.Remove(recipe->name);
    // The deleted name is gone from the session, so the first recipe left is selected, or none
    // when the list is empty.
    FillList({});
    ChooseRecipe();
    // Last, so that a reason for not saving is not cleared by the recalculation in ChooseRecipe().
    SaveFile();
}

void TRecipePage::Print() {
    // Taken before the dialog opens, so the sheet printed is the one that was on the page when
    // Print was pressed.
    const std::optional<TRecipeSheet> sheet = Sheet();
    if (!sheet) {
        return;
    }
    QPrinter printer;
    printer.setDocName(sheet->recipe);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    PaintRecipeSheet(*sheet, printer);
    AddToHistory();
}

// Writes the sheet to `path` without asking anything and returns an empty text, or else the
// reason; SaveAsPdf() asks for the path and shows the outcome.
QString TRecipePage::SaveSheetAsPdf(const QString& path) {
    const std::optional<TRecipeSheet> sheet = Sheet();
    if (!sheet) {
        return QStringLiteral("no recipe to make");
    }
    {
        // The block ends the writer's life before the file is looked at, so that the size below is
        // that of the finished file.
        QPdfWriter writer(path);
        writer.setTitle(sheet->recipe);
        writer.setCreator(QStringLiteral("Brelvix"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        PaintRecipeSheet(*sheet, writer);
    }
    // Success is judged by the file itself: one that is missing or empty counts as not written,
    // and nothing goes into the history.
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0) {
        return QStringLiteral("cannot write %1").arg(path);
    }
    AddToHistory();
    return {};
}

void TRecipePage::SaveAsPdf() {
    // Needed here for the suggested file name, and to skip the dialog when there is nothing to
    // save; SaveSheetAsPdf() gathers its own sheet.
    const std::optional<TRecipeSheet> sheet = Sheet();
    if (!sheet) {
        return;
    }
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save as PDF"),
                                                      sheet->recipe + QStringLiteral(".pdf"),
                                                      QStringLiteral("PDF (*.pdf)"));
    // An empty path means the dialog was cancelled, which is no fault and gets no message.
    if (path.isEmpty()) {
        return;
    }
    const QString fault = SaveSheetAsPdf(path);
    ShowMessage(fault.isEmpty() ? QStringLiteral("Saved %1").arg(path)
                                : QStringLiteral("Not saved: ") + fault);
}

} // namespace brelvix
