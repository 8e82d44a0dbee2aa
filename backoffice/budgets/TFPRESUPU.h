#pragma once
// "PRESUPUESTOS": a customer's budget built line by line at the customer's price list and stored
// through Budget; it stays on top and exists from start-up.

#include <QWidget>

#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace data {
class FinderEdit;
}

namespace backoffice {

class DocumentLines;
class Tdm;

class TFPRESUPU : public QWidget {
    Q_OBJECT
public:
    explicit TFPRESUPU(Tdm& dm, QWidget* parent = nullptr);
    ~TFPRESUPU() override;

    // Header (Panel6).
    QDateEdit* ff1 = nullptr;
    QLineEdit* EDNUMPRES = nullptr;
    data::FinderEdit* np = nullptr;
    QLabel* DBText2 = nullptr;
    QLineEdit* CC = nullptr;
    QLabel* DBText7 = nullptr;
    QCheckBox* CheckStock = nullptr;

    // Line entry.
    data::FinderEdit* bart = nullptr;
    data::FinderEdit* busca = nullptr;
    QLabel* DBText5 = nullptr;
    QLineEdit* PRventa = nullptr;
    QLineEdit* Ec = nullptr;
    QLabel* Rzagrega = nullptr;
    QPushButton* ag = nullptr;

    QTableView* Grid111 = nullptr;
    QLabel* TOTALcom = nullptr;
    QMenu* lineMenu = nullptr; // "Borrar Línea seleccionada"

    QPushButton* Bnuevo = nullptr;
    QPushButton* SpeedButton6 = nullptr;  // "&Guardar"
    QPushButton* SpeedButton7 = nullptr;  // "&Borrar"
    QPushButton* SpeedButton8 = nullptr;  // "&Imprimir"
    QPushButton* SpeedButton10 = nullptr; // "&Salir de Presupuestos"
    QPushButton* Binstr = nullptr;

    DocumentLines& lines() { return *lines_; }
    // The window that "&Imprimir" shows.
    void setPrintWindow(QWidget* window) { printWindow_ = window; }

    void newBudget();
    void addLine();
    bool save(); // false when nothing was stored
    void clearLines();
    void deleteLine();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void bindKeys();
    void priceByText();
    void priceByList();
    void customerMoved();
    void computeTotals();
    void showLastStored();
    void setFinders(bool enabled);

    Tdm& dm_;
    std::unique_ptr<DocumentLines> lines_;
    QWidget* printWindow_ = nullptr;
};

} // namespace backoffice
