// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CompoundListModel.h"

namespace brelvix {

// Presents the table as Qt list rows without keeping a copy: names are read from the table on
// request, and the table's listener calls drive the model's begin and end notifications.
TCompoundListModel::TCompoundListModel(TCompoundTable& table, QObject* parent)
    : QAbstractListModel(parent), table_(table) {
    table_.AddListener(this);
}

TCompoundListModel::~TCompoundListModel() {
    table_.RemoveListener(this);
}

void TCompoundListModel::Refresh() {
    beginResetModel();
    endResetModel();
}

int TCompoundListModel::rowCount(const QModelIndex& parent) const {
    // Entries have no children, so only the invalid root index reports rows.
    return parent.isValid() ? 0 : table_.Count();
}

QVariant TCompoundListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= table_.Count() ||
        (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return table_.NameAt(index.row()).toString();
}

} // namespace brelvix
