#pragma once
// "Medios de pago": the payment means the tills offer (FORMADEPAGO), one row at a time with a
// navigator, on the window's own table `tmedios`. Rows 0 to 4 keep their numbers and stay.

#include <QVariant>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace data {
class DataSource;
class FieldLinks;
class Navigator;
class PictureBox;
class TableDataset;
}

namespace backoffice {

class Tdm;

class TFormapago : public QWidget {
    Q_OBJECT
public:
    explicit TFormapago(Tdm& dm, QWidget* parent = nullptr);
    ~TFormapago() override;

    data::TableDataset* tmedios = nullptr;
    QLineEdit* DBEdit1 = nullptr;      // ID "Nº de Medio"
    QLineEdit* DBEdit2 = nullptr;      // NOMBRE "Descripción"
    QCheckBox* DBCheckBox1 = nullptr;  // RECARGO "&Aplicar recargo"
    QLineEdit* DBEdit3 = nullptr;      // POR_RECARGO "%"
    data::PictureBox* DBImage1 = nullptr;  // IMAGEN
    data::DataSource* dsmedios = nullptr;
    data::Navigator* DBNavigator1 = nullptr;
    QPushButton* BitBtn1 = nullptr;    // "&Cerrar"

protected:
    void showEvent(QShowEvent* event) override;

private:
    data::FieldLinks* links_ = nullptr;
    QVariant previousNumber_; // the row's number when its edit began
};

} // namespace backoffice
