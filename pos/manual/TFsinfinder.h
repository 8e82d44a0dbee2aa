#pragma once
// "BUSCAR ARTICULOS. ": finds articles by part of their description or by code, shows price (of the
// sale's price list) and stock, marks an article for re-order (F1) and picks it into the manual-line
// window (Enter in the grid). Reads through the sale screen's connection and transaction.

#include "document/TillSale.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace data {
class DataGrid;
class DataSource;
class FieldLinks;
class QueryDataset;
class Session;
}
namespace pos {
class TillOptions;
}
namespace ui {
class TouchKeyboard;
}

namespace manual {

class TFmanual;

class TFsinfinder : public QDialog {
    Q_OBJECT
public:
    TFsinfinder(const document::TillSale& sale, pos::TillOptions& options, TFmanual& manual,
        ui::TouchKeyboard* keyboard, QWidget* parent = nullptr);
    ~TFsinfinder() override;

    void ok2Click();      // the description search
    void ok3Click();      // the code search
    void pick();          // Enter in the grid
    void MARCAR1Click();  // F1 on the grid
    qint64 editId() const { return editId_; } // EditID

    data::QueryDataset& result() { return *query_; }

    QLineEdit* Eart;
    QLineEdit* EdCodigo;
    data::DataGrid* DBGrid1;
    QLineEdit* DBstock;
    QLineEdit* eid;
    QLineEdit* DBEdit3;
    QLineEdit* DBEdit2;
    QLineEdit* DBEdit1;
    QLineEdit* DBEdit4;
    QLineEdit* DBcantimarcado;
    QLineEdit* precio;
    QLineEdit* costo;
    QPushButton* OK;
    QPushButton* ok2;
    QPushButton* ok3;
    QPushButton* Teclado; // "Teclado virtual"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void createControls();
    void run(const QString& sql, const QString& param, const QVariant& value);
    QString current(const QString& field) const;
    bool hasRow() const;

    document::TillSale sale_;
    pos::TillOptions& options_;
    TFmanual& manual_;
    ui::TouchKeyboard* keyboard_;
    std::unique_ptr<data::Session> session_;
    data::QueryDataset* query_ = nullptr;
    data::DataSource* DSArt = nullptr;
    data::FieldLinks* links_ = nullptr;
    qint64 editId_ = 0;
};

} // namespace manual
