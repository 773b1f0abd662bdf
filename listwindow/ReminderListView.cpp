// The reminder list's selection rule and column widths.
#include "listwindow/ReminderListView.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

ReminderListView::ReminderListView(QWidget* parent) : QTreeView(parent) {
    connect(header(), &QHeaderView::sectionResized, this, &ReminderListView::sectionResized);
}

QItemSelectionModel::SelectionFlags ReminderListView::selectionCommand(const QModelIndex& index,
                                                                       const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags command = QTreeView::selectionCommand(index, event);
    // A click on the empty space below the rows would clear the selection; the list always keeps one.
    const bool click =
        event && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease);
    if (click && !index.isValid())
        return QItemSelectionModel::NoUpdate;
    // Nor may Ctrl+click or Ctrl+Space take away the only selected row.
    if ((command & QItemSelectionModel::Toggle) && selectionModel()->isSelected(index) &&
        selectionModel()->selectedRows().size() == 1)
        return QItemSelectionModel::NoUpdate;
    return command;
}

void ReminderListView::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    applyShare();
}

void ReminderListView::applyShare() {
    const int width = viewport()->width();
    if (width <= 0)
        return;
    m_applying = true;
    header()->resizeSection(0, int(std::lround(width * m_reminderShare)));
    m_applying = false;
}

void ReminderListView::sectionResized(int section, int, int newSize) {
    // A width the user drags the "Reminder" column to is kept as its share when the window is resized.
    const int width = viewport()->width();
    if (m_applying || section != 0 || width <= 0)
        return;
    m_reminderShare = std::clamp(double(newSize) / width, 0.05, 0.95);
}
