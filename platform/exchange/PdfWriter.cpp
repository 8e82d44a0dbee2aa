/*
 * Lays the rows out as a report with title, caption and detail bands, and exports it to PDF. A
 * first pass over the rows counts them and weighs the columns; the weights then share out the page
 * width, and the report reads its detail through FormattedSource, which hands over values already
 * put into text.
 */
#include "exchange/PdfWriter.h"

#include "exchange/ExchangeError.h"
#include "exchange/StagedFile.h"
#include "exchange/ValueText.h"
#include "report/Report.h"

namespace exchange {

namespace {

// The rows as the texts the export's formats give them.
class FormattedSource : public report::DataSource {
public:
    FormattedSource(RowSource& rows, const ExportOptions& options) : rows_(rows), text_(options) {}
    void restart() override { rows_.restart(); }
    bool next() override { return rows_.next(); }
    int columnCount() const override { return int(rows_.columns().size()); }
    // The detail fields are bound by these names, "C0", "C1" and so on; a change here must be made
    // there too.
    QString columnName(int index) const override { return QStringLiteral("C%1").arg(index); }
    QVariant value(int index) const override { return text_.format(rows_.value(index), rows_.columns()[size_t(index)].kind); }

private:
    RowSource& rows_;
    ValueText text_;
};

} // namespace

WriteResult PdfWriter::write(RowSource& rows, const ExportOptions& options, const QString& path)
{
    const std::vector<Column>& cols = rows.columns();
    // Also guards the layout below, where the widths are divided by the sum of the column weights.
    if (cols.empty())
        throw ExchangeError(QStringLiteral("Elija al menos un campo para exportar."));
    FormattedSource source(rows, options);
    // Widths after the longest text of each column, capped so that one long column cannot take the page.
    std::vector<double> weight(cols.size());
    for (size_t c = 0; c < cols.size(); ++c)
        weight[c] = std::clamp(double(cols[c].caption.size()), 4.0, 40.0);
    qint64 count = 0;
    source.restart();
    while (source.next()) {
        ++count;
        // The current weight is the lower bound, so it can only grow: a caption of 3 characters
        // starts at 4, a text of 12 raises it to 12, and one of 90 stops at 40.
        for (size_t c = 0; c < cols.size(); ++c)
            weight[c] = std::clamp(double(source.value(int(c)).toString().size()), weight[c], 40.0);
    }
    report::Report rep;
    rep.setTitle(options.title);
    const bool landscape = cols.size() > 6;
    rep.setPageSizeMm(landscape ? QSizeF(297, 210) : QSizeF(210, 297));
    QFont font(QStringLiteral("DejaVu Sans"), 7);
    rep.setFont(font);
    // The report keeps a pointer, so source has to live until exportPdf has returned.
    rep.setDetailSource(&source);
    const double usable = (landscape ? 297.0 : 210.0) - 20.0;
    double total = 0;
    for (double w : weight)
        total += w;
    auto& title = rep.addBand(report::BandType::Title, 8);
    QFont titleFont = font;
    titleFont.setPointSize(11);
    titleFont.setBold(true);
    title.add<report::Label>(QStringLiteral("titulo"), QRectF(0, 0, usable, 7), options.title).setFont(titleFont);
    auto& head = rep.addBand(report::BandType::ColumnHeader, options.header ? 5 : 0);
    auto& detail = rep.addBand(report::BandType::Detail, 4);
    QFont bold = font;
    bold.setBold(true);
    double x = 0;
    for (size_t c = 0; c < cols.size(); ++c) {
        // Weights 10 and 30 on a portrait page share 190 mm as 47.5 and 142.5. Each box is drawn
        // 0.5 mm narrower, which keeps neighbouring texts apart, while x advances by the full
        // width.
        const double w = usable * weight[c] / total;
        const bool number = cols[c].kind == ValueKind::Integer || cols[c].kind == ValueKind::Decimal;
        const Qt::Alignment align = (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        if (options.header) {
            auto& l = head.add<report::Label>(QStringLiteral("h%1").arg(c), QRectF(x, 0, w - 0.5, 5), cols[c].caption);
            l.setFont(bold);
            l.setAlignment(align);
        }
        auto& f = detail.add<report::Field>(QStringLiteral("f%1").arg(c), QRectF(x, 0, w - 0.5, 4), QString(), QStringLiteral("C%1").arg(c));
        f.setAlignment(align);
        x += w;
    }
    // The report is rendered to the staged path, and commit is reached only when the export
    // succeeded; a failure throws before it.
    StagedFile staged(path, QStringLiteral("pdf"));
    const report::Result r = rep.exportPdf(staged.path());
    if (!r)
        throw ExchangeError(r.error);
    staged.commit();
    WriteResult result;
    result.rows = count;
    return result;
}

} // namespace exchange
