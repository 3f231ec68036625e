// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "platform/CodeSetConversion.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>

namespace brelvix::platform {

namespace {

// One iconv conversion descriptor, closed on every way out.
class TIconv {
public:
    TIconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~TIconv() {
        if (IsOpen()) {
            iconv_close(handle_);
        }
    }
    // A copy would close the same descriptor twice.
    TIconv(const TIconv&) = delete;
    TIconv& operator=(const TIconv&) = delete;
    // iconv_open reports failure as (iconv_t)-1, not as null, so a test against null would take a
    // failed open for a good one.
    bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t Handle() const { return handle_; }

private:
    iconv_t handle_;
};

// Doubles the UTF-16 output buffer of a conversion and moves its pointers along.
void GrowOutput(QString& text, char*& outStart, char*& out, std::size_t& outLeft) {
    // Counted in UTF-16 units before the resize, which may move the buffer and leave both old
    // pointers dangling. With 4 units full, the text grows to 8 and outLeft becomes (8 - 4) × 2 =
    // 8 bytes.
    const qsizetype written = (out - outStart) / 2;
    text.resize(text.size() * 2);
    outStart = reinterpret_cast<char*>(text.data());
    out = outStart + written * 2;
    outLeft = static_cast<std::size_t>(text.size() - written) * 2;
}

} // namespace

QByteArray LocaleCodeSetName() {
    return QByteArray(nl_langinfo(CODESET));
}

std::optional<QString> DecodeCodeSet(const QByteArray& codeSet, QByteArrayView bytes) {
    // Naming the byte order keeps iconv from putting a byte order mark before the text.
    TIconv converter("UTF-16LE", codeSet.constData());
    if (!converter.IsOpen()) {
        return std::nullopt;
    }
    // One unit per byte is enough for single-byte sets and UTF-8; where it is not, the loop grows
    // the text.
    QString text(bytes.size() + 1, Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = static_cast<std::size_t>(bytes.size());
    char* outStart = reinterpret_cast<char*>(text.data());
    char* out = outStart;
    std::size_t outLeft = static_cast<std::size_t>(text.size()) * 2;
    while (inLeft > 0) {
        // On failure iconv has already moved the pointers past what it converted, so the loop goes
        // on from the byte that stopped it. In UTF-8, "a", 0xFF, "b" gives "a", U+FFFD, "b".
        if (iconv(converter.Handle(), &in, &inLeft, &out, &outLeft) !=
            static_cast<std::size_t>(-1)) {
            break;
        }
        // Only the room ran out, so no input is skipped and the same place is tried again.
        if (errno == E2BIG) {
            GrowOutput(text, outStart, out, outLeft);
            continue;
        }
        // An unknown or cut-off sequence: one replacement character, one byte further.
        if (outLeft < 2) {
            GrowOutput(text, outStart, out, outLeft);
        }
        const char16_t replacement = 0xFFFD;
        std::memcpy(out, &replacement, 2);
        out += 2;
        outLeft -= 2;
        ++in;
        --inLeft;
    }
    // Cuts off the part of the uninitialized buffer that was never written.
    text.resize((out - outStart) / 2);
    return text;
}

std::optional<QByteArray> EncodeCodeSet(const QByteArray& codeSet, QStringView text) {
    TIconv converter(codeSet.constData(), "UTF-16LE");
    if (!converter.IsOpen()) {
        return std::nullopt;
    }
    // No code set takes more than four bytes for one UTF-16 unit.
    QByteArray bytes(text.size() * 4 + 16, Qt::Uninitialized);
    // iconv's signature asks for a non-const pointer, but it only reads the input.
    char* in = reinterpret_cast<char*>(const_cast<char16_t*>(text.utf16()));
    std::size_t inLeft = static_cast<std::size_t>(text.size()) * 2;
    char* out = bytes.data();
    std::size_t outLeft = static_cast<std::size_t>(bytes.size());
    // The second call, without input, writes the bytes that bring a code set with shift states
    // back to its initial state. Left out, such text could end in a shifted state.
    if (iconv(converter.Handle(), &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) ||
        iconv(converter.Handle(), nullptr, nullptr, &out, &outLeft) ==
            static_cast<std::size_t>(-1)) {
        return std::nullopt;
    }
    bytes.resize(out - bytes.data());
    return bytes;
}

} // namespace brelvix::platform
