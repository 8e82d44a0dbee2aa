#pragma once
// Which articles the label window prints and in what order: the statement of its own article dataset.
// Values are data: they reach the statement as parameters; in the LIKE conditions only "%" is a
// wildcard ("_" and the escape character match themselves).

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace backoffice {

class LabelSelection {
public:
    // Items of "&ORDENAR ARTICULOS POR", "&FILTRO" and "&FILTRO 2", in the window's order.
    static const QStringList& orderItems();
    static const QStringList& filterItems();
    static const QStringList& secondFilterItems();

    // An order item's index; the order stays as it was for an index out of range.
    void setOrder(int item);
    // Replaces the filter ("&FILTRO" item -1: the first condition stays as it was) and the second
    // condition, which holds only with an item and a non-empty value. A "FECHA" value that is not a
    // date written MM/DD/AAAA gives a message and changes nothing.
    std::optional<QString> setFilter(int item, const QString& value, int secondItem, const QString& secondValue);

    QStringList sqlLines() const;
    const QVariantMap& params() const { return params_; }

    // A LIKE pattern in which only "%" is a wildcard; used with ESCAPE '\'.
    static QString likePattern(const QString& value);

private:
    QString condition_;       // the first condition, with its parameter :V
    QVariant value_;
    QString secondCondition_; // with :V2
    QVariant secondValue_;
    QString order_;
    QVariantMap params_;
    void rebuildParams();
};

} // namespace backoffice
