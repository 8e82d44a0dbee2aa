#pragma once
// Draws a grid column's cells in bold (the sale price of the article grid); editing stays as it is.

#include <QStyledItemDelegate>

namespace basic {

class BoldCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace basic
