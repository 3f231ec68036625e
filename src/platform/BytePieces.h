// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace brelvix::platform {

// Bytes given piece by piece, so that a large content need not stand whole in memory.
class TBytePieces {
public:
    virtual ~TBytePieces() = default;
    // The next piece; empty at the end. Valid until the next call.
    virtual QByteArrayView Next() = 0;
    // Starts again from the first piece.
    virtual void Rewind() = 0;
};

// One array as a single piece.
class TWholeBytes : public TBytePieces {
public:
    explicit TWholeBytes(const QByteArray& bytes) : bytes_(bytes) {}
    QByteArrayView Next() override {
        const bool first = !given_;
        given_ = true;
        return first ? QByteArrayView(bytes_) : QByteArrayView();
    }
    void Rewind() override { given_ = false; }

private:
    const QByteArray& bytes_;
    bool given_ = false;
};

} // namespace brelvix::platform
