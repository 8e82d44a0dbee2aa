#pragma once
// The cancel panel Panel3 of the sale screen: F6 (and the current-account dialog's "Del = Anular venta")
// shows it, a user name and that user's code are typed, Enter in `EditCOD` checks them and cancels the
// sale; Esc hides it. The controls are built into the sale screen's empty Panel3.

#include "payment/CancelAuthorisation.h"
#include "payment/SaleCancellation.h"

#include <QObject>

class QFrame;
class QLabel;
class QLineEdit;

namespace payment {

class PanelCancelacion : public QObject {
    Q_OBJECT
public:
    PanelCancelacion(QFrame* Panel3, const document::TillSale& sale, CancelAuthorisation& autorizacion);

    // Popup "Cancelar" (F6) and "F6 = CANCELAR": the code field emptied, the panel in front at its size,
    // `EditCOD` emptied, the name focused. The sale and its pending-sale mark stay until a cancel went through.
    void Cancelar1Click();
    // Enter in `EditCOD`. True when the sale was cancelled.
    bool EditCODEnter();
    void hidePanel(); // Esc in `En` or `EditCOD`

    QFrame* Panel3;
    QLabel* Titulo; // "DEBE INGRESAR EL CODIGO DE CANCELACION"
    QLineEdit* En;
    QLineEdit* EditCOD;

signals:
    void saleCancelled(); // the sale was cancelled and the screen cleared

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    document::TillSale v_;
    CancelAuthorisation& autorizacion_;
};

} // namespace payment
