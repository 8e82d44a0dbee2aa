// The other line writers of the sale screen: the search pick, the bottle voucher and the grid commands.
#include "SaleFixture.h"

#include "sale/SaleLinesModel.h"

using namespace sale;
using L = LineaVenta;

// Each test drives one or more entry commands and then compares the places a line leaves its
// traces: the grid rows, the running total and VAT in st, and the printer's journal. Row 0 is the
// newest line, so a writer's result is read there. The quantity is put in st.EdCant before the
// call and is back at 1 once the line is added. A ticket is already open on the Ostrak printer
// when a test starts, because items go to the printer as they are entered.
class LineWritersTest : public SaleFixture {
protected:
    void SetUp() override
    {
        SaleFixture::SetUp();
        // The offer takes 10 % off from 3 units, so 6 units would cost 54.00 with it and 60.00
        // without it. That gap is how the search pick test tells whether the offer was applied.
        addArticle(2, QStringLiteral("GAL02"), QString(), QStringLiteral("Galletitas"), 10.0, 21.0,
            {{QStringLiteral("CANT_MIN_OFERTA"), 3}, {QStringLiteral("DESCUENTO"), 10.0}, {QStringLiteral("OFERTA"), 1},
                {QStringLiteral("COSTO"), 5.0}});
        addArticle(30, QStringLiteral("A"), QString(), QStringLiteral("Doce cincuenta"), 12.50, 21.0);
        addArticle(31, QStringLiteral("B"), QString(), QStringLiteral("Siete veinticinco"), 7.25, 21.0);
        openOstrakTicket();
    }
    // Not part of SetUp, so that a test can also run the voucher while the article is absent.
    void envase(QVariant price) { addArticle(40, QStringLiteral("ENVASE"), QString(), QStringLiteral("Envase"), price); }
};

TEST_F(LineWritersTest, SearchPickAddsTheArticleWithoutOffersOrPrompts)
{
    settings.impresora.ponercodfab = true;
    st.EdCant = 6;
    ASSERT_EQ(entry->searchPick(2), EntryResult::Added);
    // ponercodfab puts the article code before the name, in the grid and in the text sent to the
    // printer alike.
    EXPECT_EQ(cell(0, L::Descripcion), QStringLiteral("GAL02 Galletitas"));
    EXPECT_EQ(cell(0, L::Cantidad), QStringLiteral("6.00"));
    EXPECT_EQ(cell(0, L::PrecioUnitario), QStringLiteral("10.00"));
    EXPECT_EQ(cell(0, L::Total), QStringLiteral("60.00"));
    // Prices include VAT, so it is taken out of the total and not added: 60.00 / 1.21 = 49.59 net,
    // which leaves 10.41.
    EXPECT_EQ(cell(0, L::Iva), QStringLiteral("10.41"));
    EXPECT_EQ(cell(0, L::Neto), QStringLiteral("49.59"));
    EXPECT_EQ(cell(0, L::IdArticulo), QStringLiteral("2"));
    EXPECT_EQ(cell(0, L::Codigo), QStringLiteral("GAL02"));
    // The columns the stored line reads are filled as for a code entry.
    EXPECT_EQ(cell(0, L::TasaIva), QStringLiteral("21"));
    EXPECT_EQ(cell(0, L::Caja), QStringLiteral("1"));
    // The article's cost of 5.00 is stored with its VAT: 5.00 x 1.21 = 6.05.
    EXPECT_EQ(cell(0, L::Costo), QStringLiteral("6.05"));
    EXPECT_EQ(cell(0, L::Descuento), QStringLiteral("0.00"));
    EXPECT_EQ(cell(0, L::PrecioNeto), QStringLiteral("10.00"));
    EXPECT_EQ(st.LabTOTAL, QStringLiteral("60.00"));
    EXPECT_EQ(st.eiva, QStringLiteral("10.41"));
    EXPECT_EQ(ostrakPrinted(), QStringList{QStringLiteral("ImprimirArticulo(\"GAL02 Galletitas\", 6, 10, 21, 0)")});
    EXPECT_EQ(prompts.priceAsked + prompts.quantityAsked, 0);
    EXPECT_DOUBLE_EQ(st.EdCant, 1);

    // An unknown id shows one message and leaves the row of the first pick as it was.
    ASSERT_EQ(entry->searchPick(99), EntryResult::Failed);
    EXPECT_EQ(shownTexts(), QStringList{texts::kNoSearchArticle});
    EXPECT_EQ(rows(), 1);
}

TEST_F(LineWritersTest, BottleVoucherTakesTheRefundOffTheSale)
{
    envase(2.0);
    ASSERT_EQ(entry->codeEntry(QStringLiteral("A")), EntryResult::Added); // 12.50
    // The sale of A has printed its own item; without this the journal check below would find that
    // call as well.
    ostrak().journal().clear();
    st.EdCant = 3;
    ASSERT_EQ(entry->bottleVoucher(), EntryResult::Added);
    EXPECT_EQ(st.voucherNoticeVisible, true);
    // 3 bottles at 2.00 give a refund of 6.00, which contains 1.04 of VAT. Total and VAT are
    // stored negative, while the net of 4.96 keeps a positive sign. The loop indexes this list by
    // column number, so it needs an entry for each column, in grid order.
    const QStringList expected{QStringLiteral("VALE ENVASES"), QStringLiteral("3.00"), QStringLiteral("2.00"),
        QStringLiteral("-1.04"), QStringLiteral("0"), QStringLiteral("-6.00"), QStringLiteral("0"), QStringLiteral("0"),
        QStringLiteral("4.96"), QStringLiteral("100"), QString(), QString(), QStringLiteral("0"), QStringLiteral("ANA"),
        QString(), QStringLiteral("0"), QStringLiteral("21"), QString(), QString(), QString()};
    for (int col = 0; col < L::kColumnas; ++col)
        EXPECT_EQ(cell(0, col), expected[col]) << col;
    EXPECT_EQ(mini(0, 0), QStringLiteral("VALE ENVASES"));
    EXPECT_EQ(mini(0, 1), QStringLiteral("-6.00"));
    EXPECT_EQ(st.LabTOTAL, QStringLiteral("6.50"));
    EXPECT_EQ(st.Label16, QStringLiteral("6.50"));
    EXPECT_EQ(st.eiva, QStringLiteral("1.13")); // 2.17 - 1.04
    // The printer receives the refund as a general adjustment with a positive amount, not as an
    // item with a negative price.
    EXPECT_EQ(ostrakPrinted(), QStringList{QStringLiteral("AjusteGeneral(\"VALE ENVASES\", 6, true)")});
    EXPECT_NEAR(ostrak().subtotal(), 6.50, 0.005);
    EXPECT_DOUBLE_EQ(st.EdCant, 1);
}

TEST_F(LineWritersTest, BottleVoucherWithoutItsArticleOrPrinterChangesNothing)
{
    // A total that no row accounts for: if the failed voucher recomputed it from the empty grid,
    // it would drop to 0.00.
    st.LabTOTAL = QStringLiteral("20.00");
    EXPECT_EQ(entry->bottleVoucher(), EntryResult::Failed);
    EXPECT_EQ(shownTexts(), QStringList{texts::kNoEnvase});
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(st.LabTOTAL, QStringLiteral("20.00"));

    envase(2.0);
    dialogs.shown.clear();
    ostrak().CancelarDocumento(); // no document: the printer refuses the adjustment
    EXPECT_EQ(entry->bottleVoucher(), EntryResult::PrinterRefused);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, texts::kPrinterCaption);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(st.LabTOTAL, QStringLiteral("20.00"));
}

TEST_F(LineWritersTest, GridCommands)
{
    ASSERT_EQ(entry->codeEntry(QStringLiteral("A")), EntryResult::Added);
    ASSERT_EQ(entry->codeEntry(QStringLiteral("B")), EntryResult::Added);
    // Newest first, the rows are now A, B, A, so index 1 is the only B: 32.25 - 7.25 = 25.00 after
    // it is deleted.
    ASSERT_EQ(entry->codeEntry(QStringLiteral("A")), EntryResult::Added);
    ASSERT_EQ(st.LabTOTAL, QStringLiteral("32.25"));
    // Kept to compare later, because deleting a row lowers the total but not the accumulated VAT.
    const QString vat = st.eiva;
    const int printed = int(ostrak().journal().entries().size());

    // Ctrl+Del: the selected row goes; the total follows; VAT, photo grid and printer stay.
    entry->deleteSelectedLines({1});
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(st.LabTOTAL, QStringLiteral("25.00"));
    EXPECT_EQ(st.Label16, QStringLiteral("25.00"));
    EXPECT_EQ(st.eiva, vat);
    EXPECT_EQ(miniRows(), 3);

    // A cell edited through the grids' model: the total is the sum of the line totals again, and the
    // finished edit resets the entry fields.
    ASSERT_TRUE(st.lines().setData(st.lines().index(0, L::Total), QStringLiteral("20.5")));
    EXPECT_EQ(st.LabTOTAL, QStringLiteral("33.00"));
    st.EdCant = 3;
    st.Ecod = QStringLiteral("77");
    entry->cellEdited();
    EXPECT_EQ(st.LabTOTAL, QStringLiteral("33.00"));
    EXPECT_DOUBLE_EQ(st.EdCant, 1);
    EXPECT_TRUE(st.Ecod.isEmpty());

    // Del: both grids emptied, no line left; total and printer untouched.
    entry->deleteAllLines();
    EXPECT_EQ(st.LabTOTAL, QStringLiteral("33.00"));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(miniRows(), 0);
    EXPECT_TRUE(mini(0, 0).isEmpty());
    EXPECT_EQ(int(ostrak().journal().entries().size()), printed);
    // Emptying the grids left 33.00 on screen; the next finished edit sums the lines again, and
    // with none left that is 0.00.
    entry->cellEdited();
    EXPECT_EQ(st.LabTOTAL, QStringLiteral("0.00"));
}
