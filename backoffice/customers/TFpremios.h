#pragma once
// "Premios Kalvo": the VIP-card prizes on the data module's prizes table, with their pictures pasted
// from the clipboard. Its posts wait for the program's next commit.

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace data {
class FieldLinks;
class Navigator;
class PictureBox;
}

namespace backoffice {

class Tdm;

class TFpremios : public QWidget {
    Q_OBJECT
public:
    explicit TFpremios(Tdm& dm, QWidget* parent = nullptr);

    QLineEdit* DBEdit1 = nullptr;         // IDP "Nª"
    QLineEdit* DBEdit2 = nullptr;         // PUNTOS "CANT. PUNTOS"
    QLineEdit* DBEdit3 = nullptr;         // PREMIO "DESCRIPCION DEL PREMIO"
    data::PictureBox* DBImage1 = nullptr; // IMAGEN "FOTO"
    data::Navigator* DBNavigator1 = nullptr;
    QPushButton* BitBtn1 = nullptr;       // "&Cerrar"

protected:
    void showEvent(QShowEvent* event) override;

private:
    Tdm& dm_;
    data::FieldLinks* links_ = nullptr;
};

} // namespace backoffice
