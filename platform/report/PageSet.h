#pragma once
// Rendered pages: what a report produced, independent of its data. Pages are painted, printed,
// exported to PDF, written to and read from the engine's page file, and read back as text for tests.

#include "report/Result.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPainter;
class QPrinter;

namespace report {

// One drawn thing on a page; positions and sizes in millimetres from the paper's top-left corner.
struct PageItem {
    enum class Kind : quint8 { Text = 1, Line, Rect, Ellipse, Image };
    Kind kind = Kind::Text;
    QRectF rect;          // Line: from rect.topLeft() to rect.bottomRight()
    QString text;
    QFont font;
    int alignment = Qt::AlignLeft | Qt::AlignTop;
    QColor color = Qt::black; // text or pen colour
    double penWidth = 0.2;    // mm; 0 is the thinnest line the device draws
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor brush;             // invalid: not filled
    QImage image;
};

struct Page {
    std::vector<PageItem> items;
};

class PageSet {
public:
    QString title;
    QSizeF pageSizeMm{210, 297};
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
    bool isEmpty() const { return pages.empty(); }

    // Paints page `index` (0-based) filling the painter's device at the device's resolution.
    void renderPage(QPainter& painter, int index) const;
    // A page as an image at `dotsPerMm` (a preview draws these at its zoom).
    QImage pageImage(int index, double dotsPerMm) const;

    // Prints every page (or `from`..`to`, 1-based inclusive) on the printer as it is set up.
    Result print(QPrinter& printer, int from = 0, int to = 0) const;
    Result exportPdf(const QString& path) const;

    // The engine's page file. Loading replaces these pages only when the whole file was read.
    Result save(const QString& path) const;
    Result load(const QString& path);
    QByteArray toBytes() const;
    Result fromBytes(const QByteArray& bytes);

    // Each page's texts as lines in reading order: top to bottom, items on one line left to right,
    // joined by the separator.
    QStringList pageText(int index, const QString& separator = QStringLiteral(" ")) const;
    // Every page's lines in a UTF-8 text file, the items of a line joined by the separator.
    Result exportText(const QString& path, const QString& separator) const;
    std::vector<QStringList> text() const;
};

// The engine's page file in file choosers, and the formats pages can be exported to besides it.
QString pageFileFilter(); // "Archivos de Reportes (*.qrp)"
QString pageFileSuffix(); // "qrp"
struct ExportFormat {
    QString filter; // as file choosers show it: "Documento PDF (*.pdf)"
    QString suffix; // added to a file name without one
    std::function<Result(const PageSet&, const QString&)> write;
};
const std::vector<ExportFormat>& exportFormats();
// A text export whose columns are joined by `separator`, for reports that offer one.
ExportFormat textExportFormat(const QString& separator);

} // namespace report
