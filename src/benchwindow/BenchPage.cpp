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

TBenchPage::TBenchPage(std::vector<TLabForm> forms, QString title, TCompoundWeightSource weights,
                       QWidget* parent)
    : QWidget(parent), forms_(std::move(forms)), title_(std::move(title)),
      weights_(std::move(weights)), layout_(new QFormLayout(this)), results_(forms_.size()) {
    layout_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Enter anywhere on the page takes the line, as the Copy button does.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &TBenchPage::ConfirmLine);
    }
}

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
        row.message->setObjectName(i == 0 ? QStringLiteral("resultMessage")
                                          : row.field->objectName() + QStringLiteral("Message"));
        layout_->addRow(QString(), row.message);
    }
    connect(copyButton_, &QPushButton::clicked, this, &TBenchPage::ConfirmLine);
    Recompute();
}

QString TBenchPage::LineOf(std::size_t formIndex) const {
    const std::optional<TFormResult>& result = results_[formIndex].result;
    return result ? ToQString(result->line) : QString();
}

void TBenchPage::Recompute() {
    // The texts stay alive while the forms read their views.
    std::vector<std::u16string> texts;
    texts.reserve(fields_.size());
    std::vector<TFormInputs> inputs(forms_.size());
    // Fields that share a row (a number and its unit) share its message place.
    std::vector<std::pair<QLabel*, QStringList>> rowMessages;
    QString fieldMessages;
    for (TFieldRow& row : fields_) {
        texts.push_back(row.source.text().toStdU16String());
        const std::u16string& text = texts.back();
        QString message;
        if (!row.source.given || row.source.given()) {
            bool read = false;
            for (std::size_t i = 0; i < forms_.size(); ++i) {
                if (forms_[i] == TLabForm::Conversion ||
                    DefinitionOf(forms_[i]).Spec(row.source.field)) {
                    inputs[i].Set(row.source.field, text);
                    // Read once, as the first calculation that takes the field reads it.
                    if (!read) {
                        message = ToQString(FieldReadError(forms_[i], row.source.field, text));
                        read = true;
                    }
                }
            }
        }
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
    bool anyLine = false;
    for (std::size_t i = 0; i < forms_.size(); ++i) {
        TResultRow& row = results_[i];
        const TFormAnswer answer = AnswerForm(forms_[i], inputs[i], weights_);
        QString message;
        if (const auto* error = std::get_if<TFormError>(&answer)) {
            row.result.reset();
            const QString text = ToQString(error->message);
            // Said once: beside the field it concerns, else under the result.
            if (!fieldMessages.contains(text + QLatin1Char('\n'))) {
                message = text;
            }
        } else {
            row.result = std::get<TFormResult>(answer);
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
        if (row.field->text() != shown) {
            row.field->setText(shown);
            row.field->setCursorPosition(0);
        }
        row.message->setText(message);
        row.field->setAccessibleDescription(message);
    }
    copyButton_->setEnabled(anyLine);
    emit recomputed();
}

void TBenchPage::ConfirmLine() {
    QStringList lines;
    for (std::size_t i = 0; i < results_.size(); ++i) {
        if (results_[i].result) {
            lines << LineOf(i);
        }
    }
    if (lines.isEmpty()) {
        return;
    }
    QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
    for (const QString& line : lines) {
        emit lineConfirmed(title_, line);
    }
}

} // namespace brelvix
