// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CompoundFile.h"

#include "compounds/CompoundText.h"
#include "compounds/FileAccess.h"
#include "compounds/FileErrors.h"
#include "compounds/HugePages.h"
#include "compounds/WholeFileWrite.h"

#include <QFile>
#include <cerrno>
#include <unistd.h>

namespace brelvix {

namespace {

// Reads the file whole; UTF-8 in pieces that end behind a line feed, a byte that no
// multi-byte sequence holds, so that the file's bytes are never held beside all of its
// text. Each piece decodes as it would within the whole. A file without a mark that turns
// out not to be UTF-8 is read again whole, in the code set's fallback.
QString ReadCompoundText(QFile& file, const QString& path, const TLocaleCodec& codec,
                         TFingerprintBuilder& fingerprint) {
    constexpr qint64 kPiece = 1 << 20;
    const auto read = [&](qint64 size) {
        errno = 0;
        QByteArray bytes = size > 0 ? file.read(size) : file.readAll();
        if (file.error() != QFileDevice::NoError) {
            throw TFileOpenError(path, SystemErrorDescription(errno, file.errorString()));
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
    AdviseHugePages(text.constData(), static_cast<std::size_t>(text.capacity()) * 2);
    qsizetype start = MarkSize(mark);
    while (true) {
        const bool last = file.atEnd();
        const qsizetype end = last ? bytes.size() : bytes.lastIndexOf('\n') + 1;
        if (end > start || last) {
            const QByteArrayView piece = QByteArrayView(bytes).sliced(start, end - start);
            if (marked) {
                text += DecodeMarkedUtf8(piece);
            } else if (const auto decoded = codec.DecodeUtf8Piece(piece)) {
                text += *decoded;
            } else {
                text.clear();
                bytes.clear();
                fingerprint.Reset();
                if (!file.seek(0)) {
                    throw TFileOpenError(path, SystemErrorDescription(errno, file.errorString()));
                }
                return codec.Decode(read(0));
            }
            bytes.remove(0, end);
            start = 0;
        }
        if (last) {
            return text;
        }
        bytes += read(kPiece);
    }
}

} // namespace

void LoadCompoundFile(const QString& path, TCompoundTable& table, const TLocaleCodec& codec,
                      std::optional<TFileFingerprint>* fingerprint) {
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
        ::close(handle);
        throw TFileOpenError(path, file.errorString());
    }
    TFingerprintBuilder read;
    QString text = ReadCompoundText(file, path, codec, read);
    file.close();
    table.AssignRecords(ParseCompoundText(std::move(text), table.Comparison()));
    if (fingerprint) {
        *fingerprint = read.Result();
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
