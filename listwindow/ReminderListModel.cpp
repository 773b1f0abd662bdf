// The reminder list's table model: texts, pictures, stripes and the row order.
#include "listwindow/ReminderListModel.h"

#include "common/GlobalsTheme.h"
#include "common/Pictures.h"

#include <QBrush>
#include <QHash>
#include <QPixmap>

using ReminderListRows::ListRow;
using ReminderListRows::RowPicture;

ReminderListModel::ReminderListModel(QObject* parent) : QAbstractTableModel(parent) {}

void ReminderListModel::setRows(std::vector<ListRow> rows) {
    // Sorting happens before beginResetModel, so a view only ever sees the rows already in the
    // current direction.
    ReminderListRows::sortRows(rows, m_order);
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// A valid parent gets zero rows, which keeps the model a flat table.
int ReminderListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

int ReminderListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ReminderListModel::data(const QModelIndex& index, int role) const {
    // An index past the rows, left over from a view between resets, gets an empty value and never
    // reads out of range.
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const ListRow& r = m_rows[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColReminder:
            return r.what;
        case ColDue:
            return r.due;
        case ColType:
            // Columns 2 to 4 carry numbers as text.
            return QString::number(r.kind);
        case ColSecs:
            return QString::number(r.secs);
        case ColId:
            return QString::number(r.id);
        default:
            return {};
        }
    case Qt::DecorationRole:
        // Only the Reminder column gets a picture.
        if (index.column() != ColReminder)
            return {};
        switch (r.picture) {
        case RowPicture::Snoozing:
            return smilie_sleeping_16();
        case RowPicture::Past:
            return close_16();
        case RowPicture::Clock:
            return clock_16();
        }
        // Reached only for a RowPicture value outside the three cases.
        return {};
    case Qt::BackgroundRole:
        // Stripes across whole rows: even rows brush 56, odd rows brush 57.
        return QBrush(Globals::GetThemeColor(index.row() % 2 == 0 ? 56 : 57));
    default:
        return {};
    }
}

QVariant ReminderListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and roles other than display are left to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ColReminder:
        return QStringLiteral("Reminder");
    case ColDue:
        return QStringLiteral("Due");
    case ColType:
        return QStringLiteral("Type");
    case ColSecs:
        return QStringLiteral("Secs");
    case ColId:
        return QStringLiteral("ID");
    default:
        return {};
    }
}

// The column is ignored, and the stored order makes the next setRows sort the same way.
void ReminderListModel::sort(int /*column*/, Qt::SortOrder order) {
    m_order = order;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Remember each row's old position by its ID, which is unique within the list.
    const QModelIndexList before = persistentIndexList();
    std::vector<qint64> ids;
    ids.reserve(std::size_t(before.size()));
    for (const QModelIndex& i : before)
        ids.push_back(idAt(i.row()));
    ReminderListRows::sortRows(m_rows, order);
    QHash<qint64, int> newRows;
    // The lookup from ID to new row is only built when some persistent index exists to be moved.
    if (!before.isEmpty()) {
        newRows.reserve(count());
        for (int i = 0; i < count(); ++i)
            newRows.insert(m_rows[std::size_t(i)].id, i);
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype k = 0; k < before.size(); ++k) {
        // An ID not found in the sorted rows gives an invalid index rather than a wrong row.
        const int newRow = newRows.value(ids[std::size_t(k)], -1);
        after << (newRow < 0 ? QModelIndex() : index(newRow, before[k].column()));
    }
    // before and after match position for position, so each persistent index keeps its column and
    // follows its own reminder.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

qint64 ReminderListModel::idAt(int i) const {
    return i >= 0 && i < count() ? m_rows[std::size_t(i)].id : -1;
}

// A linear scan that returns the first row with that ID.
int ReminderListModel::rowOfId(qint64 id) const {
    for (int i = 0; i < count(); ++i) {
        if (m_rows[std::size_t(i)].id == id)
            return i;
    }
    return -1;
}
