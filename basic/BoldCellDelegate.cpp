/*
 * Sets the font bold after the base class has filled the style.
 */
#include "BoldCellDelegate.h"

namespace basic {

void BoldCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->font.setBold(true);
}

} // namespace basic
