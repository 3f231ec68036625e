/*
 * Saves the table without losing what another program wrote to the same file since it was loaded.
 * The lock is held from the first look at the file until the function returns, so the content
 * compared and merged is still the content replaced.
 */
#include "compounds/SharedCompoundSave.h"

#include "compounds/CompoundFile.h"
#include "compounds/CompoundMerge.h"
#include "compounds/FileErrors.h"

#include <QFileInfo>

namespace brelvix {

void SaveCompoundChanges(const QString& path, const std::vector<TCompound>& loaded,
                         const TCompoundTable& table, const TLocaleCodec& codec,
                         std::chrono::milliseconds lockTimeout) {
    const TCompoundFileLock lock(path, lockTimeout);
    // A file that is gone holds nothing of anyone's to keep; writing the table loses nothing.
    if (!QFileInfo(path).isFile()) {
        SaveCompoundFile(path, table, codec);
        return;
    }
    TCompoundTable current;
    try {
        LoadCompoundFile(path, current, codec);
    } catch (const TProgramError& error) {
        // To the caller this is a failed save, so a read error is reported as one.
        throw TFileCreateError(path, QString::fromStdU16String(error.Message()));
    }
    // Nobody changed the file since the load, so the table can replace it as it is.
    if (current.Entries() == loaded) {
        SaveCompoundFile(path, table, codec);
        return;
    }
    current.Assign(MergeCompoundChanges(loaded, table.Entries(), current.Entries()));
    SaveCompoundFile(path, current, codec);
}

} // namespace brelvix
