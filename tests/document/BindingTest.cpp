// The sale screen's widgets bound to the state the steps work on.

#include "DocumentFixture.h"

#include "document/ScreenBinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

// Takes one sale through real widgets. ScreenBinding::run copies the widgets into the state, calls
// the step, copies the state back out and hands on the step's result. The steps build on each
// other: the cash entered first makes the payment possible, the payment resets the customer and
// buttons but leaves the lines, and F12 clears those for the next sale.
TEST_F(DocumentFixture, WidgetsGoInAndComeBackOut)
{
    QWidget window;
    QTableWidget grid(3, 20, &window), mini(3, 2, &window);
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
    grid.setItem(0, 0, new QTableWidgetItem("PAN"));
    // Column 3 is the line's tax, which ends up in eiva: 25.00 - 25.00 / 1.21 = 4.34.
    grid.setItem(0, 3, new QTableWidgetItem("4.34"));
    grid.setItem(0, 5, new QTableWidgetItem("25.00"));
    mini.setItem(0, 0, new QTableWidgetItem("PAN"));
    bool notice = true;

    document::ScreenBinding::Controls c;
    c.Grid1 = &grid;
    c.MiniGrid1 = &mini;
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
    document::ScreenBinding binding(c);
    // The document works directly on the binding's state, so the binding is declared first and
    // outlives it.
    document::SaleDocument d(binding.state(), o, {session, writer, devices});
    useKind(2);

    cash.setValue(30);
    binding.run([&] { d.cashChanged(30); });
    EXPECT_EQ(vuelto.text(), "5.00");
    EXPECT_EQ(binding.state().eiva, "4.34");
    EXPECT_TRUE(notice);

    ASSERT_TRUE(binding.run([&] { return d.payWithChange(); }));
    ASSERT_EQ(writer.calls.size(), 1u);
    // The grid has three rows, but the two empty ones must not be counted as lines of the sale.
    EXPECT_EQ(writer.calls[0].lineas, 1);
    EXPECT_EQ(writer.calls[0].total, "25.00");
    EXPECT_FALSE(abierto.isChecked());
    EXPECT_EQ(letra.text(), "C");
    EXPECT_TRUE(bticket.isEnabled());
    EXPECT_FALSE(btotal.isEnabled());
    EXPECT_FALSE(ecod.isEnabled());
    EXPECT_EQ(ecod.text(), "");
    EXPECT_EQ(nombre.text(), "CONSUMIDOR FINAL");
    // The combo started on its first entry, so this shows that the reset selects an entry by its
    // text.
    EXPECT_EQ(iva.currentText(), "5  Consumidor Final");
    EXPECT_FALSE(notice);
    EXPECT_EQ(grid.item(0, 0)->text(), "PAN"); // the lines stay until the next opening

    binding.run([&] { d.f12Key(); });
    EXPECT_EQ(grid.item(0, 0)->text(), "");
    EXPECT_EQ(mini.item(0, 0)->text(), "");
    EXPECT_EQ(total.text(), "0");
    EXPECT_TRUE(abierto.isChecked());
    EXPECT_EQ(letra.text(), "P");
    EXPECT_TRUE(ecod.isEnabled());
}
