// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/BenchPage.h"

#include "compounds/QtText.h"
#include "labcalc/FieldReading.h"

#include <QClipboard>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace brelvix {

// Runs one calculation page from typed text to result line. A page is filled through AddRow() and
// AddField(), then closed by FinishLayout(), which builds the result widgets and computes for the
// first time. From then on the connected field signals lead to Recompute(), which gathers the
// texts, puts read errors beside their rows, asks AnswerForm() and keeps a successful answer in
// result_. Line() reads that answer, and ConfirmLine() sends the line to the clipboard and out
// through lineConfirmed().
QLabel* NewMessageLabel(QWidget* parent) {
    auto* message = new QLabel(parent);
    message->setObjectName(QStringLiteral("message"));
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette palette = message->palette();
    palette.setColor(QPalette::WindowText, QColor(0xA0, 0x10, 0x10));
    message->setPalette(palette);
    message->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return message;
}

TBenchPage::TBenchPage(TLabForm form, QString title, TCompoundWeightSource weights, QWidget* parent)
    : QWidget(parent), form_(form), title_(std::move(title)), weights_(std::move(weights)),
      layout_(new QFormLayout(this)) {
    layout_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Enter anywhere on the page takes the line, as the Copy button does.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Return is the main key, Enter the one on the keypad. The context limits both to times
        // when the focus is inside this page.
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &TBenchPage::ConfirmLine);
    }
}

// The widget list must not be empty: its first entry is dereferenced as the label's buddy and, for
// the first row added, becomes FirstField().
QLabel* TBenchPage::AddRow(const QString& label, std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets) {
        row->addWidget(widget);
    }
    QLabel* message = NewMessageLabel(this);
    row->addWidget(message, 1);
    auto* caption = new QLabel(label, this);
    caption->setBuddy(*widgets.begin());
    if (!firstField_) {
        firstField_ = *widgets.begin();
    }
    layout_->addRow(caption, row);
    return message;
}

void TBenchPage::AddField(TFieldSource source, QLabel* message) {
    fields_.push_back({std::move(source), message});
}

void TBenchPage::FinishLayout() {
    auto* rowLayout = new QHBoxLayout;
    resultField_ = new QLineEdit(this);
    resultField_->setObjectName(QStringLiteral("result"));
    resultField_->setReadOnly(true);
    resultField_->setMinimumWidth(resultField_->fontMetrics().averageCharWidth() * 48);
    copyButton_ = new QPushButton(QStringLiteral("&Copy"), this);
    copyButton_->setObjectName(QStringLiteral("copy"));
    copyButton_->setToolTip(QStringLiteral("Copy the line and keep it in the history (Enter)"));
    rowLayout->addWidget(resultField_, 1);
    rowLayout->addWidget(copyButton_);
    auto* caption = new QLabel(QStringLiteral("Res&ult:"), this);
    caption->setBuddy(resultField_);
    layout_->addRow(caption, rowLayout);
    resultMessage_ = NewMessageLabel(this);
    resultMessage_->setObjectName(QStringLiteral("resultMessage"));
    layout_->addRow(QString(), resultMessage_);
    connect(copyButton_, &QPushButton::clicked, this, &TBenchPage::ConfirmLine);
    // The preset texts were in place before any signal was connected, so the first result has to
    // be asked for. Recompute() writes to the widgets made above, so no connected field may change
    // before this point.
    Recompute();
}

QString TBenchPage::Line() const {
    return result_ ? ToQString(result_->line) : QString();
}

void TBenchPage::Recompute() {
    // The texts stay alive while the form reads their views.
    std::vector<std::u16string> texts;
    // Room for every text up front: if the vector grew in the loop, short strings, whose
    // characters lie inside the string object, would move and leave the earlier views dangling.
    texts.reserve(fields_.size());
    TFormInputs inputs;
    // Fields that share a row (a number and its unit) share its message place.
    std::vector<std::pair<QLabel*, QStringList>> rowMessages;
    // Every field message, each ended by a line break, to tell further down whether the form's
    // error is already on show.
    QString fieldMessages;
    for (TFieldRow& row : fields_) {
        texts.push_back(row.source.text().toStdU16String());
        const std::u16string& text = texts.back();
        QString message;
        // A field that is not given is neither set nor checked, and its empty message clears what
        // an earlier text left there.
        if (!row.source.given || row.source.given()) {
            inputs.Set(row.source.field, text);
            message = ToQString(FieldReadError(form_, row.source.field, text));
        }
        // Only the last entry is compared, so fields that share a message label must be added one
        // directly after the other.
        if (rowMessages.empty() || rowMessages.back().first != row.message) {
            rowMessages.push_back({row.message, {}});
        }
        if (!message.isEmpty()) {
            rowMessages.back().second << message;
            fieldMessages += message + QLatin1Char('\n');
        }
        row.source.widget->setAccessibleDescription(message);
    }
    for (const auto& [label, messages] : rowMessages) {
        const QString text = messages.join(QLatin1Char('\n'));
        if (label->text() != text) {
            label->setText(text);
        }
    }
    const TFormAnswer answer = AnswerForm(form_, inputs, weights_);
    QString message;
    if (const auto* error = std::get_if<TFormError>(&answer)) {
        // Dropping the old result empties Line(), so a line from earlier texts cannot be copied
        // while an error stands.
        result_.reset();
        const QString text = ToQString(error->message);
        // Said once: beside the field it concerns, else under the result.
        if (!fieldMessages.contains(text + QLatin1Char('\n'))) {
            message = text;
        }
    } else {
        result_ = std::get<TFormResult>(answer);
        QStringList notes;
        for (const std::u16string& note : result_->notes) {
            notes << QStringLiteral("Note: ") + ToQString(note);
        }
        message = notes.join(QLatin1Char('\n'));
    }
    // A field draws a tab as a wide gap; the line keeps its tabs for the clipboard.
    QString shown = Line();
    shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // An unchanged line is left alone, which keeps the user's selection; a new one is shown from
    // its beginning.
    if (resultField_->text() != shown) {
        resultField_->setText(shown);
        resultField_->setCursorPosition(0);
    }
    resultMessage_->setText(message);
    resultField_->setAccessibleDescription(message);
    copyButton_->setEnabled(result_.has_value());
    // Comes last, so that listeners calling Result() or Line() see the new answer.
    emit recomputed();
}

void TBenchPage::ConfirmLine() {
    const QString line = Line();
    // The disabled Copy button does not stop the Enter shortcuts, which can still arrive here
    // without a line.
    if (line.isEmpty()) {
        return;
    }
    // This is the line with its tabs, not the text shown in the result field, where they are
    // spaces.
    QGuiApplication::clipboard()->setText(line);
    emit lineConfirmed(title_, line);
}

} // namespace brelvix
