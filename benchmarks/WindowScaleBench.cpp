// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The compound list, the compound field and the database buttons with many compounds: the
// time of each user action from its event to the end of everything it runs, as median, p99
// and worst over repeated runs. Events go through the application to the focused widget.
//
//   bench_window_scale COMPOUNDS [RUNS]      default: 100000 200
//
// Runs offscreen or on an X server; the popup figure also includes its first drawing.
#include "WindowControls.h"
#include "compounds/CompoundListModel.h"
#include "widgets/ComboBox.h"
#include "window/MainWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>
#include <vector>

using namespace brelvix;

namespace {

// Counts the paint events of the popup list, so that the popup is timed until drawn.
class TPaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

struct TFigures {
    std::vector<double> micros;

    void Add(double value) { micros.push_back(value); }
    void Print(const char* what) {
        std::sort(micros.begin(), micros.end());
        const std::size_t n = micros.size();
        std::printf("  %-44s median %9.1f us   p99 %9.1f us   max %9.1f us   (n=%zu)\n", what,
                    micros[n / 2], micros[std::min(n - 1, n * 99 / 100)], micros.back(), n);
    }
};

double Micros(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e3;
}

// In name order, as the program writes it; "Zymase" is the last entry and the only one
// beginning with Z.
void WriteCompoundFile(const QString& path, int count) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray text;
    for (int i = 0; i < count - 1; ++i) {
        text += QByteArray("Compound ") + QByteArray::number(i).rightJustified(7, '0') + '\t' +
                QByteArray::number(50 + i % 900) + ".5\r\n";
        if (text.size() > (1 << 20)) {
            file.write(text);
            text.clear();
        }
    }
    text += "DNA (double-stranded)\t0\r\nDNA (single-stranded)\t0\r\nZymase\t42\r\n";
    file.write(text);
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 200;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("compounds.txt"));
    WriteCompoundFile(path, count);

    TCompoundFileSession compounds(TCompoundFilePlace{path, {}, {}});
    TWindowEnvironment environment;
    environment.confirmDelete = [] { return true; };
    TMainWindow mainWindow(compounds, environment);
    const test::TWindowControls ui(mainWindow);
    mainWindow.show();
    QApplication::setActiveWindow(&mainWindow);
    if (!QTest::qWaitForWindowExposed(&mainWindow)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    TComboBox* list = ui.ComboBox1;
    list->setFocus();
    QApplication::processEvents();
    std::printf("%d compounds, platform %s\n", compounds.Table().Count(),
                qPrintable(QGuiApplication::platformName()));

    // The list opens on a click on its arrow button and is timed until it is drawn.
    TPaintCounter counter;
    list->view()->viewport()->installEventFilter(&counter);
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = true;
    const QPoint arrow =
        list->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, list)
            .center();
    // The first opening, openings after the list was read again whole (as a load leaves it),
    // and openings of an unchanged list.
    const auto openPopup = [&] {
        counter.paints = 0;
        const double micros = Micros([&] {
            QTest::mousePress(list, Qt::LeftButton, {}, arrow);
            QElapsedTimer limit;
            limit.start();
            while (counter.paints == 0 && limit.elapsed() < 60000) {
                QApplication::processEvents(QEventLoop::AllEvents, 5);
            }
        });
        QTest::mouseRelease(list, Qt::LeftButton, {}, arrow);
        if (!list->view()->isVisible()) {
            std::fprintf(stderr, "the list did not open\n");
            std::exit(1);
        }
        list->hidePopup();
        QApplication::processEvents();
        return micros;
    };
    TFigures firstPopup, popupAfterRefill, popupAgain;
    firstPopup.Add(openPopup());
    const int popupRuns = std::max(5, runs / 10);
    for (int i = 0; i < popupRuns; ++i) {
        static_cast<TCompoundListModel*>(list->model())->Refresh();
        popupAfterRefill.Add(openPopup());
        popupAgain.Add(openPopup());
    }
    firstPopup.Print("open the compound list, first time (drawn)");
    popupAfterRefill.Print("open the compound list after it was read again");
    popupAgain.Print("open the compound list again");

    TFigures arrowOpen;
    list->showPopup();
    QApplication::processEvents();
    for (int i = 0; i < runs; ++i) {
        QWidget* target = list->view();
        arrowOpen.Add(Micros([&] { QTest::keyClick(target, i % 2 ? Qt::Key_Up : Qt::Key_Down); }));
    }
    list->hidePopup();
    QApplication::processEvents();
    list->setFocus();
    QApplication::processEvents();

    TFigures arrowClosed;
    list->setCurrentIndex(count / 2);
    for (int i = 0; i < runs; ++i) {
        arrowClosed.Add(Micros([&] { QTest::keyClick(list, i % 2 ? Qt::Key_Up : Qt::Key_Down); }));
    }

    // Characters typed over a selected text: completion to the first entry, to the last,
    // to none; each press timed apart from its release (the key-up check).
    TFigures first, last, none, backspace, keyUp;
    for (int i = 0; i < runs; ++i) {
        for (auto [key, figures] : {std::pair{Qt::Key_C, &first}, std::pair{Qt::Key_Z, &last},
                                    std::pair{Qt::Key_Q, &none}}) {
            list->lineEdit()->selectAll();
            const char typed = static_cast<char>(key - Qt::Key_A + 'a');
            figures->Add(Micros([&] { QTest::keyPress(list, typed); }));
            keyUp.Add(Micros([&] { QTest::keyRelease(list, typed); }));
        }
        backspace.Add(Micros([&] { QTest::keyPress(list, Qt::Key_Backspace); }));
        keyUp.Add(Micros([&] { QTest::keyRelease(list, Qt::Key_Backspace); }));
    }
    list->lineEdit()->selectAll();
    QTest::keyClick(list, 'z');
    if (list->currentText() != QLatin1String("zymase") || list->currentIndex() != count - 1 + 2) {
        std::fprintf(stderr, "unexpected completion %s\n", qPrintable(list->currentText()));
        return 1;
    }

    // Add, Update and Delete, each with its refill of the list; the names go in near the
    // start, the middle and the end of the table.
    TFigures add, update, remove;
    const int editRuns = std::max(5, runs / 10);
    for (int i = 0; i < editRuns; ++i) {
        const QString name = QStringLiteral("%1 bench %2").arg(QChar(u"BMY"[i % 3])).arg(i);
        list->SetText(name);
        ui.MolWeight_Edit->setText(QStringLiteral("12.5"));
        QTest::keyClick(list, Qt::Key_End);
        if (!ui.AddSpeedButton->isVisible()) {
            std::fprintf(stderr, "Add is not offered\n");
            return 1;
        }
        add.Add(Micros([&] { QTest::mouseClick(ui.AddSpeedButton, Qt::LeftButton); }));
        ui.MolWeight_Edit->setText(QStringLiteral("13.5"));
        QTest::keyClick(list, Qt::Key_End);
        update.Add(Micros([&] { QTest::mouseClick(ui.UpdateSpeedButton, Qt::LeftButton); }));
        list->setCurrentIndex(*compounds.Table().FindExact(name));
        QTest::keyClick(list, Qt::Key_End);
        remove.Add(Micros([&] { QTest::mouseClick(ui.DeleteSpeedButton, Qt::LeftButton); }));
        if (compounds.Table().FindExact(name)) {
            std::fprintf(stderr, "Delete left the entry\n");
            return 1;
        }
    }

    arrowOpen.Print("arrow key in the open list");
    arrowClosed.Print("arrow key in the closed list");
    first.Print("typed character, completion to the first entry");
    last.Print("typed character, completion to the last entry");
    none.Print("typed character, no completion");
    backspace.Print("Backspace");
    keyUp.Print("key-up check (release of those keys)");
    add.Print("Add (with the refill of the list)");
    update.Print("Update (with the refill of the list)");
    remove.Print("Delete (with the refill of the list)");
    return 0;
}
