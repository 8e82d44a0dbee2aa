#pragma once
// "ORDENES de Compra": a purchase order entered line by line in an editable grid, or proposed from the
// articles marked for re-order, stored as OCOMPRAS and DETOCOMPRAS rows (PurchaseOrder).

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
}

namespace backoffice {

class DocumentLines;
class Tdm;

class TFOCompras : public QWidget {
    Q_OBJECT
public:
    explicit TFOCompras(Tdm& dm, QWidget* parent = nullptr);
    ~TFOCompras() override;

    QDateEdit* ff1 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QComboBox* CC = nullptr;
    data::FinderEdit* np = nullptr;
    QLabel* DBText2 = nullptr;
    QLineEdit* EditIVA2 = nullptr;
    QLabel* DBText3 = nullptr;
    data::FinderEdit* bart = nullptr;
    data::FinderEdit* busca = nullptr;
    QLabel* DBText1 = nullptr;
    QLineEdit* costo = nullptr;
    QLineEdit* Ec = nullptr;
    QPushButton* agregar = nullptr;
    QTableView* Grid11 = nullptr;
    QLabel* TOTALcom = nullptr;
    QPushButton* BNueva = nullptr;     // "&Nueva"
    QPushButton* BGuardar = nullptr;   // "&Guardar"
    QPushButton* BBorrar = nullptr;    // "&Borrar"
    QPushButton* BImprimir = nullptr;  // "&Imprimir"
    QPushButton* BSalir = nullptr;     // "&Salir"
    QPushButton* BMarcados = nullptr;  // "Productos Marcados en mostrador"
    QPushButton* BBorraLinea = nullptr; // "Borrar Línea seleccionada"

    DocumentLines& lines() { return *lines_; }
    void setPrintOpener(std::function<void()> open) { openPrint_ = std::move(open); }

    void newOrder();
    void addLine();
    void deleteLine();
    bool save(); // false when nothing was stored (the message was shown)
    void proposeOrder();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void articleMoved();
    void refreshTotal();
    void showLastOrder();
    int selectedRow() const;

    Tdm& dm_;
    std::unique_ptr<DocumentLines> lines_;
    std::function<void()> openPrint_;
};

} // namespace backoffice
