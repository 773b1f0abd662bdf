// The table behind the main window's reminder list: one row per reminder, in the list's order.
#pragma once

#include "listwindow/ReminderListRows.h"

#include <QAbstractTableModel>
#include <vector>

class ReminderListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Columns 0 and 1 are shown; 2 to 4 carry the kind, the sort key and the ID.
    enum Column { ColReminder = 0, ColDue, ColType, ColSecs, ColId, ColumnCount };

    explicit ReminderListModel(QObject* parent = nullptr);

    // Replaces every row and orders them in the current direction (one model reset).
    void setRows(std::vector<ReminderListRows::ListRow> rows);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Whichever column is asked for, the rows are ordered by the list's row comparison in
    // that direction; persistent indexes (the selection) follow their rows.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    Qt::SortOrder sortOrder() const { return m_order; }

    int count() const { return int(m_rows.size()); }
    const ReminderListRows::ListRow& row(int i) const { return m_rows.at(std::size_t(i)); }
    qint64 idAt(int i) const;     // -1 outside the rows
    int rowOfId(qint64 id) const; // -1 when no row has that ID

private:
    std::vector<ReminderListRows::ListRow> m_rows;
    Qt::SortOrder m_order = Qt::AscendingOrder;
};
