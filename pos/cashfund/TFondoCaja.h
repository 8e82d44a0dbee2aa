#pragma once
// "Fondo de Caja": the cash fund put into the drawer, as rows of FONDO edited through a navigator and
// five data-aware edits, on the till's transaction. Opened from the options window; stays on top.

#include "cashfund/CashFundTable.h"

#include "data/DataSource.h"
#include "data/FieldLinks.h"
#include "data/Navigator.h"
#include "data/Session.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace db {
class Transaction;
}

namespace cashfund {

class TFondoCaja : public QWidget {
    Q_OBJECT
public:
    // `transaction`: the till's, started when it is not.
    explicit TFondoCaja(std::function<db::Transaction&()> transaction, QWidget* parent = nullptr);

    void FormShow(); // FONDO opened (re-read when it already is)

    data::Session& session() { return session_; }
    data::QueryDataset& IBTfondo() { return table_.dataset(); }

    data::DataSource* DSfondo;
    data::Navigator* DBNavigator1;
    QLineEdit* DBFecha;
    QLineEdit* DBCaja;
    QComboBox* DBDescripcion;
    QLineEdit* DBImporte;
    QLineEdit* DBHora;
    QPushButton* BCerrar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();

    data::Session session_;
    CashFundTable table_;
    data::FieldLinks* links_ = nullptr;
};

} // namespace cashfund
