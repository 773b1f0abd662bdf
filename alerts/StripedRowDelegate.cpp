// Row stripes of the alert list; the selection highlight is still drawn on top.
#include "alerts/StripedRowDelegate.h"

#include "common/GlobalsTheme.h"

#include <QPainter>

void StripedRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    painter->fillRect(option.rect, Globals::GetThemeColor(brushOfRow(index.row())));
    QStyledItemDelegate::paint(painter, option, index);
}
