#pragma once
// The single roll label of "&2 Tipo Autoadhesivas Rollo": the article's price, code and short text,
// centred, as the text area shows them, and the text area's lines as a page the report engine prints.

#include "report/PageSet.h"

#include <QSizeF>
#include <QString>

class QTextDocument;

namespace backoffice {

struct RollLabel {
    // The price exact with two decimals (48 pt), the code in 10 pt italic blue, the short text in 10 pt black.
    static QString html(double prun, const QString& codfab, const QString& artzip);
    static QString price(double prun); // "$ 1234.50"
    // One centred text per paragraph, each in its own font and colour, from the page's top.
    static report::PageSet page(const QTextDocument& text, const QSizeF& pageSizeMm);
};

} // namespace backoffice
