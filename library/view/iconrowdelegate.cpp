/*
 * Measures a cell twice, as it is and with a picture, and keeps the larger height; the width stays
 * the cell's own.
 */
#include "library/view/iconrowdelegate.h"

#include <QApplication>
#include <QStyle>

namespace library::view {

QSize IconRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem withPicture = option;
    initStyleOption(&withPicture, index);
    // This flag alone makes the style reserve room for a decoration, so no icon is needed.
    withPicture.features |= QStyleOptionViewItem::HasDecoration;
    const QWidget *widget = option.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    const QSize pictured = style->sizeFromContents(QStyle::CT_ItemViewItem, &withPicture, QSize(), widget);
    size.setHeight(qMax(size.height(), pictured.height()));
    return size;
}

} // namespace library::view
