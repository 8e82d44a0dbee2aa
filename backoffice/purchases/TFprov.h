#pragma once
// "Proveedores": the supplier file PROVEED (the data module's IBprov) on a card page and a list page,
// its order, the printed list and saving.

#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace data {
class DataGrid;
class FieldLinks;
class Navigator;
}

namespace backoffice {

class Tdm;

class TFprov : public QWidget {
    Q_OBJECT
public:
    explicit TFprov(Tdm& dm, QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QLineEdit* DBEdit6 = nullptr; // ID
    QLineEdit* DBEdit7 = nullptr; // NOMBRE
    QLineEdit* DBEdit1 = nullptr; // DOM
    QLineEdit* DBEdit2 = nullptr; // CPLOC
    QLineEdit* DBEdit3 = nullptr; // PROVINCIA
    QComboBox* DBComboBox1 = nullptr; // RESPIVA
    QComboBox* DBComboBox2 = nullptr; // TIPODOC
    QLineEdit* DBEdit8 = nullptr; // DOCUMEN
    QLineEdit* DBEdit4 = nullptr; // DESCUENTO
    QLineEdit* DBEdit5 = nullptr; // TEL
    QPlainTextEdit* DBMemo1 = nullptr; // OBS
    QLineEdit* RzDBEdit1 = nullptr; // EMAIL
    data::DataGrid* DBGrid1 = nullptr;
    data::Navigator* DBNavigator1 = nullptr;
    QComboBox* ComboORDEN = nullptr;
    QPushButton* SpeedButton2 = nullptr; // "&Imprimir"
    QToolButton* RzMenuButton1 = nullptr; // "Imprimir"
    QPushButton* SpeedButton1 = nullptr; // "Ver Cuenta Cte"
    QPushButton* SpeedButton3 = nullptr; // "&GUARDAR"
    QPushButton* BitBtn1 = nullptr;      // "&Cerrar"

    // "Ver Cuenta Cte" and "&Cerrar" reach the payments and the purchase windows through these.
    void setPaymentsOpener(std::function<void()> open) { openPayments_ = std::move(open); }
    void setSupplierTarget(std::function<void(const QString& name)> put) { putSupplier_ = std::move(put); }

    void sortBy(int index);
    void print(const QString& sql);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Tdm& dm_;
    data::FieldLinks* links_ = nullptr;
    std::function<void()> openPayments_;
    std::function<void(const QString&)> putSupplier_;
};

} // namespace backoffice
