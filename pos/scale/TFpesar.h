#pragma once
// "Pesables / balanza" (F7): finds an article by its code, asks the scale on the serial port for the
// weight and sells the article as one line of the sale, with the weight as quantity.

#include "document/TillSale.h"
#include "sale/ArticleLookup.h"
#include "scale/ScaleAnswer.h"
#include "serial/PortSettings.h"
#include "serial/ScalePort.h"

#include <QDialog>

#include <functional>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace pos {
class TillOptions;
}
namespace sale {
class SaleLineEntry;
}

namespace scale {

namespace texts {
inline const QString kUnknown = QStringLiteral("Hubo un error o no se reconoce el código ingresado");
inline const QString kPlace = QStringLiteral("Coloque el artículo en la bandeja de la balanza, y pulse Pesar F2!");
inline const QString kWeighError =
    QStringLiteral("Error de pesaje, verifique el código del artículo, y la bandeja de la balanza!");
inline const QString kReadError = QStringLiteral("Error de lectura de peso");
inline const QString kNoWeight = QStringLiteral("La balanza no tiene peso!");
// %1: the text in the weight field.
inline const QString kBadWeight = QStringLiteral("El peso o la cantidad \"%1\" no es un número mayor que 0.");
} // namespace texts

class TFpesar : public QDialog {
    Q_OBJECT
public:
    using PortSettingsSource = std::function<serial::PortSettings()>; // read at each opening of the port

    TFpesar(const document::TillSale& sale, sale::SaleLineEntry& entry, pos::TillOptions& options,
        PortSettingsSource portSettings, QWidget* parent = nullptr);

    void searchClick(); // F1, Enter in the code box
    void weighClick();  // F2, Enter in the weight field
    void sellClick();   // F3
    void exitClick();   // F4, Esc

    // How long a request waits for the scale's answer before "La balanza no tiene peso!".
    void setAnswerTimeout(int ms) { answerTimeoutMs_ = ms; }
    serial::ScalePort& port() { return port_; }

    QLineEdit* EPLU;
    QPushButton* BBuscar;   // "F1 = BUSCAR"
    QLabel* LArticulo;      // the found article's ARTICULO
    QPushButton* BPesar;    // "F2 = PESAR"
    QLineEdit* Edpeso2;
    QLabel* LPrecioKg;      // "Precio x Kg"
    QLabel* LPrecio;        // the amount
    QPushButton* BVender;   // "F3 = VENDER"
    QPushButton* BSalir;    // "F4 = Salir"
    QPushButton* BInstrucciones;
    QFrame* PanelInstrucciones;
    QPushButton* BCerrarInstrucciones;
    QMenu* PopupMenu1;
    QAction* Buscar1;
    QAction* Pesar1;
    QAction* Vender1;
    QAction* Salir1;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override; // Esc

private:
    void createControls();
    void Edpeso2Change();
    void answerArrived(const QByteArray& bytes);
    void answerTimedOut();
    double salePrice() const; // the found article at the sale's price list
    void message(const QString& text);

    document::TillSale sale_;
    sale::SaleLineEntry& entry_;
    pos::TillOptions& options_;
    PortSettingsSource portSettings_;
    serial::ScalePort port_;
    ScaleAnswer answer_;
    QTimer* answerTimer_;
    int answerTimeoutMs_ = 2000;
    std::optional<sale::Articulo> article_;
};

} // namespace scale
