// Paints the alert list's rows in the two theme stripe colours before the usual cell drawing.
#pragma once

#include <QStyledItemDelegate>

class StripedRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The theme brush of a row: 56 for even rows, 57 for odd ones.
    static int brushOfRow(int row) { return row % 2 == 0 ? 56 : 57; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
