/*
 * Narrows and reorders a source's columns while its rows pass through untouched. The constructor
 * fills columns_ and map_ side by side, and value uses map_ to get from an exported position to
 * the source's: with a picture in the middle of three columns, map_ is 0, 2 and column 1 reads the
 * source's column 2.
 */
#include "exchange/FieldSelection.h"

namespace exchange {

std::vector<Column> FieldSelection::offered(const RowSource& source)
{
    std::vector<Column> out;
    for (const Column& c : source.columns())
        if (c.kind != ValueKind::Blob)
            out.push_back(c);
    return out;
}

FieldSelection::FieldSelection(RowSource& source, const std::vector<ExportField>& fields) : source_(source)
{
    const std::vector<Column>& all = source.columns();
    auto add = [&](int index, const QString& caption) {
        Column c = all[size_t(index)];
        if (!caption.isEmpty())
            c.caption = caption;
        if (c.caption.isEmpty())
            c.caption = c.name;
        columns_.push_back(c);
        map_.push_back(index);
    };
    if (fields.empty()) {
        for (int i = 0; i < int(all.size()); ++i)
            if (all[size_t(i)].kind != ValueKind::Blob)
                add(i, {});
        return;
    }
    for (const ExportField& f : fields)
        for (int i = 0; i < int(all.size()); ++i)
            if (all[size_t(i)].name.compare(f.name, Qt::CaseInsensitive) == 0 && all[size_t(i)].kind != ValueKind::Blob) {
                add(i, f.caption);
                // The first column of that name wins; a field listed twice is still exported
                // twice.
                break;
            }
}

} // namespace exchange
