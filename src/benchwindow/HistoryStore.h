// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "benchwindow/BenchHistory.h"

#include <QString>
#include <vector>

namespace brelvix {

// The bench window's history kept for good: an SQLite database of this user's own, through
// Qt SQL's SQLite driver. Each line is written in a transaction of its own as it is taken,
// so that a kill loses at most the line being written. A file that cannot be opened, stays
// locked by another program past the timeout, is damaged, or is not a history of ours is
// never deleted or rewritten: the store says why (Problem()) and keeps nothing, and the
// window goes on without it. Only Clear() removes lines, and the window asks first.
class THistoryStore {
public:
    // Opens the database at path, creating it (0600) when it is not there; folder, when not
    // empty, is made first as the user's data folder is. A lock held by another program is
    // waited for `busyMilliseconds`, no longer.
    THistoryStore(QString path, QString folder, int busyMilliseconds = kBusyMilliseconds);
    ~THistoryStore();
    THistoryStore(const THistoryStore&) = delete;
    THistoryStore& operator=(const THistoryStore&) = delete;

    static constexpr int kBusyMilliseconds = 2000;
    // $XDG_DATA_HOME/brelvix/history.sqlite, and its folder.
    static QString DefaultPath();
    static QString DefaultFolder();

    const QString& Path() const { return path_; }
    // Whether lines are kept: the file was opened and read.
    bool IsOpen() const { return open_; }
    // Why the history is not kept, or why the last line or clear did not go in; empty when
    // all went well.
    const QString& Problem() const { return problem_; }
    // The lines the file held when it was opened, oldest first.
    const std::vector<THistoryEntry>& Loaded() const { return loaded_; }

    // Writes the line; false (Problem() says why) when it could not be kept.
    bool Record(const THistoryEntry& entry);
    // Removes every line; false (Problem() says why) when the file stays as it was.
    bool Clear();

private:
    void Open(const QString& folder, int busyMilliseconds);
    bool Refuse(const QString& reason);
    bool ReadSchema();
    bool CreateSchema();
    void Load();

    QString path_;
    QString connection_;
    bool open_ = false;
    QString problem_;
    std::vector<THistoryEntry> loaded_;
};

} // namespace brelvix
