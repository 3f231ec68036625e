// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/HistoryPane.h"

#include "benchwindow/BenchFields.h"
#include "benchwindow/BenchPage.h"
#include "benchwindow/HistoryModel.h"
#include "benchwindow/HistoryStore.h"
#include "benchwindow/MessageLabel.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QVBoxLayout>

namespace brelvix {

namespace {

// Shows the history as a table with filters and buttons, and keeps the table and the store in
// step. An entry goes to the store first, then to the model, whose rows reach the table through
// the filter; the search box acts on the filter directly, the date list by way of the clock.
// Copying and saving take the filtered rows, while clearing and the line counts work on the whole
// model. A status line reports the last action, and a second line the state of the file, which is
// worked out afresh after each change to the entries.
QString LineCount(int count) {
    return count == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(count);
}

} // namespace

// The model and the filter are declared in this order in the class, so the model exists when the
// filter takes it. Both have the pane as parent and go with it; the store is only referred to.
THistoryPane::THistoryPane(THistoryStore& store, QWidget* parent)
    : QWidget(parent), store_(store), model_(new THistoryModel(this)),
      filter_(new THistoryFilter(model_, this)) {
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("History"), this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("historySearch"));
    search_->setClearButtonEnabled(true);
    search_->setToolTip(QStringLiteral("Show the lines that hold this text, in their time, "
                                       "page, line or inputs"));
    auto* searchCaption = new QLabel(QStringLiteral("Searc&h:"), this);
    searchCaption->setBuddy(search_);
    span_ = new QComboBox(this);
    span_->setObjectName(QStringLiteral("historyDates"));
    // The order must match TSpan: ApplySpan casts the list's index to it and SetSpan uses the
    // value as an index. "Last 7 days" is index 3, LastSevenDays.
    span_->addItems({QStringLiteral("All dates"), QStringLiteral("Today"),
                     QStringLiteral("Yesterday"), QStringLiteral("Last 7 days"),
                     QStringLiteral("Last 30 days")});
    ClaimEnterInOpenList(span_);
    auto* spanCaption = new QLabel(QStringLiteral("Dates:"), this);
    spanCaption->setBuddy(span_);
    auto* filters = new QHBoxLayout;
    filters->addWidget(caption);
    filters->addSpacing(fontMetrics().averageCharWidth() * 2);
    filters->addWidget(searchCaption);
    filters->addWidget(search_, 1);
    filters->addWidget(spanCaption);
    filters->addWidget(span_);

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("history"));
    table_->setModel(filter_);
    table_->horizontalHeader()->setStretchLastSection(true);
    // Set after setModel: a header has no sections to size until its model gives it columns. Time
    // and Page take the width of their text, and Line, the last, gets what is left.
    table_->horizontalHeader()->setSectionResizeMode(THistoryModel::Time,
                                                     QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(THistoryModel::Page,
                                                     QHeaderView::ResizeToContents);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setWordWrap(false);
    // A table takes no name from a label.
    table_->setAccessibleName(QStringLiteral("History"));

    copyAll_ = new QPushButton(QStringLiteral("Copy &all"), this);
    copyAll_->setObjectName(QStringLiteral("copyAll"));
    copyAll_->setToolTip(QStringLiteral("Copy the lines shown as tab-separated rows, with "
                                        "their time, page, inputs, value and unit"));
    saveAs_ = new QPushButton(QStringLiteral("&Save as…"), this);
    saveAs_->setObjectName(QStringLiteral("saveAs"));
    saveAs_->setToolTip(QStringLiteral("Save the lines shown as a CSV file"));
    clear_ = new QPushButton(QStringLiteral("Clear history…"), this);
    clear_->setObjectName(QStringLiteral("clearHistory"));
    clear_->setToolTip(QStringLiteral("Remove every line from the history file, after a question"));
    status_ = new TMessageLabel(2, this);
    status_->setObjectName(QStringLiteral("historyStatus"));
    fileState_ = new TMessageLabel(2, this);
    fileState_->setObjectName(QStringLiteral("historyFile"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copyAll_);
    buttons->addWidget(saveAs_);
    buttons->addWidget(clear_);
    buttons->addWidget(status_, 1);
    layout->addLayout(filters);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    layout->addWidget(fileState_);

    connect(copyAll_, &QPushButton::clicked, this, &THistoryPane::CopyAll);
    connect(saveAs_, &QPushButton::clicked, this, &THistoryPane::SaveAs);
    connect(clear_, &QPushButton::clicked, this, &THistoryPane::ClearHistory);
    connect(search_, &QLineEdit::textChanged, filter_, &THistoryFilter::SetSearch);
    // Connected after the items are added, since filling an empty list changes its index and would
    // run ApplySpan before clock_ is set. Nothing is missed: the filter starts without bounds,
    // which is what "All dates" means.
    connect(span_, &QComboBox::currentIndexChanged, this, &THistoryPane::ApplySpan);
    fileQuestion_ = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Save the history"),
                                            QDir::home().filePath(QStringLiteral("history.csv")),
                                            QStringLiteral("CSV files (*.csv)"));
    };
    // No is the default button, so Enter pressed without thought keeps the history.
    clearQuestion_ = [this](const QString& question) {
        return QMessageBox::question(this, QStringLiteral("Clear history"), question,
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    clock_ = [] { return QDateTime::currentDateTimeUtc(); };

    // The store has read its file in its own constructor, oldest first, which is the order
    // SetEntries expects.
    model_->SetEntries(store_.Loaded());
    ShowFileState();
}

void THistoryPane::ShowFileState() {
    QString text;
    QPalette palette = fileState_->palette();
    // The text colour is set back to the pane's own first; otherwise the red of an earlier problem
    // would stay after a successful clear.
    palette.setColor(QPalette::WindowText, this->palette().color(QPalette::WindowText));
    if (store_.IsOpen() && unkept_ == 0) {
        text =
            QStringLiteral("History file: %1 (%2)").arg(store_.Path(), LineCount(model_->Count()));
    } else if (store_.IsOpen()) {
        // The count of the file is not the count of the table: said so until the clear.
        text = QStringLiteral("History file: %1 (%2; %3 of this session not kept in it)")
                   .arg(store_.Path(), LineCount(model_->Count() - unkept_), LineCount(unkept_));
        palette.setColor(QPalette::WindowText, QColor(0xA0, 0x10, 0x10));
    } else {
        text = store_.Problem();
        palette.setColor(QPalette::WindowText, QColor(0xA0, 0x10, 0x10));
    }
    fileState_->setPalette(palette);
    fileState_->SetMessage(text);
}

// Records the entry before it is moved into the model. A refusal by the file does not stop it from
// being shown, so the table can hold more than the file.
void THistoryPane::Add(THistoryEntry entry) {
    const bool kept = store_.Record(entry);
    QString shown = entry.line;
    shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // Counted only while the file is open. With no open file nothing of the session is kept, and
    // the file line gives that reason instead of a count.
    if (!kept && store_.IsOpen()) {
        ++unkept_;
    }
    model_->Add(std::move(entry));
    // The newest entry is row 0 of the model, so it is at the top if the filter lets it through.
    table_->scrollToTop();
    ShowFileState();
    if (kept) {
        ShowStatus(QStringLiteral("Copied: %1").arg(shown));
    } else {
        // Kept in this window all the same, and said at once, never lost without a word.
        ShowStatus(QStringLiteral("Copied: %1. %2")
                       .arg(shown, store_.IsOpen()
                                       ? store_.Problem()
                                       : QStringLiteral("Not kept in a history file.")));
    }
}

// Walks the model's rows from the last to the first, as row 0 is the newest: of three entries,
// rows 2, 1, 0 give oldest to newest. It reads the model, not the filter, so search and dates have
// no effect.
std::vector<THistoryEntry> THistoryPane::Entries() const {
    std::vector<THistoryEntry> entries;
    for (int row = model_->Count() - 1; row >= 0; --row) {
        entries.push_back(model_->EntryAt(row));
    }
    return entries;
}

std::vector<THistoryEntry> THistoryPane::Shown() const {
    return filter_->Shown();
}

// Goes through the list, so that what it displays and what the filter does stay the same; the
// index change calls ApplySpan.
void THistoryPane::SetSpan(TSpan span) {
    span_->setCurrentIndex(span);
}

// Setting the box's text emits textChanged, which hands the text to the filter.
void THistoryPane::SetSearch(const QString& text) {
    search_->setText(text);
}

// Turns the chosen span into local days, both ends included, counted from the clock's today.
void THistoryPane::ApplySpan() {
    const QDate today = Now().toLocalTime().date();
    switch (static_cast<TSpan>(span_->currentIndex())) {
    case Today:
        filter_->SetDates(today, today);
        break;
    case Yesterday:
        filter_->SetDates(today.addDays(-1), today.addDays(-1));
        break;
    case LastSevenDays:
        // Today is one of the seven: on 10 March the span is 4 to 10 March. The thirty days below
        // go back 29 for the same reason.
        filter_->SetDates(today.addDays(-6), today);
        break;
    case LastThirtyDays:
        filter_->SetDates(today.addDays(-29), today);
        break;
    case AllDates:
        // Null dates lift both bounds.
        filter_->SetDates({}, {});
        break;
    }
}

void THistoryPane::CopyAll() {
    const std::vector<THistoryEntry> shown = Shown();
    QGuiApplication::clipboard()->setText(HistoryTabText(shown));
    ShowStatus(LineCount(static_cast<int>(shown.size())) + QStringLiteral(" copied."));
}

void THistoryPane::SaveAs() {
    // An empty path means the question was cancelled; the status line then stays as it was.
    const QString path = fileQuestion_();
    if (path.isEmpty()) {
        return;
    }
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed save leaves
    // an existing file with its old content.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(HistoryCsv(Shown())) < 0 || !file.commit()) {
        ShowStatus(QStringLiteral("Could not save %1: %2").arg(path, file.errorString()));
        return;
    }
    ShowStatus(QStringLiteral("Saved to %1.").arg(path));
}

void THistoryPane::ClearHistory() {
    // The whole history is counted, not the filtered rows, because the filter does not limit what
    // is removed.
    const int count = model_->Count();
    const QString question =
        store_.IsOpen()
            ? QStringLiteral("Remove all %1 of the history from %2? This cannot be undone.")
                  .arg(LineCount(count), store_.Path())
            : QStringLiteral("Remove all %1 of this session's history?").arg(LineCount(count));
    // An empty table ends here before any question is asked.
    if (count == 0 || !clearQuestion_(question)) {
        return;
    }
    // The file is cleared before the table: if that fails, the lines stay in view along with the
    // reason. Without an open file only the table is emptied.
    if (store_.IsOpen() && !store_.Clear()) {
        ShowStatus(store_.Problem());
        return;
    }
    model_->Clear();
    // The refused lines have left the table too; a count kept here would be subtracted from an
    // empty model.
    unkept_ = 0;
    ShowFileState();
    ShowStatus(QStringLiteral("The history is cleared."));
}

void THistoryPane::ShowStatus(const QString& text) {
    status_->SetMessage(text);
    emit announce(text);
}

} // namespace brelvix
