// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "benchwindow/BenchHistory.h"
#include "labcalc/FormAnswer.h"
#include "labcalc/LabForm.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

class QFormLayout;
class QLineEdit;
class QPushButton;
class QTimer;

namespace brelvix {

class TMessageLabel;

// One page of the bench window: the fields of one calculation (or of a few that share them,
// as the oligo's properties and its melting temperature share the sequence) in a form, and
// under them the line the tool would print for the same texts, or the message why there is
// none in the window's own words, one row per calculation. Every change of a field
// recomputes at once; Enter or Copy puts the lines on the clipboard and hands each to the
// history. A screen reader hears the new results or message once typing pauses.
class TBenchPage : public QWidget {
    Q_OBJECT

public:
    TBenchPage(std::vector<TLabForm> forms, QString title, TCompoundWeightSource weights,
               QWidget* parent = nullptr);

    TLabForm Form() const { return forms_.front(); }
    const std::vector<TLabForm>& Forms() const { return forms_; }
    const QString& Title() const { return title_; }

    // A field of the form: where its text comes from, the widget that holds it (whose
    // accessible description repeats its message), and whether it is given now; a field
    // not given is left out, as an option the tool is not given. Without `given` it always is.
    // Blanks around the text are not the field's, except around a compound's name.
    struct TFieldSource {
        TField field;
        std::function<QString()> text;
        QWidget* widget;
        std::function<bool()> given = {};
        // Left out, and its widget disabled, while this other field is given (dilute's
        // concentrations while a dilution is typed in their place).
        std::optional<TField> leftOutWith = std::nullopt;
    };

    // Adds a row: a label with its mnemonic, the widgets side by side (the first is the
    // label's buddy, which names it for a screen reader), and the message place of the row.
    // The widgets stay children of the page, beside their label, where the buddy is found.
    // Returns the message label.
    TMessageLabel* AddRow(const QString& label, std::initializer_list<QWidget*> widgets);
    void AddField(TFieldSource source, TMessageLabel* message);
    // Recomputes whenever this signal of the sender comes.
    template <typename Sender, typename Signal> void RecomputeOn(Sender* sender, Signal signal) {
        connect(sender, signal, this, &TBenchPage::Recompute);
    }
    // Builds the result row; call once the fields are added.
    void FinishLayout();
    QFormLayout* Layout() const { return layout_; }
    // The field of the first row, where the focus goes when the page is opened.
    QWidget* FirstField() const { return firstField_; }

    // Whether the field is given now: a field of the page whose text is not left out.
    bool Given(TField field) const;

    // The current line of the page's first calculation, empty when there is none.
    QString Line() const { return LineOf(0); }
    QString LineOf(std::size_t formIndex) const;
    // The answer to the current texts, as the page shows it.
    const std::optional<TFormResult>& Result() const { return results_.front().result; }
    // What a screen reader is told when typing pauses: the results, or the first message.
    QString Announcement() const;

public slots:
    void Recompute();
    // Copies the line and adds it to the history; nothing when there is no line.
    void ConfirmLine();

signals:
    // The entry of a confirmed line, without its time.
    void lineConfirmed(const brelvix::THistoryEntry& entry);
    // After each recomputation, for what shows beside the fields (the weight used).
    void recomputed();
    // Something a screen reader should say.
    void announce(const QString& text);

private:
    struct TFieldRow {
        TFieldSource source;
        TMessageLabel* message;
    };
    void AnnounceAfterTyping();

    struct TResultRow {
        QLineEdit* field = nullptr;
        TMessageLabel* message = nullptr;
        std::optional<TFormResult> result;
        // The fields of the answer by the tool's names, as a JSON object, for the history.
        QString inputs;
    };

    std::vector<TLabForm> forms_;
    QString title_;
    TCompoundWeightSource weights_;
    QFormLayout* layout_;
    QWidget* firstField_ = nullptr;
    std::vector<TFieldRow> fields_;
    std::vector<TResultRow> results_;
    QPushButton* copyButton_ = nullptr;
    // Each row's caption without its mnemonic, to name a message when it is said.
    std::map<const TMessageLabel*, QString> captions_;
    QTimer* announceTimer_;
    QString announced_;
};

// A message label beside a field: empty until there is something to say.
TMessageLabel* NewMessageLabel(QWidget* parent);

// Sets a widget's accessible description where it changes: each setting is an event a
// screen reader hears.
void SetDescription(QWidget* widget, const QString& description);

} // namespace brelvix
