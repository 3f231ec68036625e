// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/BenchPage.h"

#include "benchwindow/MessageLabel.h"
#include "benchwindow/WindowMessages.h"
#include "compounds/QtText.h"
#include "labcalc/FieldReading.h"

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

namespace brelvix {

namespace {

// Long enough for a pause in typing, short enough to follow it.
constexpr int kAnnounceMilliseconds = 500;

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
    palette.setColor(QPalette::WindowText, QColor(0xA0, 0x10, 0x10));
    message->setPalette(palette);
    return message;
}

void SetDescription(QWidget* widget, const QString& description) {
    if (widget->accessibleDescription() != description) {
        widget->setAccessibleDescription(description);
    }
}

TBenchPage::TBenchPage(TLabForm form, QString title, TCompoundWeightSource weights, QWidget* parent)
    : QWidget(parent), form_(form), title_(std::move(title)), weights_(std::move(weights)),
      layout_(new QFormLayout(this)), announceTimer_(new QTimer(this)) {
    layout_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Enter anywhere on the page takes the line, as the Copy button does. An open list takes
    // its Enter itself (see ClaimEnterInOpenList), so there it only chooses.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &TBenchPage::ConfirmLine);
    }
    announceTimer_->setSingleShot(true);
    announceTimer_->setInterval(kAnnounceMilliseconds);
    connect(announceTimer_, &QTimer::timeout, this, &TBenchPage::AnnounceAfterTyping);
}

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
    captions_[message] = Caption(label);
    return message;
}

void TBenchPage::AddField(TFieldSource source, TMessageLabel* message) {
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
    Recompute();
    // The first answer is the page's, not news.
    announceTimer_->stop();
    announced_ = Announcement();
}

QString TBenchPage::Line() const {
    return result_ ? ToQString(result_->line) : QString();
}

void TBenchPage::Recompute() {
    // The texts stay alive while the form reads their views.
    std::vector<std::u16string> texts;
    texts.reserve(fields_.size());
    TFormInputs inputs;
    QJsonObject inputsJson;
    // Fields that share a row (a number and its unit) share its message place.
    std::vector<std::pair<TMessageLabel*, QStringList>> rowMessages;
    QStringList formMessages;
    for (TFieldRow& row : fields_) {
        QString text = row.source.text();
        if (row.source.field != TField::Name) {
            text = text.trimmed();
        }
        texts.push_back(text.toStdU16String());
        QString message;
        if (!row.source.given || row.source.given()) {
            inputs.Set(row.source.field, texts.back());
            const std::string_view name = FieldName(row.source.field);
            inputsJson.insert(QLatin1String(name.data(), qsizetype(name.size())), text);
            const QString formMessage =
                ToQString(FieldReadError(form_, row.source.field, texts.back()));
            message = FieldMessage(form_, row.source.field, text, formMessage);
            if (!formMessage.isEmpty()) {
                formMessages << formMessage;
            }
        }
        if (rowMessages.empty() || rowMessages.back().first != row.message) {
            rowMessages.push_back({row.message, {}});
        }
        if (!message.isEmpty()) {
            rowMessages.back().second << message;
        }
        SetDescription(row.source.widget, message);
    }
    for (const auto& [label, messages] : rowMessages) {
        label->SetMessage(messages.join(QLatin1Char('\n')));
    }
    const TFormAnswer answer = AnswerForm(form_, inputs, weights_);
    QString message;
    if (const auto* error = std::get_if<TFormError>(&answer)) {
        result_.reset();
        const QString text = ToQString(error->message);
        // Said once: beside the field it concerns, else under the result.
        if (!formMessages.contains(text)) {
            message = AnswerMessage(text);
        }
    } else {
        result_ = std::get<TFormResult>(answer);
        inputs_ = QString::fromUtf8(QJsonDocument(inputsJson).toJson(QJsonDocument::Compact));
        QStringList notes;
        for (const std::u16string& note : result_->notes) {
            notes << QStringLiteral("Note: ") + ToQString(note);
        }
        message = notes.join(QLatin1Char('\n'));
    }
    // A field draws a tab as a wide gap; the line keeps its tabs for the clipboard.
    QString shown = Line();
    shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
    if (resultField_->text() != shown) {
        resultField_->setText(shown);
        resultField_->setCursorPosition(0);
    }
    resultMessage_->SetMessage(message);
    SetDescription(resultField_, message);
    copyButton_->setEnabled(result_.has_value());
    announceTimer_->start();
    emit recomputed();
}

QString TBenchPage::Announcement() const {
    if (result_) {
        QString shown = Line();
        shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
        return QStringLiteral("Result: ") + shown;
    }
    for (const TFieldRow& row : fields_) {
        if (!row.message->text().isEmpty()) {
            const auto caption = captions_.find(row.message);
            return (caption != captions_.end() ? caption->second + QStringLiteral(": ")
                                               : QString()) +
                   row.message->text();
        }
    }
    return resultMessage_ ? resultMessage_->text() : QString();
}

void TBenchPage::AnnounceAfterTyping() {
    const QString text = Announcement();
    // Only news: a keystroke that changed nothing a listener hears is not said again.
    if (text != announced_ && !text.isEmpty()) {
        announced_ = text;
        emit announce(text);
    }
}

void TBenchPage::ConfirmLine() {
    const QString line = Line();
    if (line.isEmpty()) {
        return;
    }
    QGuiApplication::clipboard()->setText(line);
    THistoryEntry entry;
    entry.page = title_;
    entry.inputs = inputs_;
    entry.value = result_->value;
    entry.unit = ToQString(result_->unit);
    entry.line = line;
    emit lineConfirmed(entry);
}

} // namespace brelvix
