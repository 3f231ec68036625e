#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace brelvix {

// The 8-bit or multi-byte character set of the user's locale, which the compound file is
// written in. The plain C locale's ASCII cannot hold a single byte above 0x7F, so there the
// code set is UTF-8, as Qt takes it for its own 8-bit texts.
class TLocaleCodec {
public:
    TLocaleCodec();
    explicit TLocaleCodec(QByteArray codeSet);

    const QByteArray& CodeSet() const { return codeSet_; }
    bool IsUtf8() const { return isUtf8_; }

    // Every byte sequence decodes; one the code set does not know becomes U+FFFD.
    QString Decode(QByteArrayView bytes) const;
    // nullopt when a character has no place in the code set.
    std::optional<QByteArray> Encode(QStringView text) const;

private:
    QByteArray codeSet_;
    bool isUtf8_;
};

} // namespace brelvix
