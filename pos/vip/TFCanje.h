#pragma once
// "Canje de Puntos acumulados": the card's points as money off the purchase (not offered yet: nothing is
// exchanged) or for a prize of PREMIOS_KALVO, on the card found last in TF_Kalvo.

#include "data/DataGrid.h"
#include "data/FieldLinks.h"
#include "data/PictureBox.h"
#include "data/QueryDataset.h"
#include "data/Session.h"

#include <QWidget>

#include <functional>
#include <memory>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace db {
class Transaction;
}

namespace vip {

class TFCanje : public QWidget {
    Q_OBJECT
public:
    explicit TFCanje(std::function<db::Transaction&()> transaction, QWidget* parent = nullptr);
    ~TFCanje() override;

    // Shown for that customer with the value of the card's points; the prizes read again.
    void showFor(qint64 idcli, double valor);
    void optionsClick(int item);  // 0 money off the purchase, 1 other prizes
    void Btn_pide_premioClick();   // the exchange

    data::QueryDataset& IBQCanje() { return *prizes_; }

    QRadioButton* Opcion0;
    QRadioButton* Opcion1;
    QLabel* Lpesos;
    QLabel* LAhorra;
    QLabel* Imgpesos;
    data::DataGrid* GridPremios;
    data::PictureBox* ImgPremio;
    QPushButton* Btn_pide_premio;
    QPushButton* BTN_cerrar;

private:
    void createControls();

    std::function<db::Transaction&()> transaction_;
    data::Session session_;
    std::unique_ptr<data::QueryDataset> prizes_; // freed before its session
    data::DataSource* DSCanje = nullptr;
    QButtonGroup* opciones_ = nullptr;
    qint64 idcli_ = 0;
};

} // namespace vip
