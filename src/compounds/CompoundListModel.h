// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/CompoundTable.h"

#include <QAbstractListModel>

namespace brelvix {

// The compound table as a list shows it: one row per entry, its name, in table order. It
// listens to the table, so that whoever changes the table, every view hears of each change
// as it happens and never reads the table halfway through one.
class TCompoundListModel : public QAbstractListModel, private TCompoundTableListener {
    Q_OBJECT

public:
    // The table must outlive the model.
    explicit TCompoundListModel(TCompoundTable& table, QObject* parent = nullptr);
    ~TCompoundListModel() override;

    // Tells the views to read the whole list again; the table is as it was.
    void Refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void AboutToReplaceAll() override { beginResetModel(); }
    void ReplacedAll() override { endResetModel(); }
    void AboutToInsert(int position) override { beginInsertRows({}, position, position); }
    void Inserted() override { endInsertRows(); }
    void AboutToRemove(int position) override { beginRemoveRows({}, position, position); }
    void Removed() override { endRemoveRows(); }

    TCompoundTable& table_;
};

} // namespace brelvix
