// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/ByteSource.h"
#include "compounds/CompoundRecords.h"
#include "compounds/LocaleCodec.h"
#include "compounds/TextComparison.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <optional>
#include <vector>

namespace brelvix {

// The text of a compound file: its encodings, its lines and its entries. Pure rules on bytes
// and texts; CompoundFile.h reads and writes the file itself.

// The byte-order mark a compound file begins with.
enum class TTextMark { None, Utf8, Utf16LittleEndian, Utf16BigEndian };
TTextMark MarkOf(QByteArrayView bytes);
// How many bytes the mark takes.
qsizetype MarkSize(TTextMark mark);

// UTF-8 bytes behind a mark, decoded whole: a further mark is text, and a character that is
// cut off at the end is an error like any other invalid sequence. Throws TEncodingError.
QString DecodeMarkedUtf8(QByteArrayView bytes);

// The text of a compound file: by its byte-order mark UTF-8, UTF-16 LE or BE, else the
// locale's code set. Throws TEncodingError when the text does not fit its mark. Where the code
// set is UTF-8, a file without a mark that is not UTF-8 is an old Windows program's, read as
// Windows-1252, only when it holds no UTF-8 character of more than one byte at all; one that
// mixes the two throws TEncodingError with the line of its first byte that is not UTF-8.
QString DecodeCompoundText(QByteArrayView bytes, const TLocaleCodec& codec);

// The line, counted from 1, that starts at this offset of a compound file's text; CR LF, a
// lone CR and a lone LF each end a line.
long LineNumberAt(QStringView text, qsizetype offset);
// Bytes without a mark where the code set is UTF-8, by the rule above.
QString DecodeUnmarkedUtf8(QByteArrayView bytes);

// Where the first byte that belongs to no UTF-8 character stands (-1: none), and whether a
// UTF-8 character of more than one byte stands anywhere.
struct TUtf8Scan {
    qsizetype firstInvalid = -1;
    bool multiByte = false;
};
TUtf8Scan ScanUtf8(QByteArrayView bytes);

// The lines of a file counted piece by piece as the load splits them (CR LF, a lone CR or a
// lone LF ends one; a line break at the very end adds none), and the longest, in the units of
// its encoding: bytes, or 16-bit units for UTF-16. Each unit is looked at once.
class TLineCensus {
public:
    explicit TLineCensus(TTextMark mark);
    // The next bytes of the file, its mark left out; a UTF-16 file's pieces hold whole units
    // but the last.
    void Add(QByteArrayView bytes);
    // The lines so far, the one still open included.
    qint64 Lines() const { return lines_ + (current_ > 0 ? 1 : 0); }
    qint64 LongestLine() const { return std::max(longest_, current_); }

private:
    template <typename Unit> void Count(Unit unit);

    TTextMark mark_;
    qint64 lines_ = 0;
    qint64 longest_ = 0;
    qint64 current_ = 0;
    bool afterCr_ = false;
    int pendingByte_ = -1; // the first byte of a UTF-16 unit cut by a piece's end
};

// The entries of a compound file's text, its lines ended by CR LF, a lone CR or a lone LF,
// in the order of their sorted lines, the two DNA entries added where missing;
// TCompoundTable::AssignRecords brings them into name order. The names are left in that text.
// Throws TWeightLineError for a rejected weight.
TCompoundRecords ParseCompoundText(QString text, const TTextComparison& comparison);

// The bytes a table is saved as: lines sorted as whole lines, each ended by CR LF, in the
// locale's code set (a BOM when that is UTF-8); as UTF-8 with its BOM when a name does not
// fit the code set; nothing at all for an empty table. Among lines that compare equal, the
// table's order.
//
// The order is found once, when this is made; then the bytes are given piece by piece. A
// line that is written exactly as it was loaded keeps its place among the loaded lines,
// which the load sorted: only lines that came in or changed since are compared, each
// with a binary search. The records and the comparison must outlive this.
class TCompoundFileBytes : public TByteSource {
public:
    TCompoundFileBytes(const TCompoundRecords& records, const TTextComparison& comparison,
                       const TLocaleCodec& codec);
    QByteArrayView Next() override;
    void Rewind() override;

private:
    struct TOtherLine {
        qsizetype offset;
        qsizetype length;
        qint32 position; // in the table
    };
    QStringView Line(qint32 entry) const;
    void Order(const TTextComparison& comparison);

    const TCompoundRecords& records_;
    bool utf8_;
    // The lines not written as loaded, each with its weight written out.
    QString otherText_;
    std::vector<TOtherLine> others_;
    // The file's lines in order: a table position for a line as loaded, -1 - i for others_[i].
    std::vector<qint32> order_;
    // Where Next goes on, and the piece it gave.
    std::size_t next_ = 0;
    QByteArray piece_;
    // The whole file, for a code set other than UTF-8: its bytes decide whether the names fit.
    std::optional<QByteArray> whole_;
    bool wholeGiven_ = false;
};

QByteArray EncodeCompoundFile(const TCompoundRecords& records, const TTextComparison& comparison,
                              const TLocaleCodec& codec);

} // namespace brelvix
