#pragma once
// The sale being built on the sale screen: its lines, totals, cash, buyer and entry fields under the
// controls' names. The sale screen owns one; every sale step reads and writes it, and Grid1 and
// MiniGrid1 are views over its lines' model.

#include "sale/ArticleLookup.h"
#include "sale/LineaVenta.h"

#include <QObject>
#include <QString>

#include <array>
#include <deque>
#include <memory>
#include <set>
#include <vector>

namespace sale {

class SaleLinesModel;

// One row of MiniGrid1 beside its line: description and line total.
using MiniRow = std::array<QString, 2>;

enum class Focus { None, Ecod, EdCant, Editpagopar };

class SaleState : public QObject {
    Q_OBJECT
public:
    SaleState();
    ~SaleState() override;

    // The lines, newest first at the insertion row, and MiniGrid1's rows beside them. Written through the
    // methods below or the model; after writing the vectors directly, call linesReplaced().
    std::deque<LineaVenta> Grid1;
    std::deque<MiniRow> MiniGrid1;
    int fila = 0; // the insertion row: Grid1's current row

    QString LabTOTAL = QStringLiteral("0");
    QString Label16 = QStringLiteral("0"); // total on the photo panel
    QString Label25 = QStringLiteral("0"); // change, main panel
    QString Label15 = QStringLiteral("0"); // change, photo panel
    double Editpagopar = 0;                // cash tendered
    QString eiva = QStringLiteral("0");
    QString LLetra = QStringLiteral("C");
    bool Chk_estado = false;               // a document is open
    bool edita = false;                    // a pending sale is loaded
    QString LNFAC = QStringLiteral("000000");
    QString Edlista = QStringLiteral("1");
    bool ChkPag = true;
    QString LESTADO;
    QString p1; // the cashier's name

    // Buyer.
    QString Ednombre = QStringLiteral("Consumidor Final");
    QString EdCuit = QStringLiteral("00000000");
    QString DOMICILIO = QStringLiteral("DOMICILIO");
    QString Comboiva = QStringLiteral("5  Consumidor Final");
    QString Combodoc = QStringLiteral("7  Sin calificador ");
    QString NUMCLI = QStringLiteral("1");

    // Entry fields and buttons.
    QString Ecod;
    double EdCant = 1;
    bool EcodEnabled = true;
    bool EdCantEnabled = true;
    bool EditpagoparEnabled = true;
    bool BTotalEnabled = true;
    bool BTN_KalvoEnabled = true;
    bool bticketEnabled = true;
    bool BfactuEnabled = true;
    bool voucherNoticeVisible = false; // Panel_img1, Panel_img2, imgenv, Imgenv2
    Focus focus = Focus::None;

    // Not a control: the printer already closed the document on screen, but storing it failed. The
    // next payment or total stores it again without sending a second close.
    bool cierreImpreso = false;
    // Not a control: the document on screen counts as open, but nothing of it is open on the printer (its
    // opening failed, or F10 readied an invoice no buyer opened yet). Its total and its cancel send the
    // printer no close of it.
    bool printerHoldsNothing = false;
    // Not a control: the document on screen was opened through the buyer window, so it is stored with the
    // customer that window found; any other opening stores none.
    bool buyerWindowDocument = false;
    // Not a control: the sale on screen is stored. No ending stores it again (nor closes it on the
    // printer again) until a new sale starts: an opening, or a new line.
    bool saleStored = false;
    // Stored, and no document opened since: what is on screen is a sale already ended.
    bool ended() const { return saleStored && !Chk_estado; }

    // The model Grid1 and MiniGrid1 show.
    SaleLinesModel& lines() { return *model_; }

    // A line at the insertion row in both grids; the insertion row stays on it, so the next goes above.
    void insertLine(const LineaVenta& line, const MiniRow& mini);
    // A line after the last one (the payment's surcharge).
    void appendLine(const LineaVenta& line, const MiniRow& mini);
    void removeLines(const std::set<int>& rows); // Grid1's rows; MiniGrid1 keeps its own
    void emptyGrids();
    // After the vectors were written directly: the views and the total read them again.
    void linesReplaced();

    // The sale's total: column Total of every line, in cents, unreadable cells counting 0.
    double linesTotal() const;
    // The total as shown (LabTOTAL) and its setter for both total labels.
    double total() const;
    void setTotal(double value);
    double vatOfLines() const; // column Iva of the lines

    // The open-document reset of the openings: totals and change "0", cash 0 and enabled, grids
    // emptied, quantity 1, code field enabled and focused (the quote also empties it).
    void openDocumentReset(bool emptyCode);
    // Screen clearing after a sale (the option "Borrar pantalla después del total").
    void clearScreen();
    // The final-consumer buyer after a ticket opening or a sale, with the address given.
    void finalConsumer(const QString& domicilio);

    // The fields, labels and buttons show the state again (after a step changed it).
    void notify() { emit changed(); }

    // The photo panel shows the article just found; the manual-line window opens (the unknown code's Yes).
    void showArticle(const Articulo& a, double precio) { emit articleShown(a, precio); }
    void askManualLine() { emit manualLineAsked(); }

signals:
    void changed();
    void articleShown(const sale::Articulo& a, double precio);
    void manualLineAsked();

private:
    std::unique_ptr<SaleLinesModel> model_;
};

} // namespace sale
