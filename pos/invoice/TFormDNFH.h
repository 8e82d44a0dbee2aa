#pragma once
// "DNFH Ostrak": opens a homologated non-fiscal document (a delivery note, "REMITO") on the Ostrak
// printer; the sale then goes on with the letter "R".

#include "document/TillSale.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace invoice {

class TFormDNFH : public QDialog {
    Q_OBJECT
public:
    explicit TFormDNFH(const document::TillSale& sale, QWidget* parent = nullptr);

    // "&Abrir DNFH": true when the delivery note was opened. The window stays open.
    bool openDnfh();

    QLabel* Label1;
    QComboBox* c_tipoDoc;
    QPushButton* BAbrir; // "&Abrir DNFH"
    QPushButton* BSalir; // "&Salir"

protected:
    void showEvent(QShowEvent* event) override;

private:
    document::TillSale sale_;
};

} // namespace invoice
