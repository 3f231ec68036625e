// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CompoundFile.h"

#include "compounds/CompoundText.h"
#include "compounds/FileAccess.h"
#include "compounds/FileErrors.h"
#include "compounds/WholeFileWrite.h"
#include "platform/FileHandle.h"
#include "platform/HugePages.h"

#include <QFile>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <new>

namespace brelvix {

namespace {

constexpr qint64 kPiece = 1 << 20;
// A row of the table and the list is counted in an int, beside the two DNA entries.
constexpr qint64 kMaxLines = std::numeric_limits<int>::max() - 2;
// What a line costs once it is loaded, beside its text.
constexpr qint64 kLineCost = sizeof(TCompoundRecords::TRecord);
static_assert(kLineCost == 24);
// What a byte of the file may cost at once while it is read: its text in UTF-16 (at most a
// unit, two bytes, for each byte) and the byte itself, which a file read whole (UTF-16, a
// code page, the Windows-1252 reading) holds beside all of its text.
constexpr std::uint64_t kByteCost = 3;

[[noreturn]] void ThrowReadError(const QString& path, const QFile& file) {
    throw TFileOpenError(path, SystemErrorDescription(errno, file.errorString()));
}

// Refuses, before anything is read into memory, a file whose lines could not be rows, whose
// longest line could not be a name, or whose size and lines would not fit into the memory
// this process has left: the size alone at once, then the lines in one pass that stops as
// soon as it is clear.
void RefuseWhatCannotBeLoaded(QFile& file, const QString& path, const TMemoryLimits& limits) {
    const qint64 size = file.size();
    const std::uint64_t headroom = MemoryHeadroom(limits);
    const auto fits = [&](qint64 lines) {
        return static_cast<std::uint64_t>(size) * kByteCost +
                   static_cast<std::uint64_t>(lines) * kLineCost <=
               headroom;
    };
    if (!fits(0)) {
        throw TFileTooLargeError(path, size);
    }
    QByteArray piece(kPiece, Qt::Uninitialized);
    std::optional<TLineCensus> census;
    while (true) {
        errno = 0;
        const qint64 read = file.read(piece.data(), kPiece);
        if (read < 0) {
            ThrowReadError(path, file);
        }
        if (read == 0) {
            break;
        }
        QByteArrayView bytes(piece.constData(), read);
        if (!census) {
            const TTextMark mark = MarkOf(bytes);
            census.emplace(mark);
            bytes = bytes.sliced(MarkSize(mark));
        }
        census->Add(bytes);
        if (census->Lines() > kMaxLines || census->LongestLine() > TCompoundRecords::kMaxLength ||
            !fits(census->Lines())) {
            throw TFileTooLargeError(path, size);
        }
    }
    if (!file.seek(0)) {
        ThrowReadError(path, file);
    }
}

// Reads the file whole; UTF-8 in pieces that end behind an ASCII byte, one that no
// multi-byte sequence holds, so that the file's bytes are never held beside all of its
// text, not even for a line without end. Each piece decodes as it would within the whole,
// and each byte is looked at once. A file without a mark that turns out not to be UTF-8 is read
// again whole (DecodeCompoundText).
QString ReadCompoundText(QFile& file, const QString& path, const TLocaleCodec& codec,
                         TFingerprintBuilder& fingerprint) {
    const auto read = [&](qint64 size) {
        errno = 0;
        QByteArray bytes = size > 0 ? file.read(size) : file.readAll();
        if (file.error() != QFileDevice::NoError) {
            ThrowReadError(path, file);
        }
        fingerprint.Add(bytes);
        return bytes;
    };
    QByteArray bytes = read(kPiece);
    const TTextMark mark = MarkOf(bytes);
    const bool marked = mark == TTextMark::Utf8;
    if (!marked && (mark != TTextMark::None || !codec.IsUtf8())) {
        bytes += read(0); // the rest
        return DecodeCompoundText(bytes, codec);
    }
    QString text;
    text.reserve(static_cast<qsizetype>(file.size())); // UTF-8 never has fewer bytes than units
    platform::AdviseHugePages(text.constData(), static_cast<std::size_t>(text.capacity()) * 2);
    qsizetype start = MarkSize(mark);
    // The bytes before this hold no ASCII byte behind `start`: only what came since is searched.
    qsizetype searched = start;
    while (true) {
        const bool last = file.atEnd();
        qsizetype end = bytes.size();
        if (!last) {
            end = start;
            for (qsizetype i = bytes.size(); i > searched; --i) {
                if (static_cast<unsigned char>(bytes[i - 1]) < 0x80) {
                    end = i;
                    break;
                }
            }
        }
        if (end > start || last) {
            const QByteArrayView piece = QByteArrayView(bytes).sliced(start, end - start);
            if (marked) {
                text += DecodeMarkedUtf8(piece);
            } else if (const auto decoded = codec.DecodeUtf8Piece(piece)) {
                text += *decoded;
            } else {
                text = QString();
                bytes = QByteArray();
                fingerprint.Reset();
                if (!file.seek(0)) {
                    ThrowReadError(path, file);
                }
                return DecodeCompoundText(read(0), codec);
            }
            bytes.remove(0, end);
            start = 0;
        }
        if (last) {
            return text;
        }
        searched = bytes.size();
        bytes += read(kPiece);
    }
}

} // namespace

void LoadCompoundFile(const QString& path, TCompoundTable& table, const TLocaleCodec& codec,
                      std::optional<TFileFingerprint>* fingerprint,
                      const std::optional<TMemoryLimits>& limits) {
    const TFileEntry entry = LookUpFile(path);
    if (!entry.refusal.isEmpty()) {
        throw TFileOpenError(path, entry.refusal);
    }
    if (!entry.exists) {
        table.AssignRecords(TCompoundRecords());
        if (fingerprint) {
            fingerprint->reset();
        }
        return;
    }
    QString refusal;
    const int handle = OpenForReading(entry, refusal);
    if (handle < 0) {
        throw TFileOpenError(path, refusal);
    }
    QFile file;
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        platform::Close(handle);
        throw TFileOpenError(path, file.errorString());
    }
    try {
        RefuseWhatCannotBeLoaded(file, path, limits ? *limits : CurrentMemoryLimits());
        TFingerprintBuilder read;
        QString text = ReadCompoundText(file, path, codec, read);
        file.close();
        table.AssignRecords(ParseCompoundText(std::move(text), table.Comparison()));
        if (fingerprint) {
            *fingerprint = read.Result();
        }
    } catch (const std::bad_alloc&) {
        // Whatever was built is gone again; the table is as it was.
        throw TFileOpenError(path, SystemErrorDescription(ENOMEM));
    }
}

void SaveCompoundFile(const QString& path, const TCompoundTable& table, const TLocaleCodec& codec,
                      const TFileWriteCalls& calls) {
    TCompoundFileBytes bytes(table.Records(), table.Comparison(), codec);
    const TFileEntry entry = LookUpFile(path);
    if (!entry.refusal.isEmpty()) {
        throw TFileCreateError(path, entry.refusal);
    }
    WriteFileWhole(entry, bytes, path, calls);
}

} // namespace brelvix
