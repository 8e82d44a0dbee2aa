#pragma once
// "Retiros de Caja / Pagos": a signed slip for money taken out of the drawer, printed only with the
// option `Checkretiros`: on an Ostrak printer in use as a non-fiscal document (the window stays open),
// on the plain printer as TQRRetiros (the window closes). Writes nothing to the database.

#include "cashfund/TQRRetiros.h"

#include "document/TillSale.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPrinter;
class QPushButton;

namespace pos {
class TillOptions;
}

namespace cashfund {

class TFretiros_pagos : public QWidget {
    Q_OBJECT
public:
    TFretiros_pagos(const document::TillSale& sale, pos::TillOptions& options, QWidget* parent = nullptr);

    void OKClick(); // "&OK" and Enter in the amount

    // Where TQRRetiros goes; the default printer when none.
    void setPrinter(QPrinter* printer) { printer_ = printer; }
    TQRRetiros& QRRetiros() { return report_; }

    QComboBox* ComboMotivo;
    QLineEdit* importe_retiro;
    QPushButton* BOK;
    QPushButton* BCancela;

private:
    void createControls();
    void error(const QString& text);

    document::TillSale sale_;
    pos::TillOptions& options_;
    TQRRetiros report_;
    QPrinter* printer_ = nullptr;
};

} // namespace cashfund
