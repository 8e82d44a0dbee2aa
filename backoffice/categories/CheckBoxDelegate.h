#pragma once
// A grid column drawn as a check box, checked as `checked` says for the row; a click on the cell runs
// `clicked` for the row, after the grid has moved to it.

#include <QStyledItemDelegate>

#include <functional>

namespace backoffice {

class CheckBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CheckBoxDelegate(std::function<bool(int row)> checked, std::function<void(int row)> clicked, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }

private:
    std::function<bool(int row)> checked_;
    std::function<void(int row)> clicked_;
};

} // namespace backoffice
