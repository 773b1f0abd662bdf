// The main window's reminder list: keeps a row selected under the mouse and shares its width between the columns.
#pragma once

#include <QTreeView>

class ReminderListView : public QTreeView {
    Q_OBJECT
public:
    explicit ReminderListView(QWidget* parent = nullptr);

    // The part of the list's width that the "Reminder" column takes; the "Due" column takes the rest.
    double reminderShare() const { return m_reminderShare; }

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyShare();
    void sectionResized(int section, int oldSize, int newSize);

    double m_reminderShare = 0.55;
    bool m_applying = false;
};
