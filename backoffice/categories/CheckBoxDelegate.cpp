/*
 * Draws a grid cell as a centred check box and reports clicks on it. The delegate holds no state
 * of its own: paint asks checked_ for the row each time, and editorEvent hands the row to
 * clicked_, which has to change the data behind it.
 */
#include "CheckBoxDelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace backoffice {

CheckBoxDelegate::CheckBoxDelegate(std::function<bool(int row)> checked, std::function<void(int row)> clicked,
                                   QObject* parent)
    : QStyledItemDelegate(parent)
    , checked_(std::move(checked))
    , clicked_(std::move(clicked))
{
}

void CheckBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    // The text is dropped so that the panel paints only background and selection, with no value
    // showing behind the box.
    cell.text.clear();
    QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, cell.widget);
    QStyleOptionViewItem box(option);
    const int side = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget);
    // Half the side is taken off the centre: with centre x 50 and side 16 the box starts at 42.
    box.rect = QRect(option.rect.center().x() - side / 2, option.rect.center().y() - side / 2, side, side);
    box.state = (box.state & ~QStyle::State_HasFocus)
        | (checked_(index.row()) ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, option.widget);
}

bool CheckBoxDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem&,
                                   const QModelIndex& index)
{
    // Acting on the release alone gives one call per click; other events return false and stay
    // with the view.
    if (event->type() != QEvent::MouseButtonRelease
        || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton || !index.isValid())
        return false;
    clicked_(index.row());
    return true;
}

} // namespace backoffice
