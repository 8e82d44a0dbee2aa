#pragma once
// "Comparar: Artículos por proveedor": the suppliers' offers (REF rows) of the article card's current
// article, the cheapest one, the offers by cost and one supplier's articles; the offers are edited in
// place and every post is made durable at once. What it does to the offers lives in OfferBook.

#include <QPointer>
#include <QVariant>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace data {
class DataGrid;
class DataSource;
class Dataset;
class QueryDataset;
class TableDataset;
}

namespace backoffice {

class Tdm;
class TFsp;

class TFcompara : public QWidget {
    Q_OBJECT
public:
    explicit TFcompara(Tdm& dm, QWidget* parent = nullptr);
    ~TFcompara() override;

    // The article card's table: the offers follow its current article.
    void follow(data::Dataset& articles);
    void setPicker(TFsp* picker);

    data::TableDataset* TRef = nullptr;      // the current article's offers
    data::QueryDataset* QBarato = nullptr;   // the cheapest first
    data::QueryDataset* QCosto = nullptr;    // by cost
    data::QueryDataset* QProv = nullptr;     // one supplier's articles

    QLineEdit* EBusca = nullptr;             // "Buscar Cod. Fab:"
    data::DataGrid* DBGrid1 = nullptr;       // the articles
    QPushButton* BMostrar = nullptr;         // "&MOSTRAR Lista de articulos del proveedor seleccionado"
    QLabel* LIdart = nullptr;
    QLabel* LCodfab = nullptr;
    QLabel* LNombre = nullptr;
    QLabel* LCosto = nullptr;
    data::DataGrid* DBGrid2 = nullptr;       // the offers, edited in place
    QWidget* PanelCosto = nullptr;
    data::DataGrid* DBGrid3 = nullptr;       // by cost
    QWidget* PanelProv = nullptr;            // "Lista de Articulos del proveedor seleccionado"
    data::DataGrid* DBGrid4 = nullptr;
    QPushButton* BCerrarLista = nullptr;     // "Cerrar Lista de articulos del proveedor"
    QWidget* PanelCodigo = nullptr;          // "INGRESE EL CODIGO DEL FABRICANTE"
    QLineEdit* ECodigo = nullptr;
    QPushButton* BCerrarCodigo = nullptr;    // "X"
    QPushButton* BNuevo = nullptr;
    QPushButton* BModificar = nullptr;
    QPushButton* BBorrar = nullptr;
    QPushButton* BGuardar = nullptr;
    QPushButton* BCancelar = nullptr;
    QPushButton* BRefrescar = nullptr;
    QPushButton* BLista = nullptr;           // uncaptioned: the supplier's list in place of the offers
    QPushButton* BTerminar = nullptr;

    // Commands, as the buttons and keys run them.
    void newOffer();
    void editOffer();
    void deleteOffer();
    void save();           // post and commit-retaining
    void cancelOffer();
    void refreshOffers();  // "&REFRESCAR"
    void orderByCost();    // F5
    void hideByCost();     // F6
    void showSupplierList(); // "&MOSTRAR ..."
    void listSupplierArticles(); // a click on an offer
    void showCodeEntry(bool fromSearch);
    void addFromCode();    // Enter in the code entry
    void searchCode();     // the search edit
    // The picker's "Asignar  a nueva referencia".
    void assignSupplier(const QVariant& supplier, const QString& name);

    qint64 currentArticle() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void rereadLists();   // the cheapest and by-cost offers of the current offer's article
    void showCheapest();
    void articleGridUsed();

    Tdm& dm_;
    QPointer<data::Dataset> articles_;
    QPointer<TFsp> picker_;
};

} // namespace backoffice
