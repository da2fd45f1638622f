#pragma once

#include <QStyledItemDelegate>

namespace library::view {

// Sizes every cell as if it carried the row's picture. A list with uniform row heights takes
// the height from the columns in view; without this, scrolling sideways past the title column
// (the only one with a picture) makes the rows laid out next, after an insertion, shorter.
class IconRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace library::view
