#pragma once
// A titled group of radio buttons with one chosen item, laid out in columns. `itemIndex` is the kept
// property (-1: none chosen); `itemClicked` comes only from the user, never from setItemIndex().

#include <QGroupBox>
#include <QStringList>
#include <QVector>

class QButtonGroup;
class QRadioButton;

namespace pos {

class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
public:
    RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);
    int count() const { return int(buttons_.size()); }
    QRadioButton* button(int index) const { return buttons_.value(index); }

signals:
    void itemIndexChanged(int index);
    void itemClicked(int index);

private:
    QButtonGroup* group_;
    QVector<QRadioButton*> buttons_;
};

} // namespace pos
