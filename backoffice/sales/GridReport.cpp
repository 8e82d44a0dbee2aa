/*
 * Turns the grid's present content into a printable table. The constructor does all the work: it
 * copies the visible columns and rows into rows_, then divides the page width evenly among them
 * for heads and detail. The report is a snapshot, so later changes in the grid do not reach it.
 */
#include "GridReport.h"

#include "data/DataGrid.h"

namespace backoffice {

GridReport::GridReport(const data::DataGrid& grid, const GridPrintSettings& settings, QObject* parent)
    : report::Report(parent)
{
    setTitle(settings.title);
    setMarginsMm(settings.marginsMm);
    // Must come before the width is computed below, which reads the page size. Landscape swaps the
    // A4 sides.
    if (settings.landscape)
        setPageSizeMm(QSizeF(297, 210));
    // Shown columns with their shown texts, so the paper reads as the grid.
    const QAbstractItemModel* model = grid.model();
    QList<int> shown;
    QStringList captions, columns;
    for (int c = 0; model && c < model->columnCount(); ++c) {
        if (grid.isColumnHidden(c))
            continue;
        shown << c;
        captions << model->headerData(c, Qt::Horizontal).toString();
        // Named after the grid's own column number: with column 1 hidden the names are C0, C2. The
        // detail fields take their names from this same list.
        columns << QStringLiteral("C%1").arg(c);
    }
    rows_.setColumns(columns);
    for (int r = 0; model && r < model->rowCount(); ++r) {
        QVariantList values;
        for (int c : shown)
            values << model->data(model->index(r, c));
        rows_.addRow(values);
    }
    setDetailSource(&rows_);

    // Portrait with 10 mm margins leaves 190 mm; four columns get 47.5 mm each, of which 46.5 is
    // used, so neighbours stay 1 mm apart.
    const double width = pageSizeMm().width() - settings.marginsMm.left() - settings.marginsMm.right();
    // With every column hidden there is nothing to divide by, so the full width is kept.
    const double each = captions.isEmpty() ? width : width / captions.size();
    // An empty title gives a band of no height and no label.
    report::Band& title = addBand(report::BandType::Title, settings.title.isEmpty() ? 0 : 8);
    if (!settings.title.isEmpty())
        title.add<report::Label>(QStringLiteral("Titulo"), QRectF(0, 0, width, 6), settings.title)
            .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    report::Band& heads = addBand(report::BandType::ColumnHeader, 6);
    report::Band& detail = addBand(report::BandType::Detail, 5);
    for (int i = 0; i < captions.size(); ++i) {
        heads.add<report::Label>(QStringLiteral("H%1").arg(i), QRectF(i * each, 0, each - 1, 5), captions[i])
            .setFrame(report::Frame{false, false, false, true});
        detail.add<report::Field>(columns[i], QRectF(i * each, 0, each - 1, 5), QString(), columns[i]);
    }
    report::Band& footer = addBand(report::BandType::PageFooter, 6);
    footer.add<report::SysData>(QStringLiteral("Hoja"), QRectF(0, 0, width, 5), report::SysData::Kind::PageNumber,
                                QStringLiteral("Hoja: ")).setAlignment(Qt::AlignRight | Qt::AlignTop);
}

} // namespace backoffice
