#pragma once
// "Ofertas": an offer poster for one article of its own read-only article table, full page or a third
// of a page, each in the report engine's standard preview.

#include "TQROfer1.h"
#include "TQROfer_media.h"
#include "data/QueryDataset.h"

#include <QFont>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace data {
class DataSource;
class FieldLinks;
class FinderEdit;
}

namespace backoffice {

class Tdm;

class TFofer : public QWidget {
    Q_OBJECT
public:
    explicit TFofer(Tdm& dm, QWidget* parent = nullptr);

    data::QueryDataset& articles() { return articulos_; }
    data::FinderEdit* EditCodigo = nullptr;  // "Ingrese el código"
    QLineEdit* EditDescripcion = nullptr;    // "Descripción"
    QLineEdit* EditPrecio = nullptr;         // "Precio"
    QComboBox* ComboColor = nullptr;         // "Seleccione el color del borde"
    QCheckBox* CheckBordes = nullptr;        // "Imprimir Bordes"
    QRadioButton* HojaCompleta = nullptr;    // "Tamaño de impresión (A4)"
    QRadioButton* TresPorPagina = nullptr;
    QCheckBox* CheckLogo = nullptr;          // "Incluir Logo en etiquetas"
    QPushButton* BotonFuente = nullptr;      // "Fuente"
    QPushButton* BotonVistaPrevia = nullptr; // "&Vista previa"
    QPushButton* BotonCancelar = nullptr;    // "&Cancelar"

    TQROfer1 QROfer1;
    TQROfer_media QROfer_media;

    QColor borderColour() const; // the chosen colour when borders are printed, else white
    void preview();
    void chooseFont();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();

    Tdm& dm_;
    data::QueryDataset articulos_;
    data::DataSource* fuenteDatos_ = nullptr;
    data::FieldLinks* enlaces_ = nullptr;
};

} // namespace backoffice
