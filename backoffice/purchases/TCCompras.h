#pragma once
// "Consulta de facturas de Compras": stored purchase invoices with their lines, a date filter, deleting
// an invoice or a line, the article card of a line and the invoice's payments.

#include <QWidget>

#include <functional>

class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;

namespace data {
class DataGrid;
class FinderEdit;
class SumList;
class TableDataset;
}

namespace backoffice {

class Tdm;

class TCCompras : public QWidget {
    Q_OBJECT
public:
    explicit TCCompras(Tdm& dm, QWidget* parent = nullptr);

    data::TableDataset* Tcompras = nullptr;
    data::TableDataset* IBTable2 = nullptr;
    data::SumList* SumList1 = nullptr;
    data::DataGrid* DBGrid1 = nullptr;
    data::DataGrid* DBGrid2 = nullptr;
    QLabel* Totcom = nullptr;
    QLabel* DBEdit1 = nullptr;
    data::FinderEdit* NFAC = nullptr;
    QWidget* PanelFechas = nullptr;
    QDateEdit* F1 = nullptr;
    QDateEdit* F2 = nullptr;
    QPushButton* SpeedButton4 = nullptr; // "Rango de &Fechas"
    QPushButton* SpeedButton1 = nullptr; // "&OK"
    QPushButton* BitBtn2 = nullptr;      // "&Cancelar"
    QPushButton* VerPago = nullptr;      // "&Ver PAGOS"
    QPushButton* SpeedButton2 = nullptr; // "&Borrar factura"
    QPushButton* SpeedButton3 = nullptr; // "&Refrescar"
    QPushButton* BitBtn1 = nullptr;      // "&Salir"
    QMenu* PopupMenu1 = nullptr;

    // The invoice that became current, for the payments window.
    void setInvoiceFollower(std::function<void(qint64)> follow) { follow_ = std::move(follow); }
    void setPaymentsOpener(std::function<void(qint64)> open) { openPayments_ = std::move(open); }

    void applyFilter();
    void removeInvoice();
    void removeArticle();
    void showArticleCard();
    void refresh();

private:
    void invoiceMoved();

    Tdm& dm_;
    std::function<void(qint64)> follow_;
    std::function<void(qint64)> openPayments_;
};

} // namespace backoffice
