/*
 * Turns the bytes of a compound file into the entries of a TCompoundTable and back. A load decodes
 * the bytes, cuts the text into lines, adds the two nucleic acid lines if they are absent, sorts
 * and then parses each line into a name and a weight. A save runs the other way: entries become
 * tab-separated lines, sorted, joined with CR LF and encoded in the locale's code set or in UTF-8
 * with a mark. Both directions order whole lines with the table's own comparison. Failures leave
 * as exceptions that carry the path or describe the bad text.
 */
#include "compounds/CompoundFile.h"

#include "compounds/FileErrors.h"
#include "compounds/StableOrder.h"
#include "compounds/TextView.h"
#include "conversion/NumberText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace brelvix {

namespace {

// Compared as whole lines, tab and weight included, so a line with this name and another weight
// does not count as this one.
const QString kDoubleStrandedLine = QStringLiteral("DNA (double-stranded)\t0");
const QString kSingleStrandedLine = QStringLiteral("DNA (single-stranded)\t0");
// Characters kept after a decimal comma; the rest of the weight text is dropped before it is
// parsed.
constexpr qsizetype kCommaTailLimit = 100;

bool StartsWith(QByteArrayView bytes, QByteArrayView mark) {
    return bytes.size() >= mark.size() && bytes.first(mark.size()) == mark;
}

// Example: after a little-endian mark the bytes 41 00 give (0x00 << 8) | 0x41, the letter A. An
// odd number of bytes cannot be whole units and throws.
QString DecodeUtf16(QByteArrayView bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) {
        throw TEncodingError();
    }
    // Unit by unit, so that whatever the file holds (lone surrogates too) is kept as it is.
    QString text(bytes.size() / 2, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        // Where char is signed, a byte above 0x7F would otherwise widen to a negative number and
        // spoil the other half of the unit.
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        *out++ = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return text;
}

// The first tab ends the name; a line without one is all name, with weight 0. Only the first comma
// of the weight becomes a point: "1,5" is parsed as "1.5", while "1,2,3" becomes "1.2,3". A weight
// that ParseStrictNumber refuses, an empty one included, throws and so ends the whole load.
TCompound ParseLine(QStringView line) {
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab < 0) {
        return {line.toString(), 0};
    }
    TCompound compound{line.left(tab).toString(), 0};
    QStringView weight = line.mid(tab + 1);
    // Holds the characters that weight views after a comma was replaced, so it must live until the
    // number is parsed.
    QString rebuilt;
    if (const qsizetype comma = weight.indexOf(QLatin1Char(',')); comma >= 0) {
        rebuilt = weight.left(comma).toString();
        rebuilt += QLatin1Char('.');
        rebuilt += weight.mid(comma + 1).left(kCommaTailLimit);
        weight = rebuilt;
    }
    compound.mw = ParseStrictNumber(ToU16View(weight));
    return compound;
}

// The error number of a save that QSaveFile refuses before any system call of its own (a
// folder in the file's place, a write-protected file); 0 when it may go ahead.
int RefusedSaveTarget(const QString& path) {
    const QFileInfo target(path);
    if (target.isDir()) {
        return EISDIR;
    }
    // A file that does not exist yet is no reason to refuse; the save will create it.
    if (target.exists() && ::access(QFile::encodeName(path).constData(), W_OK) != 0) {
        return errno;
    }
    return 0;
}

} // namespace

// A mark at the start decides the encoding; only unmarked bytes go to the locale's codec. Marked
// text that is malformed UTF-8 or has half a UTF-16 unit throws TEncodingError.
QString DecodeCompoundText(QByteArrayView bytes, const TLocaleCodec& codec) {
    if (StartsWith(bytes, "\xEF\xBB\xBF")) {
        // A second mark after the first is text, not a mark.
        // Stateless: a character cut off at the end is an error, not state kept for more.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                         QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(bytes.sliced(3));
        if (decoder.hasError()) {
            throw TEncodingError();
        }
        return text;
    }
    if (StartsWith(bytes, "\xFF\xFE")) {
        return DecodeUtf16(bytes.sliced(2), false);
    }
    if (StartsWith(bytes, "\xFE\xFF")) {
        return DecodeUtf16(bytes.sliced(2), true);
    }
    return codec.Decode(bytes);
}

// The lines are views into text, which must outlive them. CR, LF and CR LF each end a line:
// "a\r\n\nb" gives "a", "" and "b".
std::vector<QStringView> SplitLines(QStringView text) {
    std::vector<QStringView> lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.push_back(text.sliced(start, i - start));
            // Steps over the LF of a pair, which would otherwise count as an empty line of its
            // own.
            if (c == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n')) {
                ++i;
            }
            start = i + 1;
        }
    }
    // A break at the very end opens no further line, so "a\r\n" is one line and an empty text has
    // none.
    if (start < size) {
        lines.push_back(text.sliced(start));
    }
    return lines;
}

// Taken by value so that the caller can move the bytes in and they can be freed early. An empty
// file still yields the two nucleic acid entries.
std::vector<TCompound> ParseCompoundFile(QByteArray bytes, const TTextComparison& comparison,
                                         const TLocaleCodec& codec) {
    const QString text = DecodeCompoundText(bytes, codec);
    bytes = QByteArray(); // the text is all that is needed from here on
    std::vector<QStringView> lines = SplitLines(text);
    for (const QString* nucleicAcidLine : {&kDoubleStrandedLine, &kSingleStrandedLine}) {
        const bool present = std::any_of(lines.begin(), lines.end(), [&](QStringView line) {
            return comparison.Equal(line, *nucleicAcidLine);
        });
        if (!present) {
            lines.push_back(*nucleicAcidLine);
        }
    }
    // Sorts by the whole line, weight text included. The table later sorts stably by name alone,
    // so entries with equal names keep the order set here.
    StableSortIfNeeded(lines.begin(), lines.end(),
                       [&](QStringView a, QStringView b) { return comparison.Less(a, b); });
    std::vector<TCompound> entries;
    entries.reserve(lines.size());
    // ParseLine copies the names, so the entries no longer depend on text when it goes out of
    // scope.
    for (const QStringView line : lines) {
        entries.push_back(ParseLine(line));
    }
    return entries;
}

// No entries give no bytes at all, not even a mark.
QByteArray EncodeCompoundFile(const std::vector<TCompound>& entries,
                              const TTextComparison& comparison, const TLocaleCodec& codec) {
    if (entries.empty()) {
        return {};
    }
    std::vector<QString> lines;
    lines.reserve(entries.size());
    for (const TCompound& compound : entries) {
        lines.push_back(compound.name + QLatin1Char('\t') +
                        ToQString(FormatGeneralNumber(compound.mw)));
    }
    StableSortIfNeeded(lines.begin(), lines.end(),
                       [&](const QString& a, const QString& b) { return comparison.Less(a, b); });
    QString text;
    qsizetype length = 0;
    for (const QString& line : lines) {
        // Two more for the CR LF, so that the text is allocated once.
        length += line.size() + 2;
    }
    text.reserve(length);
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    if (!codec.IsUtf8()) {
        if (auto bytes = codec.Encode(text)) {
            return *bytes;
        }
        // A name the code set cannot hold would be lost; UTF-8 with its mark keeps it.
    }
    // The mark is what lets DecodeCompoundText recognise UTF-8 on the next load, whatever the
    // locale is then.
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

// A path that is no regular file empties the table, without the nucleic acid entries. When reading
// or parsing throws, the table keeps what it held, because it is assigned last.
void LoadCompoundFile(const QString& path, TCompoundTable& table, const TLocaleCodec& codec) {
    if (!QFileInfo(path).isFile()) {
        table.Assign({});
        return;
    }
    QFile file(path);
    // Cleared so that a number left by some earlier call is not reported as the cause of this
    // failure.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        throw TFileOpenError(path, SystemErrorDescription(errno, file.errorString()));
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw TFileOpenError(path, SystemErrorDescription(errno, file.errorString()));
    }
    file.close();
    std::vector<TCompound> entries = ParseCompoundFile(std::move(bytes), table.Comparison(), codec);
    table.Assign(std::move(entries));
}

void SaveCompoundFile(const QString& path, const TCompoundTable& table, const TLocaleCodec& codec) {
    // Encoded before the target is touched, so a failure here leaves the old file alone.
    const QByteArray bytes = EncodeCompoundFile(table.Entries(), table.Comparison(), codec);
    if (const int refused = RefusedSaveTarget(path)) {
        throw TFileCreateError(path, SystemErrorDescription(refused));
    }
    QSaveFile file(path);
    // In a folder the user cannot write, a writable file is written in place, as the
    // platform's own save would; everywhere else the old file is replaced whole.
    file.setDirectWriteFallback(true);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        throw TFileCreateError(path, SystemErrorDescription(errno, file.errorString()));
    }
    errno = 0;
    // A short write must not reach commit(), which puts the new content in the old file's place.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        // Taken before cancelWriting(), whose own calls could change the error.
        const QString reason = SystemErrorDescription(errno, file.errorString());
        file.cancelWriting();
        throw TFileCreateError(path, reason);
    }
}

} // namespace brelvix
