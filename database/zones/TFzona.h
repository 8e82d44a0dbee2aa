#pragma once
// "Zonas": the customers' zones on a table of their own. The program gives the data session (its
// connection and transaction); the table opens when the window becomes active, and its posts wait for
// the program's next commit.

#include "data/DataGrid.h"
#include "data/DataSource.h"
#include "data/Navigator.h"
#include "data/Session.h"
#include "data/TableDataset.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace zones {

class TFzona : public QWidget {
    Q_OBJECT
public:
    explicit TFzona(data::Session& session, QWidget* parent = nullptr);

    data::Session& session() const { return session_; }
    void openTable(); // opens the zones table when the session is connected

    data::TableDataset* tzona;
    data::DataSource* DSzona;

    QTabWidget* PageControl1;
    QWidget* Ficha;
    QLineEdit* EditID;
    QLineEdit* EditZONA;
    QLineEdit* EditRECARGO;
    // The price-list choice is shown but not stored.
    QRadioButton* Lista1;
    QRadioButton* Lista2;
    QRadioButton* Lista3;
    QWidget* Lista;
    data::DataGrid* Grid;
    data::Navigator* Navegador;
    QPushButton* BCerrar;

protected:
    bool event(QEvent* event) override;

private:
    data::Session& session_;
};

} // namespace zones
