// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The history file as a hostile machine treats it: a kill in the middle of a write, a lock
// held by another program, a damaged or foreign file, a read-only folder, a full disk, a
// FIFO or another user's file in its place. Each time the store says why, the window can go
// on without it, and the file is never deleted or rewritten.
#include "benchwindow/HistoryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>

#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace brelvix;

namespace {

THistoryEntry Entry(int number) {
    THistoryEntry entry;
    entry.time = QDateTime(QDate(2026, 12, 16), QTime(14, 5, number % 60), Qt::UTC);
    entry.page = QStringLiteral("Weigh");
    entry.inputs = QStringLiteral(R"({"amount":"%1","name":"Säure \"X\""})").arg(number);
    entry.value = number + 0.1;
    entry.unit = QStringLiteral("µg");
    entry.line = QStringLiteral("Säure \"X\"\t=\t%1 µg 🧪").arg(number + 0.1);
    return entry;
}

// The file's bytes; what stands in place of a regular file, by its kind (a FIFO is never
// opened: that would wait for a writer).
QByteArray Bytes(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        return "(nothing)";
    }
    if (!S_ISREG(status.st_mode)) {
        return "(kind " + QByteArray::number(status.st_mode & S_IFMT) + ")";
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Runs SQL on the file through a connection of its own, as another program would.
void Execute(const QString& path, const QStringList& statements) {
    {
        QSqlDatabase other =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other program"));
        other.setDatabaseName(path);
        QVERIFY(other.open());
        QSqlQuery query(other);
        for (const QString& statement : statements) {
            QVERIFY2(query.exec(statement), qPrintable(statement));
        }
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other program"));
}

// A small file system of its own, mounted for the test; only root may.
class TSmallFileSystem {
public:
    explicit TSmallFileSystem(const QString& folder, const char* options)
        : folder_(QFile::encodeName(folder)) {
        mounted_ =
            ::geteuid() == 0 && ::mount("tmpfs", folder_.constData(), "tmpfs", 0, options) == 0;
    }
    ~TSmallFileSystem() {
        if (mounted_) {
            ::umount2(folder_.constData(), MNT_DETACH);
        }
    }
    bool Mounted() const { return mounted_; }
    bool MakeReadOnly() const {
        return ::mount("tmpfs", folder_.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

} // namespace

class HistoryStoreTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString path_;

    // A history file of ours with these lines.
    void WriteHistory(int lines) {
        THistoryStore store(path_, {});
        QVERIFY2(store.IsOpen(), qPrintable(store.Problem()));
        for (int i = 1; i <= lines; ++i) {
            QVERIFY(store.Record(Entry(i)));
        }
    }

    // The store refuses the file with this reason, keeps nothing, and leaves it as it was.
    void ExpectRefused(const QString& reason) {
        const QByteArray before = Bytes(path_);
        {
            THistoryStore store(path_, {}, 100);
            QVERIFY(!store.IsOpen());
            QVERIFY(store.Loaded().empty());
            const QRegularExpression expected(
                QStringLiteral("^The history is not kept: %1 %2\\. The file is left as it is\\.$")
                    .arg(QRegularExpression::escape(path_), reason));
            QVERIFY2(expected.match(store.Problem()).hasMatch(), qPrintable(store.Problem()));
            QVERIFY(!store.Record(Entry(1)));
            QVERIFY(!store.Clear());
        }
        QCOMPARE(Bytes(path_), before);
    }

private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        path_ = folder_->filePath(QStringLiteral("history.sqlite"));
    }

    // Every line as it was written, from one opening to the next, in a file of this user's
    // alone, in a folder made as the user's data folder is, whatever the umask.
    void keepsEveryLineAsItWasWritten() {
        const QString folder = folder_->filePath(QStringLiteral("data/brelvix"));
        path_ = folder + QStringLiteral("/history.sqlite");
        const mode_t umask = ::umask(0);
        {
            THistoryStore store(path_, folder);
            QVERIFY2(store.IsOpen(), qPrintable(store.Problem()));
            QVERIFY(store.Loaded().empty());
            for (const int i : {3, 1, 2}) {
                QVERIFY2(store.Record(Entry(i)), qPrintable(store.Problem()));
            }
        }
        ::umask(umask);
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(path_).constData(), &status), 0);
        QCOMPARE(status.st_mode & 0777, mode_t(0600));
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &status), 0);
        QCOMPARE(status.st_mode & 0777, mode_t(0700));
        THistoryStore again(path_, folder);
        QVERIFY(again.Problem().isEmpty());
        // Oldest first.
        const std::vector<THistoryEntry>& loaded = again.Loaded();
        QCOMPARE(loaded.size(), std::size_t(3));
        for (std::size_t i = 0; i < loaded.size(); ++i) {
            const THistoryEntry expected = Entry(int(i) + 1);
            QCOMPARE(loaded[i].time, expected.time);
            QCOMPARE(loaded[i].page, expected.page);
            QCOMPARE(loaded[i].inputs, expected.inputs);
            QCOMPARE(loaded[i].value, expected.value);
            QCOMPARE(loaded[i].unit, expected.unit);
            QCOMPARE(loaded[i].line, expected.line);
        }
    }

    void refusesAFileThatIsNotAHistoryOfOurs_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not a database") << "garbage"
                                        << "cannot be read \\(file is not a database\\)";
        QTest::newRow("damaged") << "damaged"
                                 << "(is damaged \\(On tree page .+\\)|cannot be read "
                                    "\\(database disk image is malformed\\))";
        QTest::newRow("another program's") << "foreign"
                                           << "is not a history of brelvix-bench";
        QTest::newRow("newer") << "newer"
                               << "was written by a newer brelvix-bench";
        QTest::newRow("a folder") << "folder"
                                  << "cannot be opened \\(it is a folder\\)";
        QTest::newRow("a FIFO") << "fifo"
                                << "cannot be opened \\(.*FIFO.*\\)";
    }
    void refusesAFileThatIsNotAHistoryOfOurs() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        if (kind == QLatin1String("garbage")) {
            QFile file(path_);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("protocol of 16 December\n").repeated(400));
        } else if (kind == QLatin1String("damaged")) {
            WriteHistory(300);
            QFile file(path_);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.size() > 5 * 4096);
            file.seek(3 * 4096 + 8);
            file.write(QByteArray(2000, '\xff'));
        } else if (kind == QLatin1String("foreign")) {
            Execute(path_, {QStringLiteral("CREATE TABLE notes (text TEXT)"),
                            QStringLiteral("INSERT INTO notes VALUES ('mine')")});
        } else if (kind == QLatin1String("newer")) {
            WriteHistory(2);
            Execute(path_, {QStringLiteral("PRAGMA user_version = 2")});
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path_));
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(path_).constData(), 0600), 0);
        }
        ExpectRefused(reason);
    }

    // Another user's file in this user's place is not this user's history.
    void refusesAnotherUsersFile() {
        const passwd* nobody = ::getpwnam("nobody");
        if (::geteuid() != 0 || !nobody) {
            QSKIP("only root can give a file to another user");
        }
        WriteHistory(1);
        QCOMPARE(::chown(QFile::encodeName(path_).constData(), nobody->pw_uid, nobody->pw_gid), 0);
        ExpectRefused(QStringLiteral("cannot be opened \\(it belongs to another user, nobody\\)"));
    }

    // A lock another program holds: waited for no longer than the timeout, then said; the
    // lines go in again once it is free.
    void waitsForALockNoLongerThanItsTimeout() {
        WriteHistory(1);
        THistoryStore store(path_, {}, 100);
        QVERIFY(store.IsOpen());
        {
            QSqlDatabase other =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
            other.setDatabaseName(path_);
            QVERIFY(other.open());
            QSqlQuery lock(other);
            QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            const QByteArray before = Bytes(path_);
            QVERIFY(!store.Record(Entry(2)));
            QCOMPARE(
                store.Problem(),
                QStringLiteral("Not kept in the history file %1 (database is locked).").arg(path_));
            {
                THistoryStore later(path_, {}, 100);
                QVERIFY(!later.IsOpen());
                QCOMPARE(later.Problem(),
                         QStringLiteral("The history is not kept: %1 cannot be read (database is "
                                        "locked). The file is left as it is.")
                             .arg(path_));
            }
            QCOMPARE(Bytes(path_), before);
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("locker"));
        QVERIFY2(store.Record(Entry(3)), qPrintable(store.Problem()));
        QVERIFY(store.Problem().isEmpty());
        QCOMPARE(THistoryStore(path_, {}).Loaded().size(), std::size_t(2));
    }

    // A folder that cannot be written: the lines there are read and shown, a new one is said
    // not to be kept, and a file that is not there cannot be made.
    void readsWhatItCannotWrite() {
        const QString folder = folder_->filePath(QStringLiteral("readonly"));
        QVERIFY(QDir().mkdir(folder));
        path_ = folder + QStringLiteral("/history.sqlite");
        TSmallFileSystem mount(folder, "size=1m,mode=0700");
        if (::geteuid() == 0 && !mount.Mounted()) {
            QSKIP("root, but no file system can be mounted to make a folder read-only");
        }
        WriteHistory(2);
        if (mount.Mounted()) {
            QVERIFY(mount.MakeReadOnly());
        } else {
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        const QByteArray before = Bytes(path_);
        {
            THistoryStore store(path_, {}, 100);
            QVERIFY2(store.IsOpen(), qPrintable(store.Problem()));
            QCOMPARE(store.Loaded().size(), std::size_t(2));
            QVERIFY(!store.Record(Entry(3)));
            QVERIFY2(store.Problem().startsWith(
                         QStringLiteral("Not kept in the history file %1 (").arg(path_)),
                     qPrintable(store.Problem()));
        }
        QCOMPARE(Bytes(path_), before);
        path_ = folder + QStringLiteral("/new.sqlite");
        THistoryStore none(path_, {}, 100);
        QVERIFY(!none.IsOpen());
        QVERIFY2(none.Problem().startsWith(
                     QStringLiteral("The history is not kept: %1 cannot be ").arg(path_)),
                 qPrintable(none.Problem()));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A full disk: the line is said not to be kept, the file stays as it was, and the next
    // line goes in once there is room.
    void saysSoOnAFullDisk() {
        const QString folder = folder_->filePath(QStringLiteral("small"));
        QVERIFY(QDir().mkdir(folder));
        TSmallFileSystem mount(folder, "size=256k,mode=0700");
        if (!mount.Mounted()) {
            QSKIP("a full disk needs a small file system, which only root can mount");
        }
        path_ = folder + QStringLiteral("/history.sqlite");
        WriteHistory(2);
        THistoryStore store(path_, {}, 100);
        QVERIFY(store.IsOpen());
        const QString filler = folder + QStringLiteral("/filler");
        {
            QFile file(filler);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'f');
            while (file.write(block) == block.size() && file.flush()) {
            }
        }
        bool refused = false;
        for (int i = 3; i < 200 && !refused; ++i) {
            const QByteArray before = Bytes(path_);
            refused = !store.Record(Entry(i));
            if (refused) {
                QCOMPARE(Bytes(path_), before);
            }
        }
        QVERIFY(refused);
        QVERIFY2(store.Problem().contains(QLatin1String("full")), qPrintable(store.Problem()));
        const std::size_t kept = THistoryStore(path_, {}).Loaded().size();
        QVERIFY(QFile::remove(filler));
        QVERIFY2(store.Record(Entry(300)), qPrintable(store.Problem()));
        QCOMPARE(THistoryStore(path_, {}).Loaded().size(), kept + 1);
    }

    // SIGKILL while lines are written, again and again on the same file: every line written
    // before is there whole, the file opens, and at most the line being written is lost.
    void aKillLosesAtMostTheLineBeingWritten() {
        std::size_t kept = 0;
        for (int round = 0; round < 8; ++round) {
            QProcess worker;
            worker.start(QStringLiteral(BRELVIX_HISTORY_WORKER), {path_});
            QVERIFY(worker.waitForStarted());
            const int before = 1 + int(QRandomGenerator::global()->bounded(20));
            QByteArray printed;
            while (printed.count('\n') < before) {
                QVERIFY2(worker.waitForReadyRead(10000), worker.readAllStandardError().constData());
                printed += worker.readAllStandardOutput();
            }
            QThread::usleep(QRandomGenerator::global()->bounded(3000));
            worker.kill();
            QVERIFY(worker.waitForFinished(10000));
            printed += worker.readAllStandardOutput();
            const QList<QByteArray> numbers = printed.trimmed().split('\n');
            const std::size_t written = std::size_t(numbers.last().toInt());
            QCOMPARE(written, std::size_t(numbers.size()));

            THistoryStore store(path_, {});
            QVERIFY2(store.IsOpen(), qPrintable(store.Problem()));
            const std::size_t now = store.Loaded().size();
            QVERIFY2(now == kept + written || now == kept + written + 1,
                     qPrintable(QStringLiteral("%1 lines before, %2 written, %3 there")
                                    .arg(kept)
                                    .arg(written)
                                    .arg(now)));
            for (const THistoryEntry& entry : store.Loaded()) {
                QVERIFY(entry.line.startsWith(QLatin1String("line ")));
                QVERIFY(entry.line.endsWith(QString(300, QLatin1Char('x'))));
            }
            kept = now;
        }
    }
};

QTEST_GUILESS_MAIN(HistoryStoreTest)
#include "HistoryStoreTest.moc"
