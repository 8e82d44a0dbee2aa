#pragma once
// "Compras": a supplier's invoice entered line by line and stored as COMPRAS, DETCOMPRAS and REF rows
// (PurchaseInvoice). Created each time its button is pressed; the current article is the article
// card's table's current row, the supplier the data module's IBprov's.

#include "ChosenArticle.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace data {
class FinderEdit;
class TableDataset;
}

namespace backoffice {

class DocumentLines;
class TFsinfinder1;
class Tdm;

class TFCompras : public QWidget, private ChosenArticle {
    Q_OBJECT
public:
    TFCompras(Tdm& dm, data::TableDataset& articles, QWidget* parent = nullptr);
    ~TFCompras() override;

    // Header (Panel3).
    QWidget* Panel3 = nullptr;
    QDateEdit* FF1 = nullptr;
    QLineEdit* Enumfac1 = nullptr;
    QLineEdit* Enumfac2 = nullptr;
    QLineEdit* ENumFac = nullptr;
    QLineEdit* Edit4 = nullptr;
    QComboBox* CC = nullptr;
    data::FinderEdit* np = nullptr;
    QLabel* DBText2 = nullptr;
    QComboBox* tf = nullptr;
    QLineEdit* DBEdit3 = nullptr;
    QComboBox* CEstado = nullptr;
    QLabel* DBEdit1 = nullptr;
    QPushButton* btook = nullptr;

    // Line entry (Panel6).
    data::FinderEdit* busca = nullptr;
    data::FinderEdit* bart = nullptr;
    QLabel* RzDBLabel1 = nullptr;
    QLabel* DBText3 = nullptr;
    QLabel* DBText4 = nullptr;
    QLabel* DBEdit4 = nullptr;
    QLabel* CuCOSTOANT = nullptr;
    QLineEdit* costo = nullptr;
    QLineEdit* CUMARGEN = nullptr;
    QLineEdit* PRventa = nullptr;
    QLineEdit* EditIVA2 = nullptr;
    QLineEdit* Ec = nullptr;
    QLineEdit* EP2 = nullptr;
    QPushButton* agregar = nullptr;
    QPushButton* OK = nullptr;

    QTableView* Grid11 = nullptr;
    QPushButton* BOLINEA = nullptr;
    QLabel* Totalcom = nullptr;
    QLabel* CUIVA = nullptr;
    QLabel* CuNETO = nullptr;

    QPushButton* BNUEVA = nullptr;
    QPushButton* SpeedButton6 = nullptr;  // "&Guardar"
    QPushButton* SpeedButton7 = nullptr;  // "&Borrar"
    QPushButton* SpeedButton1 = nullptr;  // "&Consultar"
    QPushButton* SpeedButton2 = nullptr;  // "&Pagos"
    QPushButton* SpeedButton3 = nullptr;  // "Nuevo &Artículo"
    QPushButton* LISTA = nullptr;         // "Buscar"
    QPushButton* SpeedButton10 = nullptr; // "&Salir de Compras"
    QPushButton* Binstr = nullptr;
    QWidget* PanInst = nullptr;

    DocumentLines& lines() { return *lines_; }

    void newPurchase();
    void addLine();
    void deleteLine();
    bool savePurchase(); // false when nothing was stored (the message was shown)
    void clearAll();
    void supplierChosen(); // btook
    void searchArticle(); // LISTA: the advanced search, modal
    void fillFromDescription(); // OK
    // The purchase query and the payments windows, opened by "&Consultar" and "&Pagos".
    void setOpeners(std::function<void()> query, std::function<void()> payments);

private:
    // The article taken with Enter in the advanced search becomes the current one.
    void articleChosen(const QString& artzip, const QString& codfab) override;
    void build();
    QWidget* buildHeader();
    QWidget* buildLineEntry();
    void articleMoved();
    void costChanged();
    void refreshTotals();
    void checkDuplicateNumber();
    void showLastInvoice();

    Tdm& dm_;
    data::TableDataset& articles_;
    data::TableDataset* TCOMPRAS = nullptr;
    std::unique_ptr<DocumentLines> lines_;
    double vat_ = 0;
    std::function<void()> openQuery_, openPayments_;
    QPointer<TFsinfinder1> search_; // handed this window as its receiver
};

} // namespace backoffice
