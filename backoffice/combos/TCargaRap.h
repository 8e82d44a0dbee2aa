#pragma once
// "Nuevo producto": a new article in one step. One class, two instances: TCargaRap, opened from the
// article card, and TFnuevoart, opened from the purchase window. In deposit mode margin and price are
// not offered and the article is stored without them.

#include "QuickArticleLoad.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace backoffice {

class Tdm;

class TCargaRap : public QWidget {
    Q_OBJECT
public:
    // `windowClass` is the instance's name in the window registry: "TCargaRap" or "TFnuevoart".
    TCargaRap(Tdm& dm, const QString& windowClass, QWidget* parent = nullptr);

    QLineEdit* EdCodigo = nullptr;      // "Código"
    QLineEdit* EdDescripcion = nullptr; // "Descripción", upper case
    QLineEdit* EdCosto = nullptr;       // "Costo"
    QLineEdit* EdIva = nullptr;         // "Iva", "21.00"
    QLineEdit* EdMargen = nullptr;      // "Margen de ganancia", "0"
    QLineEdit* EdPrecio = nullptr;      // "Precio de Venta"
    QLineEdit* EdCantidad = nullptr;    // "Cantidad"
    QPushButton* BtnVerificar = nullptr;
    QPushButton* BtnGuardar = nullptr;  // "&Guardar"
    QPushButton* BtnCerrar = nullptr;   // "&CERRAR"

    void showWindow(); // in front, the focus in "Código"
    void verify();     // "Verificar"
    void save();       // "&Guardar"

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void marginChanged();
    void emptyBoxes();

    Tdm& dm_;
    QuickArticleLoad load_;
};

// TFnuevoart, for the purchase window's "Nuevo &Artículo".
void showNewArticleWindow();

} // namespace backoffice
