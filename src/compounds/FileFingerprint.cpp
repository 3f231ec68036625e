// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/FileFingerprint.h"

#include "compounds/FileAccess.h"
#include "compounds/FileErrors.h"
#include "platform/FileHandle.h"

#include <QFile>
#include <cerrno>
#include <new>
#include <xxhash.h>

namespace brelvix {

// Hashes bytes with 128-bit XXH3 while counting them, so a file of any size needs only one buffer.
// The hash state is hidden in TState, which keeps the xxHash header out of the class's own header,
// and is freed with the builder. FingerprintOfFile opens the file through the link and kind
// checks, feeds it piece by piece and takes the result at the end.
struct TFingerprintBuilder::TState {
    XXH3_state_t* hash = XXH3_createState();
    ~TState() { XXH3_freeState(hash); }
};

TFingerprintBuilder::TFingerprintBuilder() : state_(std::make_unique<TState>()) {
    if (state_->hash == nullptr) {
        throw std::bad_alloc();
    }
    // A newly created state must be reset before the first update.
    Reset();
}

TFingerprintBuilder::~TFingerprintBuilder() = default;

void TFingerprintBuilder::Reset() {
    XXH3_128bits_reset(state_->hash);
    size_ = 0;
}

void TFingerprintBuilder::Add(QByteArrayView bytes) {
    XXH3_128bits_update(state_->hash, bytes.data(), static_cast<std::size_t>(bytes.size()));
    size_ += bytes.size();
}

TFileFingerprint TFingerprintBuilder::Result() const {
    // The digest leaves the state as it is, so more bytes may be added afterwards.
    const XXH128_hash_t hash = XXH3_128bits_digest(state_->hash);
    return {size_, hash.low64, hash.high64};
}

TFileFingerprint FingerprintOfFile(const QString& path) {
    const TFileEntry entry = LookUpFile(path);
    QString refusal = entry.refusal;
    const int handle = refusal.isEmpty() ? OpenForReading(entry, refusal) : -1;
    if (handle < 0) {
        throw TFileOpenError(path, refusal);
    }
    QFile file;
    // QFile owns the handle only once this open succeeds; until then it must be closed by hand.
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        platform::Close(handle);
        throw TFileOpenError(path, file.errorString());
    }
    TFingerprintBuilder builder;
    QByteArray piece(1 << 20, Qt::Uninitialized);
    while (true) {
        // Cleared so that an old error number is not reported for this read; if it stays 0, Qt's
        // own text is used.
        errno = 0;
        const qint64 read = file.read(piece.data(), piece.size());
        if (read < 0 || file.error() != QFileDevice::NoError) {
            throw TFileOpenError(path, SystemErrorDescription(errno, file.errorString()));
        }
        if (read == 0) {
            return builder.Result();
        }
        builder.Add(QByteArrayView(piece.constData(), read));
    }
}

} // namespace brelvix
