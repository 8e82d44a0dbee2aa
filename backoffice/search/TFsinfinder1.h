#pragma once
// "BUSCAR ARTICULOS. Avanzado ": the article finder of the purchase window. Searches by code, short
// description or category (starts-with), shows stock, price and photo, marks articles for re-order and
// with Enter hands the chosen one to the purchase window. Maximised, on top of the other windows.

#include "ArticleSearch.h"

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace data {
class DataGrid;
class DataSource;
class PictureBox;
}

namespace backoffice {

class ArticleSearchQuery;
class ChosenArticle;
class Tdm;

class TFsinfinder1 : public QWidget {
    Q_OBJECT
public:
    explicit TFsinfinder1(Tdm& dm, QWidget* parent = nullptr);
    ~TFsinfinder1() override;

    ArticleSearchQuery* QBuscar = nullptr;
    data::DataSource* DSBuscar = nullptr;
    QLineEdit* EdCodigo = nullptr;    // "F2 = CODIGO "
    QLineEdit* EdArticulo = nullptr;  // "F3 = ARTICULO/TIPO"
    QLineEdit* EdRubro = nullptr;     // "F4 = RUBRO"
    QLabel* LabStock = nullptr;       // "Cantidad en stock"
    QLabel* LabPrecio = nullptr;      // "PRECIO"
    data::DataGrid* DBGrid1 = nullptr;
    QWidget* PanelFoto = nullptr;
    data::PictureBox* ImgFoto = nullptr;
    QPushButton* BtnOcultarImagen = nullptr; // "F5 = OCULTAR IMAGEN"
    QMenu* PopupMenu = nullptr;
    QAction* MnMarcar = nullptr;         // F1 "MARCAR"
    QAction* MnCodigo = nullptr;         // F2 "CODIGO"
    QAction* MnDescripcion = nullptr;    // F3 "DESCRIPCION"
    QAction* MnCaracteristicas = nullptr; // F4 "CARACTERISTICAS"
    QAction* MnImagen = nullptr;         // F5 "MOSTRAR IMAGEN"

    void setReceiver(ChosenArticle* receiver) { receiver_ = receiver; }

    void search(SearchBox box);
    void mark();
    void takeArticle();
    void togglePhoto();
    // The background a row is drawn on: orange for a marked article (black on the focused grid's
    // current row); invalid for the grid's own.
    QColor rowBackground(int row) const;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void showRow();
    void showPhoto();
    void hideUnlistedColumns();
    QLineEdit* box(SearchBox box) const;

    Tdm& dm_;
    ChosenArticle* receiver_ = nullptr;
};

} // namespace backoffice
