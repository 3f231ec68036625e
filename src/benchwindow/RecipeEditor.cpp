// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/RecipeEditor.h"

#include "qttext/QtText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

namespace brelvix {

namespace {

// The order is shared by kHeaders, the texts in SetRow() and the fields read back in Recipe(): a
// new column has to go into all of them at the same place. kColumns is the count, not a column.
enum TColumn { kName, kAmount, kMw, kFormula, kPurity, kStock, kColumns };

const std::array<QString, kColumns> kHeaders = {
    QStringLiteral("Component"), QStringLiteral("Amount"),     QStringLiteral("Weight [g/mol]"),
    QStringLiteral("Formula"),   QStringLiteral("Purity [%]"), QStringLiteral("From stock")};

// A cell without an item reads as empty, so callers need not tell the two apart.
QString CellText(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text().trimmed() : QString();
}

// Fills every cell of a row that is already in the table, empty texts included, so that each cell
// has an item. The table takes ownership of the items.
void SetRow(QTableWidget* table, int row, const TRecipeComponent& component) {
    const std::array<const std::u16string*, kColumns> texts = {
        &component.name,    &component.amount, &component.mw,
        &component.formula, &component.purity, &component.stock};
    for (int column = 0; column < kColumns; ++column) {
        table->setItem(row, column,
                       new QTableWidgetItem(ToQString(*texts[static_cast<std::size_t>(column)])));
    }
}

} // namespace

// Builds the dialog from a copy of the recipe's texts; nothing is written back to `recipe`. The
// caller reads the outcome with Recipe() after the dialog is accepted. `check` runs at each OK, so
// whatever it refers to must live as long as the dialog.
TRecipeEditor::TRecipeEditor(const QString& title, const TRecipe& recipe,
                             std::function<QString(const TRecipe&)> check, QWidget* parent)
    : QDialog(parent), check_(std::move(check)) {
    setWindowTitle(title);
    setObjectName(QStringLiteral("recipeEditor"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    name_ = new QLineEdit(ToQString(recipe.name), this);
    name_->setObjectName(QStringLiteral("recipeName"));
    // An empty strength stands for 1X and is shown as such; Recipe() turns 1X back into the empty
    // one.
    strength_ = new QLineEdit(
        recipe.strength.empty() ? QStringLiteral("1X") : ToQString(recipe.strength), this);
    strength_->setObjectName(QStringLiteral("recipeOwnStrength"));
    strength_->setToolTip(QStringLiteral("The strength the amounts make: 1X, or 10X for a stock"));
    note_ = new QLineEdit(ToQString(recipe.note), this);
    note_->setObjectName(QStringLiteral("recipeNote"));
    form->addRow(QStringLiteral("&Name:"), name_);
    form->addRow(QStringLiteral("&Amounts make:"), strength_);
    form->addRow(QStringLiteral("N&ote:"), note_);
    layout->addLayout(form);

    auto* caption = new QLabel(QStringLiteral("&Components:"), this);
    layout->addWidget(caption);
    components_ = new QTableWidget(0, kColumns, this);
    components_->setObjectName(QStringLiteral("recipeEditorComponents"));
    components_->setAccessibleName(QStringLiteral("Components"));
    components_->setAccessibleDescription(
        QStringLiteral("Amounts such as 137 mM, 10 g/l, 57.1 ml/l, 10 % v/v or 1 X; a stock such "
                       "as 0.5 M or 50 X makes the amount a volume to measure"));
    // Tab leaves the table: the arrow keys move between its cells, F2 or typing edits one.
    components_->setTabKeyNavigation(false);
    for (int column = 0; column < kColumns; ++column) {
        components_->setHorizontalHeaderItem(column, new QTableWidgetItem(kHeaders[column]));
    }
    components_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    components_->horizontalHeader()->setStretchLastSection(true);
    // A label passes its shortcut on to its buddy: Alt+C then goes to the table, which has no form
    // row to do this for it.
    caption->setBuddy(components_);
    for (const TRecipeComponent& component : recipe.components) {
        const int row = components_->rowCount();
        components_->insertRow(row);
        SetRow(components_, row, component);
    }
    layout->addWidget(components_);

    auto* rowButtons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("Add co&mponent"), this);
    add->setObjectName(QStringLiteral("addComponent"));
    auto* remove = new QPushButton(QStringLiteral("&Remove component"), this);
    remove->setObjectName(QStringLiteral("removeComponent"));
    rowButtons->addWidget(add);
    rowButtons->addWidget(remove);
    rowButtons->addStretch();
    layout->addLayout(rowButtons);
    connect(add, &QPushButton::clicked, this, &TRecipeEditor::AddComponent);
    connect(remove, &QPushButton::clicked, this, &TRecipeEditor::RemoveComponent);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("recipeEditorMessage"));
    message_->setWordWrap(true);
    layout->addWidget(message_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    // Goes to the override below, which may keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &TRecipeEditor::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TRecipeEditor::reject);
    resize(fontMetrics().averageCharWidth() * 150, fontMetrics().height() * 28);
    name_->setFocus();
}

void TRecipeEditor::AddComponent() {
    const int row = components_->rowCount();
    components_->insertRow(row);
    // The empty component gives the new row its items; without them item() below would be null and
    // there would be nothing to edit.
    SetRow(components_, row, {});
    components_->setCurrentCell(row, kName);
    components_->setFocus();
    components_->editItem(components_->item(row, kName));
}

void TRecipeEditor::RemoveComponent() {
    // -1 when no cell is current, as in an empty table; the button then does nothing.
    const int row = components_->currentRow();
    if (row >= 0) {
        components_->removeRow(row);
    }
}

// Reads the fields as they stand, trimmed but not checked, so the result may be a recipe that
// cannot be kept. accept() hands it to check_, and the caller calls it again once the dialog is
// accepted.
TRecipe TRecipeEditor::Recipe() const {
    TRecipe recipe;
    recipe.name = name_->text().trimmed().toStdU16String();
    const QString strength = strength_->text().trimmed();
    // "1X" and "1x" are both kept as the empty strength, so the same recipe compares equal however
    // it was typed. "10X" is kept as it is, and a field left blank comes out empty too, which
    // means 1X.
    recipe.strength = strength.compare(QStringLiteral("1X"), Qt::CaseInsensitive) == 0
                          ? std::u16string()
                          : strength.toStdU16String();
    recipe.note = note_->text().trimmed().toStdU16String();
    for (int row = 0; row < components_->rowCount(); ++row) {
        // The braces fill the component by position: name, amount, weight, formula, purity, stock.
        TRecipeComponent component{CellText(components_, row, kName).toStdU16String(),
                                   CellText(components_, row, kAmount).toStdU16String(),
                                   CellText(components_, row, kMw).toStdU16String(),
                                   CellText(components_, row, kFormula).toStdU16String(),
                                   CellText(components_, row, kPurity).toStdU16String(),
                                   CellText(components_, row, kStock).toStdU16String()};
        // A row left empty is no component.
        if (component == TRecipeComponent{}) {
            continue;
        }
        recipe.components.push_back(std::move(component));
    }
    return recipe;
}

// Closes the dialog when check_ returns an empty text. Otherwise the reason is shown and the base
// class is not called, so the dialog stays open with everything typed still in it.
void TRecipeEditor::accept() {
    const QString fault = check_(Recipe());
    if (!fault.isEmpty()) {
        message_->setText(fault);
        // The accessible name is set along with the text, so that a screen reader gets the reason
        // too.
        message_->setAccessibleName(fault);
        return;
    }
    QDialog::accept();
}

} // namespace brelvix
