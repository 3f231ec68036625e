// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/HistoryStore.h"

#include "compounds/FileAccess.h"
#include "compounds/FileErrors.h"
#include "compounds/UserDataFolder.h"
#include "platform/FileHandle.h"
#include "platform/FileStatus.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>
#include <cerrno>

namespace brelvix {

namespace {

// Keeps the history in an SQLite file: read whole at the start, then added to one entry at a time.
// Opening runs through the driver, folder, file and schema checks in turn, and the first that
// fails leaves the store closed with its reason in problem_. Each later write or clear is a
// transaction of its own; a failure there also sets problem_ but leaves the store open, so the
// next entry is tried again. The methods share one named Qt connection, fetched by name when
// needed and removed by the destructor.
const QString kDriver = QStringLiteral("QSQLITE");
// "Brlv": marks the file as ours, so that another program's database under this name is
// refused, never changed.
constexpr int kApplicationId = 0x42726C76;
// Stored as the file's user_version. A file with a higher number is refused; one with an equal or
// lower number is used as it stands.
constexpr int kSchemaVersion = 1;

// Qt's connection names are shared by the whole process, and adding one under a name in use
// replaces the earlier connection. The counter gives each store its own: brelvix-history-1, then
// brelvix-history-2.
QString NewConnectionName() {
    static std::atomic<int> count = 0;
    return QStringLiteral("brelvix-history-%1").arg(++count);
}

// What SQLite says ("database is locked", "file is not a database"), else Qt's text.
QString Reason(const QSqlError& error) {
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

// Moves to the first row, so it is called once for each exec. Without a row the text is empty,
// which toInt turns into 0.
QString FirstValue(QSqlQuery& query) {
    return query.next() ? query.value(0).toString() : QString();
}

// Creates the file for this user alone, never through a link or over a file that appeared
// meanwhile.
void CreatePrivateFile(const QString& path) {
    platform::CreatePrivateFile(QFile::encodeName(path));
}

} // namespace

QString THistoryStore::DefaultFolder() {
    return UserDataFolder();
}

QString THistoryStore::DefaultPath() {
    return DefaultFolder() + QStringLiteral("/history.sqlite");
}

// A check that fails in Open is not thrown to the caller; it shows in the closed state and the
// problem text. The milliseconds are how long SQLite waits for a lock held by another connection.
THistoryStore::THistoryStore(QString path, QString folder, int busyMilliseconds)
    : path_(std::move(path)) {
    Open(folder, busyMilliseconds);
}

THistoryStore::~THistoryStore() {
    if (!connection_.isEmpty()) {
        // The handle is a temporary that ends with this statement: removeDatabase warns about a
        // connection still in use while a handle to it lives. The false keeps the lookup from
        // opening the database again.
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
}

// Closes the store for good with a full sentence made from the path and the reason. It returns
// false so that a check can end with "return Refuse(...)". The connection's name is kept, as the
// destructor still has to remove it.
bool THistoryStore::Refuse(const QString& reason) {
    problem_ = QStringLiteral("The history is not kept: %1 %2. The file is left as it is.")
                   .arg(path_, reason);
    open_ = false;
    if (!connection_.isEmpty()) {
        QSqlDatabase::database(connection_, false).close();
    }
    return false;
}

void THistoryStore::Open(const QString& folder, int busyMilliseconds) {
    if (!QSqlDatabase::isDriverAvailable(kDriver)) {
        problem_ = QStringLiteral("The history is not kept: Qt's SQLite driver is not installed "
                                  "(Debian package libqt6sql6-sqlite).");
        return;
    }
    // An empty folder means that none is to be made, and the path is used as given.
    if (!folder.isEmpty()) {
        try {
            MakeUserDataFolder(folder, path_);
        } catch (const TFileErrorPlace& error) {
            problem_ = QStringLiteral("The history is not kept: %1 cannot be made (%2).")
                           .arg(error.Path(), error.Reason());
            return;
        }
    }
    // Only a regular file of this user's own: a FIFO would hang the window, another user's
    // file is not this user's history.
    const TFileEntry entry = LookUpFile(path_);
    if (!entry.refusal.isEmpty()) {
        Refuse(QStringLiteral("cannot be opened (%1)").arg(entry.refusal));
        return;
    }
    if (entry.isFolder) {
        Refuse(QStringLiteral("cannot be opened (it is a folder)"));
        return;
    }
    if (entry.exists && entry.status.owner != platform::EffectiveUser()) {
        Refuse(QStringLiteral("cannot be opened (it belongs to another user, %1)")
                   .arg(UserName(entry.status.owner)));
        return;
    }
    // SQLite would create a missing file itself, with permissions that follow the umask. Made here
    // first it is private from the start, and SQLite takes an empty file as a new database.
    if (!entry.exists) {
        CreatePrivateFile(path_);
    }
    connection_ = NewConnectionName();
    QSqlDatabase database = QSqlDatabase::addDatabase(kDriver, connection_);
    database.setDatabaseName(entry.exists ? entry.path : path_);
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyMilliseconds));
    if (!database.open()) {
        Refuse(QStringLiteral("cannot be opened (%1)").arg(Reason(database.lastError())));
        return;
    }
    // Set before the schema is read; Refuse takes it back if a check or the load fails.
    open_ = true;
    if (ReadSchema()) {
        Load();
    }
}

// Decides whether the file is new, ours or to be refused. The order matters: the mark is checked
// before the version, because another program's user_version says nothing about this schema.
bool THistoryStore::ReadSchema() {
    QSqlDatabase database = QSqlDatabase::database(connection_, false);
    QSqlQuery query(database);
    // SQLite reads the file only when a statement needs it, so a file that is no database can pass
    // open() and fail here.
    if (!query.exec(QStringLiteral("PRAGMA application_id"))) {
        return Refuse(QStringLiteral("cannot be read (%1)").arg(Reason(query.lastError())));
    }
    const int applicationId = FirstValue(query).toInt();
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        return Refuse(QStringLiteral("cannot be read (%1)").arg(Reason(query.lastError())));
    }
    const int objects = FirstValue(query).toInt();
    // A new file has neither a mark nor any table. Both are asked for: a database with tables but
    // application_id 0 belongs to some other program and is refused below.
    if (applicationId == 0 && objects == 0) {
        return CreateSchema();
    }
    if (applicationId != kApplicationId) {
        return Refuse(QStringLiteral("is not a history of brelvix-bench"));
    }
    if (!query.exec(QStringLiteral("PRAGMA user_version"))) {
        return Refuse(QStringLiteral("cannot be read (%1)").arg(Reason(query.lastError())));
    }
    if (FirstValue(query).toInt() > kSchemaVersion) {
        return Refuse(QStringLiteral("was written by a newer brelvix-bench"));
    }
    // A damaged page would fail a later write, or hide lines from the load without a word.
    if (!query.exec(QStringLiteral("PRAGMA quick_check(1)"))) {
        return Refuse(QStringLiteral("cannot be read (%1)").arg(Reason(query.lastError())));
    }
    if (QString check = FirstValue(query); check != QLatin1String("ok")) {
        // "*** in database main ***\nOn tree page 4 cell 35: ...": the first finding, on one line.
        check.remove(QStringLiteral("*** in database main ***"));
        return Refuse(QStringLiteral("is damaged (%1)").arg(check.simplified()));
    }
    return true;
}

// The table, the index and both marks go into one transaction, and the chain stops at the first
// step that fails. A table left without its mark would have one or more objects and application_id
// 0, and the next start would refuse the file as foreign.
bool THistoryStore::CreateSchema() {
    QSqlDatabase database = QSqlDatabase::database(connection_, false);
    QSqlQuery query(database);
    const bool created =
        database.transaction() &&
        query.exec(QStringLiteral("CREATE TABLE history (id INTEGER PRIMARY KEY, time TEXT NOT "
                                  "NULL, page TEXT NOT NULL, inputs TEXT NOT NULL, value REAL "
                                  "NOT NULL, unit TEXT NOT NULL, line TEXT NOT NULL)")) &&
        query.exec(QStringLiteral("CREATE INDEX history_time ON history (time)")) &&
        query.exec(QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId)) &&
        query.exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion)) &&
        database.commit();
    if (!created) {
        // The reason is taken before the rollback, which can set an error of its own. The query's
        // error comes first; a failed begin or commit is found on the database.
        const QString reason =
            Reason(query.lastError().isValid() ? query.lastError() : database.lastError());
        database.rollback();
        return Refuse(QStringLiteral("cannot be written (%1)").arg(reason));
    }
    return true;
}

void THistoryStore::Load() {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    // The rows are read once from first to last, so Qt need not cache them.
    query.setForwardOnly(true);
    // Entries with the same time follow in the order they were inserted, by id.
    if (!query.exec(QStringLiteral(
            "SELECT time, page, inputs, value, unit, line FROM history ORDER BY time, id"))) {
        Refuse(QStringLiteral("cannot be read (%1)").arg(Reason(query.lastError())));
        return;
    }
    while (query.next()) {
        THistoryEntry entry;
        entry.time = ReadStoredTime(query.value(0).toString());
        entry.page = query.value(1).toString();
        entry.inputs = query.value(2).toString();
        entry.value = query.value(3).toDouble();
        entry.unit = query.value(4).toString();
        entry.line = query.value(5).toString();
        loaded_.push_back(std::move(entry));
    }
    // next() returns false at the end and on an error alike; only the error tells them apart. The
    // rows read so far are dropped, so that part of a history is not taken for the whole.
    if (query.lastError().isValid()) {
        loaded_.clear();
        Refuse(QStringLiteral("cannot be read (%1)").arg(Reason(query.lastError())));
    }
}

bool THistoryStore::Record(const THistoryEntry& entry) {
    // problem_ is left alone here: it still says why the store is closed.
    if (!open_) {
        return false;
    }
    QSqlDatabase database = QSqlDatabase::database(connection_, false);
    QSqlQuery query(database);
    // The values are bound, not put into the statement, so quotes in the inputs or the line need
    // no escaping.
    query.prepare(QStringLiteral("INSERT INTO history (time, page, inputs, value, unit, line) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"));
    query.addBindValue(StoredTime(entry.time));
    query.addBindValue(entry.page);
    query.addBindValue(entry.inputs);
    query.addBindValue(entry.value);
    query.addBindValue(entry.unit);
    query.addBindValue(entry.line);
    if (!database.transaction()) {
        problem_ = QStringLiteral("Not kept in the history file %1 (%2).")
                       .arg(path_, Reason(database.lastError()));
        return false;
    }
    // The begin takes no lock in SQLite's default mode, so another program's lock is met here, at
    // the insert or the commit, once the busy time has run out.
    if (!query.exec() || !database.commit()) {
        const QString reason =
            Reason(query.lastError().isValid() ? query.lastError() : database.lastError());
        database.rollback();
        problem_ = QStringLiteral("Not kept in the history file %1 (%2).").arg(path_, reason);
        return false;
    }
    // Drops the text of an earlier failure, so that problem_ speaks of the latest write.
    problem_.clear();
    return true;
}

// Deletes the rows but keeps the table and its marks, so the file is still known as ours at the
// next start. The delete has no condition: rows that another window added since the load go too.
bool THistoryStore::Clear() {
    if (!open_) {
        return false;
    }
    QSqlDatabase database = QSqlDatabase::database(connection_, false);
    QSqlQuery query(database);
    // The lines cleared are overwritten, not left in the file's free pages.
    const bool cleared = query.exec(QStringLiteral("PRAGMA secure_delete = ON")) &&
                         database.transaction() &&
                         query.exec(QStringLiteral("DELETE FROM history")) && database.commit();
    if (!cleared) {
        const QString reason =
            Reason(query.lastError().isValid() ? query.lastError() : database.lastError());
        database.rollback();
        problem_ = QStringLiteral("The history file %1 was not cleared (%2).").arg(path_, reason);
        return false;
    }
    problem_.clear();
    return true;
}

} // namespace brelvix
