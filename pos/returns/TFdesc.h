#pragma once
// "DEVOLUCION / ANULACION" ("F5 = DEVOLUCION"): takes goods back during a sale, by code or by scale
// label, and on Bematech printers cancels items already printed. Each operation adds one negative line
// to the sale after its printer step went through, then the window closes.

#include "document/TillSale.h"
#include "returns/ReturnLine.h"
#include "sale/ArticleLookup.h"

#include <QDialog>

#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pos {
class TillOptions;
}
namespace printers {
struct ReturnItem;
}

namespace returns {

namespace texts {
inline const QString kNoArticle = QStringLiteral("No existe el artículo");
// %1: the text typed.
inline const QString kBadQuantity = QStringLiteral("La cantidad \"%1\" no es un número mayor que 0.");
inline const QString kNoPrice = QStringLiteral("El artículo no tiene precio: no se puede devolver.");
inline const QString kNotWeighed =
    QStringLiteral("Busque primero la etiqueta de un artículo pesable con \"Buscar Pesable\".");
inline const QString kNoItem = QStringLiteral("No hay en la venta un artículo impreso con ese número.");
inline const QString kPrinterCaption = QStringLiteral("Error de impresora");
// %1: the printer's own text.
inline const QString kPrinterRefused =
    QStringLiteral("La impresora no aceptó la operación: %1\nNo se agregó nada a la venta.");
} // namespace texts

class TFdesc : public QDialog {
    Q_OBJECT
public:
    TFdesc(const document::TillSale& sale, pos::TillOptions& options, QWidget* parent = nullptr);

    void OKClick();           // lookup by code: "&Buscar", Enter in findart
    void BpesableClick();     // lookup by scale label: "Buscar Pesable", Enter or Tab in codigopeso
    void BitBtn1Click();      // "&DEVOLVER"
    void BitBtn4Click();      // "Devolver Pesable"
    void BitBtn3Click();      // "&Anular": the last item printed (Bematech)
    void btn_ejecutarClick(); // "&Ejecutar": the item numbered in edt_articulo (Bematech)
    void bactivaClick();      // "&A"

    QLineEdit* findart;
    QPushButton* OK;
    QLineEdit* ECANT;
    QLineEdit* codigopeso;
    QPushButton* Bpesable;
    QLineEdit* EcantP;
    QLineEdit* EprunP;
    QLabel* DBText3; // ARTZIP
    QLabel* DBText4; // PRUN
    QLabel* DBText5; // PIVA
    QPushButton* BitBtn1;
    QPushButton* BitBtn4;
    QPushButton* bactiva;
    QPushButton* BitBtn2;
    QFrame* Pandevol;
    QPushButton* BitBtn3;
    QPushButton* btn_ejecutar;
    QLineEdit* edt_articulo;
    QLineEdit* Ecant2;
    QPushButton* btn_buscar;
    QPushButton* btn_salir;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void createControls();
    void showArticle(const sale::Articulo& a);
    // The printer step of a return and its line; false (message shown, nothing added) when refused.
    bool returnArticle(const sale::Articulo& a, double cantidad, double precio, const QString& ostrakText,
        const QString& descripcion, const QString& codigo);
    void cancelItem(std::optional<int> number); // none: the last one
    void addLine(ReturnLineInput in);           // with the cashier and the till
    bool printerRefused(const QString& error);
    void message(const QString& text);

    document::TillSale sale_;
    pos::TillOptions& options_;
    std::optional<sale::Articulo> article_; // the last one either lookup found
    std::optional<sale::Articulo> weighed_; // the last weighed lookup's article
};

} // namespace returns
