/*
 * Sends a page set to a printer, or to a new PDF in the Impresora folder when that printer cannot
 * be reached, and lays plain text lines out as ticket pages. print() asks reachable() first and
 * hands over to toPdf() if the answer is no; errors from both paths come back worded by failure().
 * The set behind toldFolders() is shared by all DocumentPrinter objects, so the notice appears
 * once per folder and not once per document.
 */
#include "report/DocumentPrinter.h"

#include "settings/WinPath.h"
#include "ui/Clock.h"
#include "ui/DialogService.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace report {

namespace {

// Folders whose user was told where the documents go; once per program run.
QSet<QString>& toldFolders()
{
    static QSet<QString> folders;
    return folders;
}

QString fileStem(const QString& document)
{
    static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9]+"));
    // Decomposition splits an accented letter into its base letter and a mark, so dropping the
    // marks keeps the letter; without it "é" would turn into a dash. "Informe café (2)" ends as
    // "Informe-cafe-2".
    QString stem = document.normalized(QString::NormalizationForm_D);
    stem.remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
    stem = stem.replace(other, QStringLiteral("-")).remove(QRegularExpression(QStringLiteral("^-+|-+$")));
    // A name without a single Latin letter or digit would otherwise leave the file name with only
    // the time.
    return stem.isEmpty() ? QStringLiteral("documento") : stem;
}

// The ticket printer's paper and font.
constexpr double kLineWidthMm = 77.2;
constexpr double kLineHeightMm = 4.2;
constexpr double kMarginMm = 2;
constexpr int kLinesPerPage = 64;

} // namespace

bool DocumentPrinter::reachable(const QPrinter& printer)
{
    // With no print queue at all Qt sets a new printer to PDF output without a file.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return !printer.printerName().isEmpty() && queueReachable(printer.printerName());
}

bool DocumentPrinter::queueReachable(const QString& queue)
{
    return queue.isEmpty() ? !QPrinterInfo::defaultPrinterName().isEmpty()
                           : QPrinterInfo::availablePrinterNames().contains(queue);
}

QString DocumentPrinter::folder()
{
    return QDir(settings::installFolder()).filePath(QStringLiteral("Impresora"));
}

QString DocumentPrinter::failure(const QString& why) const
{
    return QStringLiteral("No se pudo imprimir \"%1\".\n%2").arg(document_, why);
}

Result DocumentPrinter::print(const PageSet& pages, QPrinter& printer) const
{
    if (!reachable(printer))
        return toPdf(pages);
    const Result printed = pages.print(printer);
    return printed ? printed : Result::failure(failure(printed.error));
}

Result DocumentPrinter::toPdf(const PageSet& pages) const
{
    const QString dir = folder();
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(dir))
        return Result::failure(failure(QStringLiteral("No hay una impresora disponible y no se pudo crear la carpeta %1.").arg(dir)));
    const QString base = QStringLiteral("%1-%2").arg(fileStem(document_),
        ui::Clock::instance().now().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString path = QDir(dir).filePath(base + QStringLiteral(".pdf"));
    // The time in the name goes down to seconds, so a second document of the same name within one
    // second gets "-2", the next "-3".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(dir).filePath(QStringLiteral("%1-%2.pdf").arg(base).arg(n));
    const Result saved = pages.exportPdf(path);
    if (!saved)
        return Result::failure(failure(QStringLiteral("No hay una impresora disponible. %1").arg(saved.error)));
    // Reached only after the PDF was saved, so a failed export does not use up the notice for the
    // folder.
    if (!toldFolders().contains(dir)) {
        // Marked before the message is shown, so a document printed while it is still open does
        // not bring up a second one.
        toldFolders().insert(dir);
        ui::DialogService::instance().info(QApplication::activeWindow(),
            QStringLiteral("No hay una impresora disponible: \"%1\" se guardó en\n%2\n\nMientras no haya una impresora, "
                           "los documentos se guardan en esa carpeta.")
                .arg(document_, QDir::toNativeSeparators(path)));
    }
    return Result::success();
}

PageSet linePages(const QStringList& lines, const QString& title)
{
    PageSet set;
    set.title = title;
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(8);
    // At least one line, so an empty list still gives one blank page and the set is not left
    // without pages.
    const int count = std::max<int>(1, int(lines.size()));
    for (int first = 0; first < count; first += kLinesPerPage) {
        const int n = std::min<int>(kLinesPerPage, count - first);
        // The first page sets the size for the whole set: 3 lines give 4 + 3 * 4.2 = 16.6 mm, a
        // full page of 64 gives 272.8 mm. A shorter last page keeps the full height.
        if (set.pages.empty())
            set.pageSizeMm = QSizeF(kLineWidthMm, 2 * kMarginMm + n * kLineHeightMm);
        Page page;
        // The second condition matters for the empty list, where n is 1 but there is no line to
        // read.
        for (int i = 0; i < n && first + i < lines.size(); ++i) {
            PageItem item;
            item.text = lines[first + i];
            item.font = font;
            item.rect = QRectF(kMarginMm, kMarginMm + i * kLineHeightMm, kLineWidthMm - 2 * kMarginMm, kLineHeightMm);
            page.items.push_back(std::move(item));
        }
        set.pages.push_back(std::move(page));
    }
    return set;
}

} // namespace report
