#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace brelvix {

// Compounds whose names are views into one shared text, in the order of the records.
struct TCompoundRecords {
    struct TRecord {
        qsizetype offset = 0;
        qsizetype length = 0;
        double mw = 0;
    };

    QString text;
    std::vector<TRecord> records;

    std::size_t Count() const { return records.size(); }
    QStringView Name(std::size_t i) const {
        return QStringView(text).sliced(records[i].offset, records[i].length);
    }
    // Appends the name to the text; the caller places the record.
    TRecord Store(QStringView name, double mw) {
        const TRecord record{text.size(), name.size(), mw};
        text += name;
        return record;
    }
};

} // namespace brelvix
