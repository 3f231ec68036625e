#include "compounds/CompoundFileLock.h"

#include "compounds/FileErrors.h"

namespace brelvix {

namespace {

// The platform's own words for a file that another program is using.
const QString kInUseReason = QStringLiteral(
    "Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen Prozess "
    "verwendet wird");

} // namespace

TCompoundFileLock::TCompoundFileLock(const QString& path, std::chrono::milliseconds timeout)
    : lock_(path + QStringLiteral(".lock")) {
    if (lock_.tryLock(timeout) || lock_.error() != QLockFile::LockFailedError) {
        return;
    }
    throw TFileCreateError(path, kInUseReason);
}

} // namespace brelvix
