// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/BenchPage.h"

#include "benchwindow/MessageLabel.h"
#include "benchwindow/WindowMessages.h"
#include "labcalc/FieldReading.h"
#include "qttext/QtText.h"

#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <algorithm>

namespace brelvix {

namespace {

// Long enough for a pause in typing, short enough to follow it.
constexpr int kAnnounceMilliseconds = 500;

// "&Volume:" becomes "Volume", as it is to be heard rather than seen.
QString Caption(const QString& label) {
    QString caption = label;
    caption.remove(QLatin1Char('&'));
    if (caption.endsWith(QLatin1Char(':'))) {
        caption.chop(1);
    }
    return caption;
}

} // namespace

TMessageLabel* NewMessageLabel(QWidget* parent) {
    auto* message = new TMessageLabel(3, parent);
    message->setObjectName(QStringLiteral("message"));
    QPalette palette = message->palette();
    // Changing a copy of the label's own palette leaves its other colours as they were.
    palette.setColor(QPalette::WindowText, QColor(0xA0, 0x10, 0x10));
    message->setPalette(palette);
    return message;
}

void SetDescription(QWidget* widget, const QString& description) {
    // Recompute() comes here for each field at each pass; leaving an equal description alone
    // spares screen readers a change event that changes nothing.
    if (widget->accessibleDescription() != description) {
        widget->setAccessibleDescription(description);
    }
}

TBenchPage::TBenchPage(std::vector<TLabForm> forms, QString title, TCompoundWeightSource weights,
                       QWidget* parent)
    : QWidget(parent), forms_(std::move(forms)), title_(std::move(title)),
      weights_(std::move(weights)), layout_(new QFormLayout(this)), results_(forms_.size()),
      announceTimer_(new QTimer(this)) {
    // The initialisers above size results_ from the member forms_, not from the parameter, which
    // has been moved from by then; forms_ therefore has to be initialised before results_.
    layout_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Enter anywhere on the page takes the line, as the Copy button does. An open list takes
    // its Enter itself (see ClaimEnterInOpenList), so there it only chooses.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // The focus is normally in a field inside the page, so the shortcut has to cover the
        // page's children too.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &TBenchPage::ConfirmLine);
    }
    // Each start() begins the wait anew, so with a single shot the timeout comes once, 500 ms
    // after the last change.
    announceTimer_->setSingleShot(true);
    announceTimer_->setInterval(kAnnounceMilliseconds);
    connect(announceTimer_, &QTimer::timeout, this, &TBenchPage::AnnounceAfterTyping);
}

// Builds one row and returns its message place, which the caller hands to AddField() for the
// fields in that row. The list of widgets must not be empty: its first one becomes the caption's
// buddy, so the label's "&" key leads to it.
TMessageLabel* TBenchPage::AddRow(const QString& label, std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets) {
        row->addWidget(widget);
        // The text inside an editable list is named as the list is.
        if (auto* list = qobject_cast<QComboBox*>(widget); list && list->lineEdit()) {
            list->lineEdit()->setAccessibleName(list->accessibleName().isEmpty()
                                                    ? QString(label).remove(QLatin1Char('&'))
                                                    : list->accessibleName());
        }
    }
    TMessageLabel* message = NewMessageLabel(this);
    row->addWidget(message, 1);
    auto* caption = new QLabel(label, this);
    caption->setBuddy(*widgets.begin());
    if (!firstField_) {
        firstField_ = *widgets.begin();
    }
    layout_->addRow(caption, row);
    // Announcement() looks the caption up by the message place to say which row a message belongs
    // to.
    captions_[message] = Caption(label);
    return message;
}

// Fields that share a message place must be added one directly after the other. Recompute()
// compares a field only with the group before it, so a field added later would start a second
// group, and its text would replace the first group's.
void TBenchPage::AddField(TFieldSource source, TMessageLabel* message) {
    fields_.push_back({std::move(source), message});
}

// Call this last, after the rows and fields are added, since it computes the first answer from
// them. At least one form is needed, because the Copy button is made with the first result row and
// used after the loop.
void TBenchPage::FinishLayout() {
    for (std::size_t i = 0; i < results_.size(); ++i) {
        TResultRow& row = results_[i];
        auto* rowLayout = new QHBoxLayout;
        row.field = new QLineEdit(this);
        // The first calculation's line is "result"; the others' are named by their command.
        const std::string_view command = DefinitionOf(forms_[i]).subcommand;
        row.field->setObjectName(
            i == 0 ? QStringLiteral("result")
                   : QStringLiteral("result_") +
                         QString::fromLatin1(command.data(), qsizetype(command.size())));
        row.field->setReadOnly(true);
        row.field->setMinimumWidth(row.field->fontMetrics().averageCharWidth() * 48);
        rowLayout->addWidget(row.field, 1);
        if (i == 0) {
            copyButton_ = new QPushButton(QStringLiteral("&Copy"), this);
            copyButton_->setObjectName(QStringLiteral("copy"));
            copyButton_->setToolTip(
                QStringLiteral("Copy the line and keep it in the history (Enter)"));
            rowLayout->addWidget(copyButton_);
        }
        auto* caption =
            new QLabel(i == 0 ? QStringLiteral("Res&ult:")
                              : ToQString(DefinitionOf(forms_[i]).title).remove(QLatin1Char('&')) +
                                    QLatin1Char(':'),
                       this);
        caption->setBuddy(row.field);
        layout_->addRow(caption, rowLayout);
        row.message = NewMessageLabel(this);
        // Replaces the name that NewMessageLabel() gave, so each result's message can be found by
        // its own name.
        row.message->setObjectName(i == 0 ? QStringLiteral("resultMessage")
                                          : row.field->objectName() + QStringLiteral("Message"));
        layout_->addRow(QString(), row.message);
    }
    connect(copyButton_, &QPushButton::clicked, this, &TBenchPage::ConfirmLine);
    Recompute();
    // The first answer is the page's, not news.
    announceTimer_->stop();
    announced_ = Announcement();
}

// A field without a condition of its own counts as given, even when its text is empty; a field
// this page does not have counts as not given.
bool TBenchPage::Given(TField field) const {
    for (const TFieldRow& row : fields_) {
        if (row.source.field == field) {
            return !row.source.given || row.source.given();
        }
    }
    return false;
}

QString TBenchPage::LineOf(std::size_t formIndex) const {
    const std::optional<TFormResult>& result = results_[formIndex].result;
    return result ? ToQString(result->line) : QString();
}

// Works in two passes. The first reads each field, hands its text to the forms that take it and
// collects what is wrong per row; the second lets each form answer and fills its result row. It
// rebuilds everything from the fields, so no message outlives its cause.
void TBenchPage::Recompute() {
    // The texts stay alive while the forms read their views.
    std::vector<std::u16string> texts;
    // The reserve is needed, not just faster: if the vector grew in the loop, its strings would
    // move and the views already handed to the inputs would point to freed memory.
    texts.reserve(fields_.size());
    std::vector<TFormInputs> inputs(forms_.size());
    std::vector<QJsonObject> inputsJson(forms_.size());
    // Fields that share a row (a number and its unit) share its message place.
    std::vector<std::pair<TMessageLabel*, QStringList>> rowMessages;
    QStringList formMessages;
    for (TFieldRow& row : fields_) {
        QString text = row.source.text();
        // Blanks around a name are kept, since they may be part of it.
        if (row.source.field != TField::Name) {
            text = text.trimmed();
        }
        texts.push_back(text.toStdU16String());
        QString message;
        // While the other field is given, this one is disabled and neither read nor passed on. It
        // is enabled again in the first pass where the other is no longer given.
        const bool leftOut = row.source.leftOutWith && Given(*row.source.leftOutWith);
        if (row.source.leftOutWith) {
            row.source.widget->setEnabled(!leftOut);
        }
        if (!leftOut && (!row.source.given || row.source.given())) {
            bool read = false;
            const std::string_view name = FieldName(row.source.field);
            for (std::size_t i = 0; i < forms_.size(); ++i) {
                // A conversion gets all the fields that are given; another form gets only those
                // its definition lists.
                if (forms_[i] == TLabForm::Conversion ||
                    DefinitionOf(forms_[i]).Spec(row.source.field)) {
                    inputs[i].Set(row.source.field, texts.back());
                    // The history keeps the same text the form reads. QJsonObject sorts its keys,
                    // so the order of the fields on the page does not show in it.
                    inputsJson[i].insert(QLatin1String(name.data(), qsizetype(name.size())), text);
                    // Read once, as the first calculation that takes the field reads it.
                    if (!read) {
                        const QString formMessage =
                            ToQString(FieldReadError(forms_[i], row.source.field, texts.back()));
                        message = FieldMessage(forms_[i], row.source.field, text, formMessage);
                        if (!formMessage.isEmpty()) {
                            // The form's own wording is kept, not the one shown beside the field,
                            // because the second pass compares it with the form's error.
                            formMessages << formMessage;
                        }
                        read = true;
                    }
                }
            }
        }
        // A new group starts when the message place changes, so a number and its unit end up as
        // two lines in one place.
        if (rowMessages.empty() || rowMessages.back().first != row.message) {
            rowMessages.push_back({row.message, {}});
        }
        if (!message.isEmpty()) {
            rowMessages.back().second << message;
        }
        SetDescription(row.source.widget, message);
    }
    for (const auto& [label, messages] : rowMessages) {
        // Rows without a message are set too, which clears what an earlier pass left there.
        label->SetMessage(messages.join(QLatin1Char('\n')));
    }
    bool anyLine = false;
    for (std::size_t i = 0; i < forms_.size(); ++i) {
        TResultRow& row = results_[i];
        const TFormAnswer answer = AnswerForm(forms_[i], inputs[i], weights_);
        QString message;
        if (const auto* error = std::get_if<TFormError>(&answer)) {
            // Without the reset, Copy would still take the line of the earlier inputs. The old
            // row.inputs may stay, as it is read only where there is a result.
            row.result.reset();
            const QString text = ToQString(error->message);
            // Said once: beside the field it concerns, else under the result.
            if (!formMessages.contains(text)) {
                message = AnswerMessage(text);
            }
        } else {
            row.result = std::get<TFormResult>(answer);
            row.inputs =
                QString::fromUtf8(QJsonDocument(inputsJson[i]).toJson(QJsonDocument::Compact));
            QStringList notes;
            for (const std::u16string& note : row.result->notes) {
                notes << QStringLiteral("Note: ") + ToQString(note);
            }
            message = notes.join(QLatin1Char('\n'));
            anyLine = true;
        }
        // A field draws a tab as a wide gap; the line keeps its tabs for the clipboard.
        QString shown = LineOf(i);
        shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
        // Setting the text would drop the user's selection, so an unchanged line is left alone. A
        // new one is shown from its start, because setText() puts the cursor at the end.
        if (row.field->text() != shown) {
            row.field->setText(shown);
            row.field->setCursorPosition(0);
        }
        row.message->SetMessage(message);
        SetDescription(row.field, message);
    }
    // One line among several calculations is enough to copy.
    copyButton_->setEnabled(anyLine);
    announceTimer_->start();
    // Sent last, so that a listener finds the results and messages of this pass.
    emit recomputed();
}

// Tries three things in turn. If any calculation has a line, all are told, those without one by
// their reason. Otherwise it is the first field row with a message, led by its caption, and
// failing that the first message under a result.
QString TBenchPage::Announcement() const {
    // Each calculation's line, or why it has none, named as its row is.
    QStringList said;
    for (std::size_t i = 0; i < results_.size(); ++i) {
        const TResultRow& row = results_[i];
        const QString name =
            i == 0 ? QStringLiteral("Result") : Caption(ToQString(DefinitionOf(forms_[i]).title));
        if (row.result) {
            QString shown = LineOf(i);
            shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
            // The tabs become blanks as in the field, so what is heard matches what is shown.
            said << name + QStringLiteral(": ") + shown;
        } else if (results_.size() > 1 && row.message && !row.message->text().isEmpty()) {
            said << name + QStringLiteral(": ") + row.message->text();
        }
    }
    // With no line at all the collected reasons are dropped, and the field at fault is named
    // instead.
    if (std::any_of(results_.begin(), results_.end(),
                    [](const TResultRow& row) { return row.result.has_value(); })) {
        return said.join(QLatin1Char('\n'));
    }
    for (const TFieldRow& row : fields_) {
        if (!row.message->text().isEmpty()) {
            const auto caption = captions_.find(row.message);
            return (caption != captions_.end() ? caption->second + QStringLiteral(": ")
                                               : QString()) +
                   row.message->text();
        }
    }
    for (const TResultRow& row : results_) {
        if (row.message && !row.message->text().isEmpty()) {
            return row.message->text();
        }
    }
    return {};
}

void TBenchPage::AnnounceAfterTyping() {
    const QString text = Announcement();
    // Only news: a keystroke that changed nothing a listener hears is not said again.
    if (text != announced_ && !text.isEmpty()) {
        // An empty announcement leaves the remembered text as it was, so if a line vanishes and
        // the same one comes back, it is not said twice.
        announced_ = text;
        emit announce(text);
    }
}

// Puts all lines on the clipboard as one text, then sends one history entry for each. A series of
// three tubes gives four lines and four entries: the tubes in order, then the totals.
void TBenchPage::ConfirmLine() {
    QStringList lines;
    for (std::size_t i = 0; i < results_.size(); ++i) {
        if (results_[i].result) {
            // A series' tubes, then its totals.
            for (const TFormResult& row : results_[i].result->rows) {
                lines << ToQString(row.line);
            }
            lines << LineOf(i);
        }
    }
    // Enter comes here even while the Copy button is disabled; with nothing to copy, the clipboard
    // keeps what it held.
    if (lines.isEmpty()) {
        return;
    }
    QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
    for (const TResultRow& row : results_) {
        if (!row.result) {
            continue;
        }
        for (const TFormResult& tube : row.result->rows) {
            // The time is not filled in here, so a receiver of lineConfirmed gets an entry whose
            // time is still null.
            THistoryEntry entry;
            entry.page = title_;
            // Each tube carries the inputs of the whole series, as they were all calculated from
            // the same fields.
            entry.inputs = row.inputs;
            entry.value = tube.value;
            entry.unit = ToQString(tube.unit);
            entry.line = ToQString(tube.line);
            emit lineConfirmed(entry);
        }
        THistoryEntry entry;
        entry.page = title_;
        entry.inputs = row.inputs;
        entry.value = row.result->value;
        entry.unit = ToQString(row.result->unit);
        // This is the line with its tabs, as it went to the clipboard, not the text in the field.
        entry.line = ToQString(row.result->line);
        emit lineConfirmed(entry);
    }
}

} // namespace brelvix
