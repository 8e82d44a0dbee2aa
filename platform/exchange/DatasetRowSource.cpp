/*
 * Walks a dataset by row index and hands out its values as export rows. The constructor settles
 * the columns once and fills fields_ and columns_ in the same order, so one index serves both. The
 * dataset is held by reference and must outlive this object; value() may be called once next() has
 * returned true.
 */
#include "exchange/DatasetRowSource.h"

#include <QDateTime>

namespace exchange {

namespace {

ValueKind kindOfValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UInt: case QMetaType::ULongLong:
        return ValueKind::Integer;
    case QMetaType::Double: case QMetaType::Float: return ValueKind::Decimal;
    case QMetaType::QDate: return ValueKind::Date;
    case QMetaType::QTime: return ValueKind::Time;
    case QMetaType::QDateTime: return ValueKind::DateTime;
    case QMetaType::QByteArray: return ValueKind::Blob;
    default: return ValueKind::Text;
    }
}

} // namespace

DatasetRowSource::DatasetRowSource(const data::Dataset& dataset, const std::vector<Column>& declared)
    : dataset_(dataset), fields_(dataset.fieldNames())
{
    for (const QString& name : fields_) {
        Column c;
        c.name = name;
        c.caption = name;
        bool known = false;
        for (const Column& d : declared)
            if (d.name.compare(name, Qt::CaseInsensitive) == 0) {
                // The declared column may spell the name differently; value() is unaffected,
                // because it looks up the dataset's own name in fields_.
                c = d;
                known = true;
                break;
            }
        if (!known) {
            // A computed field of the dataset: its kind from its first value.
            c.computed = true;
            for (int r = 0; r < dataset.recordCount(); ++r) {
                const QVariant v = dataset.valueAt(r, name);
                // A null tells nothing about the type, so the scan goes on; if all values are
                // null, the kind stays at Column's default.
                if (!v.isNull()) {
                    c.kind = kindOfValue(v);
                    break;
                }
            }
        }
        columns_.push_back(c);
    }
}

QVariant DatasetRowSource::value(int column) const
{
    return dataset_.valueAt(row_, fields_[column]);
}

} // namespace exchange
