// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The bench window's keystroke to result: the time from a key typed into a field to the
// page showing its new answer, for a field of every kind on every page, with a compound file
// of many compounds, and a key in the history's search over a long history; the main
// window's keystroke in its amount field, in the same run, as the reference.
//
//   QT_QPA_PLATFORM=offscreen bench_bench_window_keystroke [COMPOUNDS [LINES]]
//   default: 100000 compounds, 20000 history lines
#include "NumberedCompoundFile.h"
#include "benchwindow/BenchCompounds.h"
#include "benchwindow/BenchPage.h"
#include "benchwindow/BenchWindow.h"
#include "benchwindow/HistoryStore.h"
#include "compounds/CompoundFileSession.h"
#include "window/MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>
#include <vector>

using namespace brelvix;

namespace {

struct TFigures {
    double median, p99, worst;
};

// Each key of `keys` typed in turn into the widget, the field reset by `reset` when it grows
// long; the page must answer each key anew.
TFigures Measure(QWidget* target, const std::function<QString()>& answer,
                 const std::function<void()>& reset, const char* keys) {
    std::vector<double> micros;
    const int length = static_cast<int>(std::strlen(keys));
    for (int i = 0; i < 2000; ++i) {
        if (i % length == 0) {
            reset();
        }
        const QString before = answer();
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(target, keys[i % length]);
        micros.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e3);
        if (answer() == before) {
            std::fprintf(stderr, "no new answer after '%c'\n", keys[i % length]);
            std::exit(1);
        }
    }
    std::sort(micros.begin(), micros.end());
    return {micros[micros.size() / 2], micros[micros.size() * 99 / 100], micros.back()};
}

// What a page shows: its line, or its messages.
QString Shown(TBenchPage* page) {
    QString shown = page->Line();
    for (const QObject* child : page->children()) {
        if (const auto* label = qobject_cast<const QWidget*>(child)) {
            shown += label->property("text").toString();
        }
    }
    return shown;
}

// Lines as the window writes them, one a day back from today: the first through the store,
// the rest copied in one transaction, since a transaction of its own for each would take
// minutes.
void SeedHistory(const QString& path, int lines) {
    {
        THistoryStore store(path, {});
        THistoryEntry entry;
        entry.time = QDateTime::currentDateTimeUtc();
        entry.page = QStringLiteral("Formula weight");
        entry.inputs = QStringLiteral(R"({"formula":"H2O"})");
        entry.value = 18.015;
        entry.unit = QStringLiteral("g/mol");
        entry.line = QStringLiteral("H2O\t=\t18.015 g/mol");
        if (!store.Record(entry)) {
            std::fprintf(stderr, "%s\n", qPrintable(store.Problem()));
            std::exit(1);
        }
    }
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
        database.setDatabaseName(path);
        QSqlQuery query(database);
        const bool seeded =
            database.open() && database.transaction() &&
            query.exec(
                QStringLiteral("WITH RECURSIVE day(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM day "
                               "WHERE n < %1) "
                               "INSERT INTO history (time, page, inputs, value, unit, line) SELECT "
                               "strftime('%Y-%m-%dT%H:%M:%SZ', time, '-' || n || ' days'), page, "
                               "inputs, value, "
                               "unit, line FROM history, day")
                    .arg(lines - 1)) &&
            database.commit();
        if (!seeded) {
            std::fprintf(stderr, "the history was not seeded: %s\n",
                         qPrintable(query.lastError().text()));
            std::exit(1);
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
}

void Print(const char* what, const TFigures& figures, double reference) {
    std::printf("%-44s median %7.1f us  p99 %7.1f us  max %8.1f us  p99 x%.2f\n", what,
                figures.median, figures.p99, figures.worst, figures.p99 / reference);
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir folder;
    const QString path = benchmarks::WriteNumberedCompoundFile(folder, count);

    // The reference: the main window's amount field.
    TCompoundFileSession mainCompounds(TCompoundFilePlace{path, {}, {}});
    TMainWindow mainWindow(mainCompounds);
    mainWindow.show();
    auto* amount = mainWindow.findChild<QLineEdit*>(QStringLiteral("Edit2"));
    auto* result = mainWindow.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    const TFigures reference = Measure(
        amount, [result] { return result->text(); },
        [amount] { amount->setText(QStringLiteral("1")); }, "1234567890");
    mainWindow.hide();

    TBenchCompounds compounds(TCompoundFilePlace{path, {}, {}});
    compounds.Open();
    const int lines = argc > 2 ? std::atoi(argv[2]) : 20000;
    const QString historyPath = folder.filePath(QStringLiteral("history.sqlite"));
    SeedHistory(historyPath, lines);
    THistoryStore history(historyPath, {});
    TBenchWindow window(compounds, history);
    window.show();
    std::printf("%d compounds, %zu history lines\n", compounds.Table().Count(),
                history.Loaded().size());
    Print("main window, amount field (reference)", reference, reference.p99);

    struct TField {
        int page;
        const char* name;
        const char* reset;
        const char* keys;
        const char* label;
    };
    const std::vector<TField> fields = {
        {0, "formula", "C", "H2O3N4S5", "formula weight: formula"},
        {1, "amount", "1", "1234567890", "weigh: amount"},
        {1, "amountUnit", "m", "M", "weigh: unit list (typed)"},
        // Every name typed is in the file (Compound 12 to 12345), so each key changes the weight.
        {1, "compound", "Compound 1", "2345", "weigh: compound list (type-ahead)"},
        {2, "volume", "1", "1234567890", "dilute: volume"},
        {3, "length", "1", "1234567890", "nucleic acids: length"},
    };
    for (const TField& field : fields) {
        window.Pages()->setCurrentIndex(field.page);
        TBenchPage* page = window.Page(field.page);
        QWidget* widget = page->findChild<QWidget*>(QString::fromLatin1(field.name));
        QWidget* target = widget;
        std::function<void()> reset;
        if (auto* list = qobject_cast<QComboBox*>(widget)) {
            // The compound list completes from its own key events; a unit list's line edit
            // takes the keys.
            target = list->inherits("brelvix::TComboBox") ? static_cast<QWidget*>(list)
                                                          : list->lineEdit();
            reset = [list, field] { list->setEditText(QString::fromLatin1(field.reset)); };
        } else {
            auto* line = static_cast<QLineEdit*>(widget);
            reset = [line, field] { line->setText(QString::fromLatin1(field.reset)); };
        }
        target->setFocus();
        Print(field.label,
              Measure(
                  target, [page] { return Shown(page); }, reset, field.keys),
              reference.p99);
    }

    // The search filters every line at each key; the rows shown are its answer.
    auto* search = window.findChild<QLineEdit*>(QStringLiteral("historySearch"));
    auto* table = window.findChild<QTableView*>(QStringLiteral("history"));
    search->setFocus();
    Print("history: search",
          Measure(
              search,
              [table, search] {
                  return QString::number(table->model()->rowCount()) + search->text();
              },
              [search] { search->clear(); }, "H2O = 18"),
          reference.p99);
    return 0;
}
