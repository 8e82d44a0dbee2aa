#pragma once
// "LISTADO DE EXISTENCIAS" (or "LISTADO DE FALTANTES"): the articles of the data module's stock
// query with current and minimum stock. Created for each print and freed after its preview.

#include "DatasetRows.h"
#include "report/Report.h"

namespace backoffice {

class Tdm;

class TQRStock : public report::Report {
    Q_OBJECT
public:
    explicit TQRStock(data::Dataset& rows, QObject* parent = nullptr);

    // Creates the list over dm.IBQAREP as it stands, titles it and shows it in the preview window.
    static void showList(Tdm& dm, const QString& title);

    report::Label* QRLabel1 = nullptr; // the title

private:
    DatasetRows rows_;
};

} // namespace backoffice
