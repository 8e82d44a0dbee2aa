#pragma once
// Printing a named document. Where no printer can be reached (no print queue on the machine, or the
// queue asked for is not there) the pages go to a PDF in the install folder's Impresora/, named after
// the document and the time, and the user is told where the first one went; later ones follow it
// there without a message. A printer that is there but fails gives one message naming the document.

#include "report/PageSet.h"
#include "report/Result.h"

#include <QString>
#include <QStringList>

class QPrinter;

namespace report {

class DocumentPrinter {
public:
    explicit DocumentPrinter(QString document) : document_(std::move(document)) {}

    // The pages on `printer` as it is set up, or in the PDF when it cannot be reached.
    Result print(const PageSet& pages, QPrinter& printer) const;
    // The pages in the PDF: for a print queue found missing some other way.
    Result toPdf(const PageSet& pages) const;

    // A PDF printer with its file is reachable, a system printer when its queue is there.
    static bool reachable(const QPrinter& printer);
    // The print queue of that name, or the default one when empty, is there.
    static bool queueReachable(const QString& queue);
    // The folder of those PDFs: Impresora/ under the install folder.
    static QString folder();
    // The message for a failure of this document: `why` is what the device said.
    QString failure(const QString& why) const;

private:
    QString document_;
};

// Plain printer lines (a shift report, a cancel slip) as ticket-wide pages in a fixed-pitch font.
PageSet linePages(const QStringList& lines, const QString& title);

} // namespace report
