// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// Load, sort and save of generated compound files, against GNU `sort -f` of the same file
// in the same locale, timed in the same run. Peak memory of a load is measured in a child
// process of this program, so that the generation does not count.
//
//   bench_compound_file [COUNT...]        default: 100000 1000000
#include "compounds/CompoundFile.h"
#include "compounds/SharedCompoundSave.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <random>

using namespace brelvix;

namespace {

std::vector<TCompound> GenerateCompounds(int count) {
    static const char* const kStems[] = {
        "sodium",  "Potassium", "calcium",   "Magnesium", "ammonium", "Tris",   "hepes",
        "Glycine", "citrate",   "Phosphate", "acetate",   "Chloride", "sulfate"};
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> stem(0, std::size(kStems) - 1);
    std::uniform_int_distribution<int> letter(0, 25);
    std::uniform_real_distribution<double> weight(10, 5000);
    std::vector<TCompound> compounds;
    compounds.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        QString name = QString::fromLatin1(kStems[stem(random)]) + QLatin1Char(' ');
        for (int j = 0; j < 8; ++j) {
            name += QLatin1Char(static_cast<char>((j % 2 ? 'a' : 'A') + letter(random)));
        }
        name += QLatin1Char(' ') + QString::number(i);
        compounds.push_back({name, std::round(weight(random) * 100) / 100});
    }
    return compounds;
}

double Seconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

template <typename F> double BestOf(int runs, F&& work) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, Seconds(timer));
    }
    return best;
}

long PeakKilobytesOfChild(const QString& self, const QString& path) {
    QProcess child;
    child.start(self, {QStringLiteral("--load-only"), path});
    child.waitForFinished(-1);
    return child.readAllStandardOutput().trimmed().toLong();
}

// The peak resident memory of this process image. Not getrusage's ru_maxrss: that one is
// kept across exec and so would count the memory of the parent it was forked from.
long PeakKilobytesOfSelf() {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

int LoadOnly(const QString& path) {
    TCompoundTable table;
    LoadCompoundFile(path, table);
    std::printf("%ld\n", PeakKilobytesOfSelf());
    return table.Count() > 0 ? 0 : 1;
}

long BaseKilobytes(const QString& self, const QString& folder) {
    const QString empty = folder + QStringLiteral("/empty.txt");
    QFile(empty).open(QIODevice::WriteOnly);
    return PeakKilobytesOfChild(self, empty);
}

void Measure(const QString& self, const QString& folder, int count, long baseKilobytes) {
    const QString path = folder + QStringLiteral("/compounds-%1.txt").arg(count);
    {
        TCompoundTable table;
        table.Assign(GenerateCompounds(count));
        SaveCompoundFile(path, table);
    }
    const double fileMegabytes = static_cast<double>(QFileInfo(path).size()) / 1e6;
    const int runs = count >= 1000000 ? 2 : 5;

    TCompoundTable table;
    std::optional<TFileFingerprint> fingerprint;
    const double load =
        BestOf(runs, [&] { LoadCompoundFile(path, table, TLocaleCodec(), &fingerprint); });
    const double save = BestOf(runs, [&] { SaveCompoundFile(path, table); });
    // What a window's close does: find the file unchanged by its fingerprint, save. The
    // window loaded the file as the program writes it (the generated one lacks the
    // nucleic-acid lines that the load adds).
    LoadCompoundFile(path, table, TLocaleCodec(), &fingerprint);
    const TCompoundRecords loaded = table.Records();
    const double close =
        BestOf(runs, [&] { SaveCompoundChanges(path, loaded, fingerprint, table); });
    const double sortF = BestOf(runs, [&] {
        QProcess::execute(QStringLiteral("sort"),
                          {QStringLiteral("-f"), path, QStringLiteral("-o"), path + ".sorted"});
    });
    const long peak = PeakKilobytesOfChild(self, path);
    const double peakOverBase = static_cast<double>(peak - baseKilobytes) / 1e3;

    std::printf("%9d compounds, file %.1f MB\n", count, fileMegabytes);
    std::printf("  load (read, decode, parse, sort) %8.3f s   %.2f x sort -f\n", load,
                load / sortF);
    std::printf("  save (sort, encode, write)       %8.3f s   %.2f x sort -f\n", save,
                save / sortF);
    std::printf("  save at a window's close         %8.3f s   %.2f x sort -f\n", close,
                close / sortF);
    std::printf("  sort -f (reference)              %8.3f s\n", sortF);
    std::printf("  peak memory of a load            %8.1f MB above a %.1f MB base = %.2f x file\n",
                peakOverBase, static_cast<double>(baseKilobytes) / 1e3,
                peakOverBase / fileMegabytes);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // takes the locale from the environment
    std::setlocale(LC_NUMERIC, "C");
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--load-only")) {
        return LoadOnly(arguments[2]);
    }
    std::vector<int> counts;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        counts.push_back(arguments[i].toInt());
    }
    if (counts.empty()) {
        counts = {100000, 1000000};
    }
    QTemporaryDir folder;
    const char* locale = std::setlocale(LC_COLLATE, nullptr);
    std::printf("locale: %s, code set: %s\n", locale, TLocaleCodec().CodeSet().constData());
    const long base = BaseKilobytes(arguments[0], folder.path());
    for (const int count : counts) {
        Measure(arguments[0], folder.path(), count, base);
    }
    return 0;
}
