// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/BenchFields.h"

#include "qttext/QtText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace brelvix {

namespace {

// Claims Enter for the open list before the page's shortcut sees it, so that the list's own
// handling (choose and close) gets the key.
class TOpenListEnter : public QObject {
public:
    // The view is also the parent, so the filter is deleted with it and needs no other owner.
    explicit TOpenListEnter(QAbstractItemView* view) : QObject(view), view_(view) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt sends ShortcutOverride before it tries shortcuts; accepting it turns the key into an
        // ordinary key press. With the list closed nothing is accepted, and Enter reaches the
        // page.
        if (event->type() == QEvent::ShortcutOverride && view_->isVisible()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                event->accept();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractItemView* view_;
};

} // namespace

void ClaimEnterInOpenList(QComboBox* list) {
    // The filter sits on the view the list has now; after a setView() this must be called again.
    QAbstractItemView* view = list->view();
    view->installEventFilter(new TOpenListEnter(view));
}

QLineEdit* NewNumberField(const QString& objectName, const QString& text, QWidget* parent) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(objectName);
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * 14);
    return field;
}

QComboBox* NewUnitList(const QString& objectName, TQuantityKinds kinds, const QString& text,
                       const QString& accessibleName, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(objectName);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    // This must follow setEditable(true), which creates the line edit together with a default
    // completer; without a line edit there is nothing to take it from.
    list->setCompleter(nullptr);
    for (const std::u16string_view unit : LabUnitTexts(kinds)) {
        list->addItem(ToQString(unit));
    }
    // findText() gives -1 for a text that is not an entry, and index -1 empties the edit, so the
    // text is set once more afterwards.
    list->setCurrentIndex(list->findText(text));
    list->setEditText(text);
    list->setAccessibleName(accessibleName);
    list->setMinimumContentsLength(8);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setToolTip(QStringLiteral("Accepted here: ") + ToQString(AcceptedUnits(kinds)));
    ClaimEnterInOpenList(list);
    return list;
}

QComboBox* NewDensityUnitList(const QString& objectName, const QString& text,
                              const QString& accessibleName, QWidget* parent) {
    QComboBox* list =
        NewUnitList(objectName, {TQuantityKind::MassConcentration}, text, accessibleName, parent);
    // Clearing the entries empties the edit too, and the first entry added may become the current
    // one, so index and text are both set again below.
    list->clear();
    for (const std::u16string_view unit : DensityUnitTexts()) {
        list->addItem(ToQString(unit));
    }
    list->setCurrentIndex(list->findText(text));
    list->setEditText(text);
    return list;
}

// " 500 " with "ml" gives "500 ml"; an empty number gives an empty text whatever the unit says.
QString TNumberWithUnit::Text() const {
    const QString typed = number->text().trimmed();
    return typed.isEmpty() ? QString() : typed + QLatin1Char(' ') + unit->currentText().trimmed();
}

TNumberWithUnit NewNumberWithUnit(const QString& name, const QString& number, TQuantityKinds kinds,
                                  const QString& unit, const QString& unitAccessibleName,
                                  QWidget* parent) {
    TNumberWithUnit fields;
    fields.number = NewNumberField(name, number, parent);
    // The unit list is named after its number: "volume" gets "volumeUnit".
    fields.unit =
        NewUnitList(name + QStringLiteral("Unit"), kinds, unit, unitAccessibleName, parent);
    return fields;
}

} // namespace brelvix
