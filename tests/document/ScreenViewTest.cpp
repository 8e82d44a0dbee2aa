// The sale screen's widgets following the state the steps work on: a field's edit reaches the state at
// once, and a step's change shows on the change signal; the grids are views of its lines.

#include "DocumentFixture.h"

#include "SaleScreenView.h"
#include "sale/SaleLinesModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

TEST_F(DocumentFixture, WidgetsGoInAndComeBackOut)
{
    // The other widgets are children of window but live on the stack. Being declared after it,
    // they are destroyed first and leave its child list, so window does not delete them a second
    // time.
    QWidget window;
    QTableView grid(&window);
    // The grid reads the lines from the state's own model, so it needs no entry in the controls
    // below.
    grid.setModel(&s.lines());
    QLabel total("25.00", &window), vuelto("0", &window), letra("P", &window), estado("x", &window);
    QDoubleSpinBox cash(&window);
    cash.setRange(0, 1e9);
    QLineEdit ecod("779", &window), nombre("Consumidor Final", &window);
    QCheckBox abierto(&window);
    QComboBox iva(&window);
    iva.addItems({"1  Resp. Inscripto", "5  Consumidor Final"});
    QPushButton bticket(&window), btotal(&window);
    abierto.setChecked(true);
    bticket.setEnabled(false);
    sale::LineaVenta pan;
    pan[0] = "PAN";
    // The VAT contained in 25.00 at 21 percent, which cashChanged is later expected to bring to
    // eiva.
    pan[3] = "4.34";
    pan[5] = "25.00";
    s.insertLine(pan, {"PAN", "25.00"});
    bool notice = true;

    pos::SaleScreenView::Controls c;
    c.LabTOTAL = &total;
    c.Label25 = &vuelto;
    c.LLetra = &letra;
    c.LESTADO = &estado;
    c.Editpagopar = &cash;
    c.Ecod = &ecod;
    c.Ednombre = &nombre;
    c.Chk_estado = &abierto;
    c.Comboiva = &iva;
    c.bticket = &bticket;
    c.BTotal = &btotal;
    c.voucherNoticeVisible = [&] { return notice; };
    c.showVoucherNotice = [&](bool v) { notice = v; };
    pos::SaleScreenView view(s, c);
    // Takes the widgets' starting values into the state, such as the total of 25.00 and the open
    // document. It has to run before the steps, which read the state and not the widgets.
    view.load();
    document::SaleDocument d(s, o, {session, writer, devices});
    useKind(2);

    cash.setValue(30);
    d.cashChanged(30);
    // The steps write to the state only; the widgets are up to date once the change signal has
    // been sent.
    s.notify();
    // 30 in cash against a total of 25.00 leaves 5.00 change.
    EXPECT_EQ(vuelto.text(), "5.00");
    EXPECT_EQ(s.eiva, "4.34");
    EXPECT_TRUE(notice);

    EXPECT_EQ(s.Editpagopar, 30); // the field's edit, with no step between
    ASSERT_TRUE(d.payWithChange());
    s.notify();
    ASSERT_EQ(writer.calls.size(), 1u);
    EXPECT_EQ(writer.calls[0].lineas, 1);
    EXPECT_EQ(writer.calls[0].total, "25.00");
    EXPECT_FALSE(abierto.isChecked());
    // Closing puts the letter back to C, although the plain sale ran under P; the next opening on
    // kind 2 sets P again.
    EXPECT_EQ(letra.text(), "C");
    EXPECT_TRUE(bticket.isEnabled());
    EXPECT_FALSE(btotal.isEnabled());
    EXPECT_FALSE(ecod.isEnabled());
    EXPECT_EQ(ecod.text(), "");
    EXPECT_EQ(nombre.text(), "CONSUMIDOR FINAL");
    EXPECT_EQ(iva.currentText(), "5  Consumidor Final");
    EXPECT_FALSE(notice);
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), "PAN"); // the lines stay until the next opening

    d.f12Key();
    s.notify();
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_TRUE(s.MiniGrid1.empty());
    EXPECT_EQ(total.text(), "0");
    EXPECT_TRUE(abierto.isChecked());
    EXPECT_EQ(letra.text(), "P");
    EXPECT_TRUE(ecod.isEnabled());
}
