#pragma once
// "PENDIENTES": the pending sales, newest selected, over the till's transaction. Enter loads the
// selected one (and sends it to the printer while items print), Esc leaves, Insert starts a new sale,
// keypad "+" shows its lines; F1, F10 and F12 open a quote, an invoice or a ticket on the sale screen.
// Modeless and on top of the sale screen.

#include "pending/PendingSales.h"

#include "data/Session.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;

namespace data {
class DataGrid;
class DataSource;
class FieldLinks;
class QueryDataset;
}

namespace pending {

class TFarticulos;

// The sale screen's openings the list's keys run.
struct ScreenOpenings {
    std::function<void()> quote;   // F1
    std::function<void()> invoice; // F10
    std::function<void()> ticket;  // F12
    // Enter and Insert: the manual-line window for the sale being built, with its seller and talon.
    std::function<void(const QString& seller, const QString& talon)> manualLine;
    // Esc: the sale being built is the cashier's again.
    std::function<void()> cashierSells;
};

class TMOSTRARP : public QDialog {
    Q_OBJECT
public:
    TMOSTRARP(const document::TillSale& sale, pos::TillOptions& options, ScreenOpenings openings,
        QWidget* parent = nullptr);
    ~TMOSTRARP() override;

    // Ctrl+F4 on the sale screen ("Pendientes").
    void PendientesClick();
    // MostrarPendientes: the list read and shown on its newest sale, or the cashier told there is none.
    void MostrarPendientes();

    PendingSales& pending() { return pending_; }
    // The selected sale's ID, 0 when none.
    int selectedId() const;

    // Keys of the grid (and of the window itself for "+", F1, F10, F12).
    void enterKey();
    void escKey();
    void insertKey();
    void plusKey();

    data::DataGrid* DBGrid1;
    QLineEdit* nombre;  // VENDEDOR
    QLineEdit* DBEdit1; // ID
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    data::QueryDataset* query;
    TFarticulos* Farticulos;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool key(int key, Qt::KeyboardModifiers modifiers, bool grid);
    void backToScreen();
    bool hasRow() const; // the list is open on a sale
    // The selected sale's seller, and its talon read as a number plus the given step.
    QString seller() const;
    QString talon(int step) const;
    void manualLine(const QString& seller, const QString& talon);

    document::TillSale sale_;
    data::Session session_;
    PendingSales pending_;
    ScreenOpenings openings_;
    data::DataSource* source_;
    data::FieldLinks* links_;
};

} // namespace pending
