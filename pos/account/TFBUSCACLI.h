#pragma once
// "BUSCAR CLIENTE": the customers by name over the till's transaction, found as the name is typed;
// Enter or "&SI" hands the current customer's document number to the current-account dialog, Esc or
// "ESC = CERRAR" hands it none. Either way the window closes.

#include "data/Session.h"

#include <QDialog>

#include <functional>
#include <optional>

class QPushButton;

namespace data {
class DataGrid;
class FinderEdit;
class QueryDataset;
}

namespace account {

class TFBUSCACLI : public QDialog {
    Q_OBJECT
public:
    TFBUSCACLI(std::function<db::Transaction&()> transaction, std::function<void(const QString&)> chosen,
        QWidget* parent = nullptr);
    ~TFBUSCACLI() override;

    // Shown modally, the customers read again and the finder focused.
    void open();
    void SIClick();     // Enter in the grid, "&SI"
    void closeClick();  // Esc in the grid, "ESC = CERRAR"
    void helpClick();   // "&Ayuda"

    static QString helpText();

    data::FinderEdit* DBFinder1;
    data::DataGrid* DBGrid1;
    QPushButton* BSI;
    QPushButton* BCerrar;
    QPushButton* BAyuda;
    data::QueryDataset* clientes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void finish(const QString& documen);

    data::Session session_;
    std::function<void(const QString&)> chosen_;
    std::optional<QString> choice_;
};

} // namespace account
