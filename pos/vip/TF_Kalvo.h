#pragma once
// The VIP card window (modeless): the card found by its code, the purchase's points confirmed, returned
// bottles discounted with a bottle voucher on the sale, and the way to the prizes. Everything needs a
// found card; the purchase's points are credited once per showing, by the confirmation or by the bottle
// discount, whichever comes first.

#include "document/TillSale.h"

#include "data/FieldLinks.h"
#include "data/QueryDataset.h"
#include "data/Session.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;

namespace pos {
class TillOptions;
}

namespace vip {

class TF_Kalvo : public QWidget {
    Q_OBJECT
public:
    struct Steps {
        // The sale screen's bottle voucher for that many bottles; true when its line went on the sale.
        std::function<bool(int count)> bottleVoucher;
        // The exchange window for the customer and the value of the card's points.
        std::function<void(qint64 idcli, double valor)> showPrizes;
    };

    TF_Kalvo(const document::TillSale& sale, pos::TillOptions& options, Steps steps, QWidget* parent = nullptr);
    ~TF_Kalvo() override;

    void BuscaClick();      // F1, Enter in Ecod, "&Contar Envases"
    void GuardarPClick();   // F2
    void BenvasesClick();   // F3
    void btn_canjeClick();  // F5
    void EmontoChange();    // the purchase's points again, no lookup
    // The sale's total as this purchase's amount, its points worked out again even when it is the
    // amount the last showing had.
    void setPurchase(const QString& total);
    void enterInAmounts();  // Enter in Epuntos, ENV or Emonto

    bool cardFound() const { return idcli_ > 0; }

    QLineEdit* Ecod;
    QLineEdit* DBNombre;
    QLineEdit* DBDocumen;
    QLineEdit* DBPuntos;
    QLineEdit* DBEnvases;
    QLineEdit* Emonto;
    QLineEdit* Epuntos;
    QLineEdit* ENV;
    QPushButton* Busca;
    QPushButton* GuardarP;
    QPushButton* Benvases;
    QPushButton* btn_salir;
    QPushButton* btn_canje;
    QPushButton* Actualizar;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    std::optional<double> pointValue(); // Evalor, with a message when it is not above 0
    void message(const QString& text);
    void creditedNow();

    document::TillSale sale_;
    pos::TillOptions& options_;
    Steps steps_;
    data::Session session_;
    std::unique_ptr<data::QueryDataset> cli_;    // freed before their session
    std::unique_ptr<data::QueryDataset> puntos_;
    qint64 idcli_ = 0;
    bool credited_ = false;
};

} // namespace vip
