/*
 * Turns stored pages into output: an image, a print job, a PDF or plain text. The painted outputs
 * share renderPage, which converts millimetres with the resolution of the painter's device, so
 * resolution and page layout must be set before the painter begins. Printing and PDF export walk
 * their pages through paintPages. Text output does not paint; pageText rebuilds lines from the
 * positions of the text items. Page indexes count from 0, except in the range given to print,
 * which counts from 1.
 */
#include "report/PageSet.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>

namespace report {

namespace {

constexpr double mmPerInch = 25.4;

// The axes scale apart because a device may have different resolutions. At 300 dpi the factor is
// 300 / 25.4 = 11.81, so 210 mm become about 2480 dots.
QRectF toDevice(const QRectF& mm, double sx, double sy)
{
    return QRectF(mm.x() * sx, mm.y() * sy, mm.width() * sx, mm.height() * sy);
}

QPen penFor(const PageItem& item, double sx)
{
    QPen pen(item.color);
    pen.setStyle(item.penStyle);
    // Qt draws a pen of width 0 one device pixel wide at any scale, so such a line stays visible.
    pen.setWidthF(item.penWidth > 0 ? item.penWidth * sx : 0);
    return pen;
}

// Qt keeps custom sizes portrait; a wide page is a portrait size turned to landscape.
void setLayout(QPagedPaintDevice& device, const QSizeF& sizeMm)
{
    const bool wide = sizeMm.width() > sizeMm.height();
    const QSizeF portrait = wide ? sizeMm.transposed() : sizeMm;
    // ExactMatch keeps the given size from snapping to a near standard one. A page of 297 x 210 is
    // passed as 210 x 297 with landscape set; a square one stays portrait.
    const QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    device.setPageLayout(QPageLayout(size, wide ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

void paintPages(QPainter& painter, QPagedPaintDevice& device, const PageSet& set, int from, int to)
{
    for (int i = from; i <= to; ++i) {
        // The painter starts on an open first page, so a break is needed only between pages; one
        // more would leave a blank sheet.
        if (i > from)
            device.newPage();
        set.renderPage(painter, i);
    }
}

} // namespace

// Draws nothing for an index out of range or a painter that is not active. The painter's state is
// saved and restored, so callers get back their own pen, brush and hints.
void PageSet::renderPage(QPainter& painter, int index) const
{
    if (index < 0 || index >= pageCount() || !painter.device())
        return;
    // Qt sizes point fonts by the same logical resolution, so text keeps its proportion to the
    // boxes.
    const double sx = painter.device()->logicalDpiX() / mmPerInch;
    const double sy = painter.device()->logicalDpiY() / mmPerInch;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PageItem& item : pages[size_t(index)].items) {
        const QRectF r = toDevice(item.rect, sx, sy);
        switch (item.kind) {
        case PageItem::Kind::Text:
            painter.setPen(item.color);
            painter.setFont(item.font);
            painter.drawText(r, item.alignment, item.text);
            break;
        case PageItem::Kind::Line:
            painter.setPen(penFor(item, sx));
            // For a line the rectangle holds a start and an offset: height 0 is horizontal, width
            // 0 vertical, and a negative height runs upwards.
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case PageItem::Kind::Rect:
        case PageItem::Kind::Ellipse:
            painter.setPen(item.penStyle == Qt::NoPen ? QPen(Qt::NoPen) : penFor(item, sx));
            painter.setBrush(item.brush.isValid() ? QBrush(item.brush) : QBrush(Qt::NoBrush));
            if (item.kind == PageItem::Kind::Rect)
                painter.drawRect(r);
            else
                painter.drawEllipse(r);
            painter.setBrush(Qt::NoBrush);
            break;
        case PageItem::Kind::Image:
            if (!item.image.isNull())
                painter.drawImage(r, item.image);
            break;
        }
    }
    painter.restore();
}

QImage PageSet::pageImage(int index, double dotsPerMm) const
{
    dotsPerMm = std::clamp(dotsPerMm, 0.5, 50.0);
    // Rounded to whole pixels and at least 1, since QImage is null for an empty size. An A4 page
    // at 4 dots per mm gives 840 x 1188.
    const QSize px(std::max(1, int(pageSizeMm.width() * dotsPerMm + 0.5)),
        std::max(1, int(pageSizeMm.height() * dotsPerMm + 0.5)));
    QImage image(px, QImage::Format_RGB32);
    // Must be set before the painter is created, because renderPage takes its scale from it.
    image.setDotsPerMeterX(int(dotsPerMm * 1000 + 0.5));
    image.setDotsPerMeterY(int(dotsPerMm * 1000 + 0.5));
    // A new QImage has undefined pixels. An index out of range therefore yields a white page.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderPage(painter, index);
    return image;
}

Result PageSet::print(QPrinter& printer, int from, int to) const
{
    if (isEmpty())
        return Result::failure(QStringLiteral("El reporte no tiene páginas para imprimir."));
    // Zero or less leaves that end open, and an end past the last page is cut. With 10 pages, 3 to
    // 0 and 3 to 20 both become indexes 2 to 9.
    from = from <= 0 ? 0 : from - 1;
    to = to <= 0 ? pageCount() - 1 : std::min(to, pageCount()) - 1;
    // Catches a reversed range as well as a start past the last page: 12 to 0 of 10 pages gives 11
    // > 9.
    if (from > to)
        return Result::failure(QStringLiteral("El rango de páginas a imprimir no es válido."));
    // Puts the origin at the paper's corner instead of the printable area's, as the item positions
    // expect.
    printer.setFullPage(true);
    printer.setDocName(title);
    setLayout(printer, pageSizeMm);
    QPainter painter;
    if (!painter.begin(&printer)) {
        // PDF output comes first because it needs no printer, and a message about one would
        // mislead.
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
            return Result::failure(QStringLiteral("No se puede crear el archivo PDF: %1").arg(printer.outputFileName()));
        if (printer.printerName().isEmpty())
            return Result::failure(QStringLiteral("No hay una impresora predeterminada disponible."));
        return Result::failure(QStringLiteral("No se puede imprimir en la impresora \"%1\".").arg(printer.printerName()));
    }
    paintPages(painter, printer, *this, from, to);
    if (!painter.end())
        return Result::failure(QStringLiteral("La impresión no pudo completarse."));
    return Result::success();
}

Result PageSet::exportPdf(const QString& path) const
{
    if (isEmpty())
        return Result::failure(QStringLiteral("El reporte no tiene páginas para exportar."));
    {
        // The inner block destroys the writer, and so closes the file, before its size is read
        // below.
        QPdfWriter writer(path);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Tarvenholm"));
        writer.setResolution(300);
        setLayout(writer, pageSizeMm);
        QPainter painter;
        if (!painter.begin(&writer))
            return Result::failure(QStringLiteral("No se puede crear el archivo PDF: %1").arg(path));
        paintPages(painter, writer, *this, 0, pageCount() - 1);
        painter.end();
    }
    // QFile gives size 0 for a missing file too, so this catches both an absent and an empty
    // result.
    if (QFile(path).size() <= 0)
        return Result::failure(QStringLiteral("No se puede crear el archivo PDF: %1").arg(path));
    return Result::success();
}

QStringList PageSet::pageText(int index, const QString& separator) const
{
    if (index < 0 || index >= pageCount())
        return {};
    std::vector<const PageItem*> texts;
    for (const PageItem& item : pages[size_t(index)].items)
        if (item.kind == PageItem::Kind::Text && !item.text.isEmpty())
            texts.push_back(&item);
    // Orders by top so that the loop below can gather each line from neighbouring items.
    std::stable_sort(texts.begin(), texts.end(), [](const PageItem* a, const PageItem* b) {
        return a->rect.top() != b->rect.top() ? a->rect.top() < b->rect.top() : a->rect.left() < b->rect.left();
    });

    QStringList lines;
    size_t i = 0;
    while (i < texts.size()) {
        // An item belongs to the line when its middle lies within the line's first item.
        const double top = texts[i]->rect.top();
        // The minimum height lets an item of height 0 hold its own middle. With a first item from
        // 10 to 15, one from 12 to 16 has its middle at 14 and joins; one from 13 to 19 has it at
        // 16 and starts a new line.
        const double bottom = std::max(texts[i]->rect.bottom(), top + 0.01);
        std::vector<const PageItem*> line;
        while (i < texts.size() && texts[i]->rect.center().y() < bottom && texts[i]->rect.center().y() >= top)
            line.push_back(texts[i++]);
        // An item of negative height has its middle above its top and fails its own test. Taking
        // it alone moves `i` on; otherwise the outer loop would never end.
        if (line.empty())
            line.push_back(texts[i++]);
        // The first sort put height before side, so an item at left 50 and top 10.0 precedes one
        // at left 10 and top 10.2 until this sort.
        std::stable_sort(line.begin(), line.end(),
            [](const PageItem* a, const PageItem* b) { return a->rect.left() < b->rect.left(); });
        QStringList parts;
        for (const PageItem* item : line)
            parts << item->text;
        lines << parts.join(separator);
    }
    return lines;
}

QString pageFileFilter()
{
    return QStringLiteral("Archivos de Reportes (*.qrp)");
}

QString pageFileSuffix()
{
    return QStringLiteral("qrp");
}

const std::vector<ExportFormat>& exportFormats()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<ExportFormat> formats = {
        {QStringLiteral("Documento PDF (*.pdf)"), QStringLiteral("pdf"),
         [](const PageSet& pages, const QString& path) { return pages.exportPdf(path); }},
    };
    return formats;
}

ExportFormat textExportFormat(const QString& separator)
{
    return {QStringLiteral("Archivo de texto (*.txt)"), QStringLiteral("txt"),
            [separator](const PageSet& pages, const QString& path) { return pages.exportText(path, separator); }};
}

Result PageSet::exportText(const QString& path, const QString& separator) const
{
    if (isEmpty())
        return Result::failure(QStringLiteral("El reporte no tiene páginas para exportar."));
    QStringList lines;
    for (int i = 0; i < pageCount(); ++i)
        lines << pageText(i, separator);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Result::failure(QStringLiteral("No se pudo escribir el archivo %1.").arg(path));
    // Every line ends in CR LF, the last included: A and B give "A\r\nB\r\n". Pages follow each
    // other without a mark between them.
    const QByteArray bytes = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    file.write(bytes);
    // QSaveFile remembers a failed write and refuses to commit, so this one check covers both
    // steps.
    if (!file.commit())
        return Result::failure(QStringLiteral("No se pudo escribir el archivo %1.").arg(path));
    return Result::success();
}

// A page without text still adds an empty list, so positions in the result match page indexes.
std::vector<QStringList> PageSet::text() const
{
    std::vector<QStringList> all;
    for (int i = 0; i < pageCount(); ++i)
        all.push_back(pageText(i));
    return all;
}

} // namespace report
