// The payment window and the cancel panel on sale-screen widgets, through the sale screen's view of its
// state: the cash box, the surcharge row on the grid and the cleared screen are what the cashier sees.
#include "PaymentFixture.h"

#include "SaleScreenView.h"
#include "sale/SaleLinesModel.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// Drives the payment window and the cancel panel over one SaleState, pantalla, that the view
// mirrors onto bare Qt widgets, so the tests assert on labels, grid cells and check boxes. SetUp
// builds the view on the state, then the document, then a TillSale that both windows receive.
// Payment steps run through a callback that notifies the view after each one, while
// ticketOnWidgets changes the state directly and has to notify by hand. TearDown takes the objects
// down before the base fixture they rely on.
class OnWidgets : public PaymentFixture {
protected:
    void SetUp() override
    {
        PaymentFixture::SetUp();
        // A QDoubleSpinBox stops at 99.99 by default and clamps silently, so the 220 expected
        // below would never show.
        cash.setRange(-1e9, 1e9);
        grid.setModel(&pantalla.lines());
        pos::SaleScreenView::Controls c;
        c.LabTOTAL = &total;
        c.Label16 = &total16;
        c.Editpagopar = &cash;
        c.Chk_estado = &abierto;
        c.edita = &edita;
        c.bticket = &bticket;
        view = std::make_unique<pos::SaleScreenView>(pantalla, c);
        view->load();
        screenDoc = std::make_unique<document::SaleDocument>(pantalla, o,
            document::SaleServices{session, *writer, devices});
        // The transaction is passed as a function, so tr is read at each call and not fixed here.
        document::TillSale v{pantalla, o, *screenDoc, session,
            [this]() -> db::Transaction& { return *tr; },
            [this](const std::function<void()>& step) {
                // The step finishes before the view is told, so the widgets never show it half
                // done; if it throws, notify is skipped.
                step();
                pantalla.notify();
                return true;
            },
            nullptr};
        ventana = std::make_unique<payment::TFormapago>(v);
        Panel3 = std::make_unique<QFrame>();
        panel = new payment::PanelCancelacion(Panel3.get(), v, autorizacion);
        addCajero(3, "JEFE", "ADMINISTRADOR", "4321");
    }
    void TearDown() override
    {
        // The windows go first because they work on screenDoc through the TillSale; the view goes
        // before the base teardown.
        Panel3.reset();
        ventana.reset();
        screenDoc.reset();
        view.reset();
        PaymentFixture::TearDown();
    }

    // F12 and one line of 200.00 on the widgets.
    void ticketOnWidgets()
    {
        screenDoc->openTicket(false);
        pantalla.notify();
        printers_->ostrak().ImprimirArticulo("YERBA SUAVE 1KG", 1, 200, 21, 0);
        // The fourth cell is the VAT contained in the price at 21%: 200 - 200 / 1.21 = 34.71.
        const QStringList cells{"YERBA SUAVE 1KG", "1", "200.00", "34.71", "0", "200.00", "5", "200.00"};
        sale::LineaVenta row;
        for (int col = 0; col < cells.size(); ++col)
            row[col] = cells[col];
        row[sale::LineaVenta::TasaIva] = "21";
        pantalla.emptyGrids();
        pantalla.insertLine(row, {cells[0], QString()});
        pantalla.setTotal(200);
        pantalla.notify();
    }

    // An index outside the model gives an invalid QVariant and so "", which means an empty grid
    // and a blank cell read alike.
    QString cell(int row, int col) const { return grid.model()->index(row, col).data().toString(); }

    sale::SaleState pantalla;
    QTableView grid;
    QLabel total{"0"}, total16{"0"};
    QDoubleSpinBox cash;
    QCheckBox abierto, edita;
    QPushButton bticket;
    std::unique_ptr<pos::SaleScreenView> view;
    std::unique_ptr<document::SaleDocument> screenDoc;
    ui::FixedClock clock{QDateTime(QDate(2026, 3, 14), QTime(10, 0))};
    payment::CancelAuthorisation autorizacion{&clock};
    std::unique_ptr<QFrame> Panel3;
    payment::PanelCancelacion* panel = nullptr;
};

TEST_F(OnWidgets, TheSurchargedPaymentShowsOnTheSaleScreen)
{
    useKind(0);
    setSurcharge(1, 1, 10);
    ticketOnWidgets();
    ventana->show();
    ventana->num1->clear();
    QTest::keyClicks(ventana->num1, "100");
    // 200.00 plus the 10% surcharge of 20.00, shown before the payment is confirmed.
    EXPECT_DOUBLE_EQ(cash.value(), 220);
    QTest::keyClick(ventana->bt1, Qt::Key_Space);
    ASSERT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    // The surcharge is a row of its own after the article, and both stay on the grid once the
    // payment is stored.
    ASSERT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(cell(1, 0), "RECARGO % 10.00");
    EXPECT_EQ(cell(1, sale::SaleLinesModel::kMiniDescripcion), "RECARGO");
    EXPECT_EQ(total.text(), "220.00");
    EXPECT_EQ(total16.text(), "0");
    EXPECT_DOUBLE_EQ(cash.value(), 0);
    EXPECT_FALSE(abierto.isChecked());
    EXPECT_DOUBLE_EQ(rows("select TOTAL from FACTURAS").at(0).at(0).toDouble(), 220);
}

TEST_F(OnWidgets, ACancelEmptiesTheSaleScreenAndWritesNothing)
{
    useKind(0);
    ticketOnWidgets();
    edita.setChecked(true);
    panel->Cancelar1Click();
    // The click alone cancels nothing: edita stays checked until the name and password that SetUp
    // registered are confirmed with Enter.
    EXPECT_TRUE(edita.isChecked());
    QTest::keyClicks(panel->EditCOD, "4321");
    panel->En->setText("JEFE");
    QTest::keyClick(panel->EditCOD, Qt::Key_Enter);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_EQ(cell(0, 0), "");
    EXPECT_EQ(total.text(), "0");
    EXPECT_FALSE(abierto.isChecked());
    EXPECT_FALSE(edita.isChecked());
    EXPECT_TRUE(bticket.isEnabled());
    EXPECT_EQ(printers_->virtualOstrak().document(), fiscal::VirtualOstrak::Documento::Ninguno);
    EXPECT_EQ(count("FACTURAS"), 0);
}
