#pragma once
// The three closing buttons of the options window: "Cierre "&X"" (BX), "Cierre "&Z"" (BZ) and
// "Informe detallado de Caja" (Binforme). Each works on the sale screen's transaction, takes the time
// from the clock service, talks to the printer of the chosen kind and shows its failures through the
// dialog service.

#include "closing/ClosingOptions.h"
#include "closing/ClosingText.h"

#include "db/Database.h"
#include "report/Result.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace closing {

// The plain ticket printer: the device setting, the document's name and the lines of one printout.
using PlainPrint = std::function<report::Result(const QString& device, const QString& document, const QStringList& lines)>;
PlainPrint plainTextPrinter(); // printers::PlainTextPrinter

struct ClosingOutcome {
    bool ok = true;
    QString error;                 // what the cashier was shown
    std::optional<int> closingRow; // FACTURAS.ID of the X row written
    QStringList plainLines;        // what went to the plain printer

    static ClosingOutcome failed(QString message)
    {
        ClosingOutcome o;
        o.ok = false;
        o.error = std::move(message);
        return o;
    }
};

class Closings {
public:
    explicit Closings(db::Transaction& transaction, PlainPrint plain = plainTextPrinter(), QWidget* parent = nullptr);

    // Shift closing: the printer's X report (or the plain printer's shift report), then the X row.
    // A printing failure stops it before the row; a failure writing the row is shown as well.
    ClosingOutcome BXClick(const ClosingOptions& options);
    // Day closing on the fiscal printer; no row is written.
    ClosingOutcome BZClick(const ClosingOptions& options);
    // The day's takings of the till.
    ClosingOutcome BinformeClick(const ClosingOptions& options);

    static QString unavailableReportText(); // the cash report on Epson

private:
    ClosingOutcome fail(const QString& message);
    std::optional<int> till(const ClosingOptions& options, ClosingOutcome& outcome);
    ClosingOutcome printPlain(const QString& device, const QString& document, const QStringList& lines);
    ClosingOutcome printShiftReport(const ClosingOptions& options, int caja, const QDateTime& moment, double& total);

    db::Transaction& tr_;
    PlainPrint plain_;
    QWidget* parent_;
};

} // namespace closing
