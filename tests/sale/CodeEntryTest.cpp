// The code entry end to end: a real database, the sale screen's widgets, the Ostrak printer's journal.
#include "SaleFixture.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace sale;
using L = LineaVenta;

// Runs typed or scanned codes through codeEntry() and checks each place an entry leaves a trace:
// the result, the grid rows, the totals, the dialogs and prompts, and the printer journal. The
// fixture's screen state, settings and scripted answers are set before each call, and a successful
// entry puts the quantity back to 1 and empties the code. New lines go in at row 0, so cell(0,
// ...) is the latest entry. The articles cover price lists, offers, VAT rates, scale labels and
// missing prices.
class CodeEntryTest : public SaleFixture {
protected:
    void SetUp() override
    {
        // The base has to run first, since addArticle() needs the database it sets up.
        SaleFixture::SetUp();
        addArticle(1, QStringLiteral("YER01"), QStringLiteral("7790001000011"), QStringLiteral("Yerba mate"), 12.10, 21.0,
            {{QStringLiteral("PRUN2"), 20.0}, {QStringLiteral("PRUN3"), 30.0}, {QStringLiteral("COSTO"), 5.0},
                {QStringLiteral("PESABLE"), 0}});
        // Offers at 3 (10 %) and 6 (20 %), on offer.
        addArticle(2, QStringLiteral("GAL02"), QString(), QStringLiteral("Galletitas"), 10.0, 21.0,
            {{QStringLiteral("CANT_MIN_OFERTA"), 3}, {QStringLiteral("DESCUENTO"), 10.0},
                {QStringLiteral("CANT_MIN_OFERTA_2"), 6}, {QStringLiteral("OFERTA2"), 20.0}, {QStringLiteral("OFERTA"), 1}});
        addArticle(3, QStringLiteral("ARR03"), QString(), QStringLiteral("Arroz"), 11.05, 10.5);
        addArticle(4, QStringLiteral("LEC04"), QString(), QStringLiteral("Leche"), 12.10, 0.0,
            {{QStringLiteral("IMPINT"), 8.75}});
        addArticle(5, QStringLiteral("VIN05"), QString(), QStringLiteral("Vino"), 12.10, 27.0);
        // Sold by weight: 100 a kilo, article number 00123 in the label.
        addArticle(6, QStringLiteral("00123"), QString(), QStringLiteral("Queso"), 100.0, 10.0,
            {{QStringLiteral("PESABLE"), 1}, {QStringLiteral("COSTO"), 10.0}});
        // A null price and the zero price of the next article behave differently: null makes the
        // code unknown, zero asks the cashier for a price.
        addArticle(7, QStringLiteral("SINPRE"), QString(), QStringLiteral("Sin precio"), QVariant(), 21.0);
        addArticle(8, QStringLiteral("CERO"), QString(), QStringLiteral("Precio cero"), 0.0, 21.0);
        // Its code equals the tail of "12345" from the third character on, the place where a scale
        // label carries the article number.
        addArticle(9, QStringLiteral("345"), QString(), QStringLiteral("Otro"), 1.0, 21.0);
        // Items are printed into an open ticket, so one has to be open before the first entry.
        openOstrakTicket();
    }
};

TEST_F(CodeEntryTest, PricingCasesOnTheRowTotalsAndJournal)
{
    // The lista field counts from 0, so 1 selects PRUN2. An offer keeps the unit price and lowers
    // the line: 4 x 10 less 10 percent gives 36.00, a discount of 4.00 and a net price of 9.00.
    // VAT is what the total holds above total / 1.21, here 36.00 - 29.75 = 6.25. The printer gets
    // the full price first and the discount as a separate adjustment.
    struct Case {
        const char* name;
        const char* entry;
        int lista;
        double cantidad;
        const char* col0;
        const char* col1;
        const char* col2;
        const char* iva;
        const char* interno;
        const char* total;
        const char* neto;
        const char* tasa;
        const char* descuento;
        const char* precioNeto;
        QStringList printed;
    } cases[] = {
        {"list 1 by code, rate 21", "YER01", 0, 1, "Yerba mate", "1.000", "12.100", "2.10", "0.00", "12.10", "10.00",
            "21", "0.00", "12.10", {QStringLiteral("ImprimirArticulo(\"Yerba mate\", 1, 12.1, 21, 0)")}},
        {"list 2 by barcode", "7790001000011", 1, 2, "Yerba mate", "2.000", "20.000", "6.94", "0.00", "40.00", "33.06",
            "21", "0.00", "20.00", {QStringLiteral("ImprimirArticulo(\"Yerba mate\", 2, 20, 21, 0)")}},
        {"list 3", "YER01", 2, 1, "Yerba mate", "1.000", "30.000", "5.21", "0.00", "30.00", "24.79", "21", "0.00",
            "30.00", {QStringLiteral("ImprimirArticulo(\"Yerba mate\", 1, 30, 21, 0)")}},
        {"rate 10.5", "ARR03", 0, 1, "Arroz", "1.000", "11.050", "1.05", "0.00", "11.05", "10.00", "10.5", "0.00",
            "11.05", {QStringLiteral("ImprimirArticulo(\"Arroz\", 1, 11.05, 10.5, 0)")}},
        {"rate 0, internal tax once", "LEC04", 0, 3, "Leche", "3.000", "12.100", "0.00", "2.90", "36.30", "36.30", "0",
            "0.00", "12.10", {QStringLiteral("ImprimirArticulo(\"Leche\", 3, 12.1, 0, 0)")}},
        {"other rate takes the default", "VIN05", 0, 1, "Vino", "1.000", "12.100", "2.10", "0.00", "12.10", "10.00",
            "21", "0.00", "12.10", {QStringLiteral("ImprimirArticulo(\"Vino\", 1, 12.1, 21, 0)")}},
        {"below the first offer", "GAL02", 0, 2, "Galletitas", "2.000", "10.000", "3.47", "0.00", "20.00", "16.53",
            "21", "0.00", "10.00", {QStringLiteral("ImprimirArticulo(\"Galletitas\", 2, 10, 21, 0)")}},
        {"offer 1", "GAL02", 0, 4, "Bonif. Galletitas", "4.000", "10.000", "6.25", "0.00", "36.00", "29.75", "21",
            "4.00", "9.00",
            {QStringLiteral("ImprimirArticulo(\"Galletitas\", 4, 10, 21, 0)"),
                QStringLiteral("AjusteUltimoArticulo(\"Bonif.\", 4, true)")}},
        {"offer 2", "GAL02", 0, 6, "Bonif. Galletitas", "6.000", "10.000", "8.33", "0.00", "48.00", "39.67", "21",
            "12.00", "8.00",
            {QStringLiteral("ImprimirArticulo(\"Galletitas\", 6, 10, 21, 0)"),
                QStringLiteral("AjusteUltimoArticulo(\"Bonif.\", 12, true)")}},
        {"weight label", "2000123002504", 0, 1, "Queso", "0.250", "100.000", "2.38", "0.00", "25.00", "22.62", "10.5",
            "0.00", "100.00", {QStringLiteral("ImprimirArticulo(\"Queso\", 0.25, 100, 10.5, 0)")}},
        {"5 g label stays 5 g", "2000123000051", 0, 1, "Queso", "0.005", "100.000", "0.05", "0.00", "0.50", "0.45",
            "10.5", "0.00", "100.00", {QStringLiteral("ImprimirArticulo(\"Queso\", 0.005, 100, 10.5, 0)")}},
        {"unit label", "2200123000031", 0, 1, "Queso", "3.000", "100.000", "28.51", "0.00", "300.00", "271.49", "10.5",
            "0.00", "100.00", {QStringLiteral("ImprimirArticulo(\"Queso\", 3, 100, 10.5, 0)")}},
    };
    // In a scale label the first two digits are the prefix, the next five the article and the next
    // five the value; the last digit does not enter the quantity. 2000123002504 gives article
    // 00123 and 250 g, so 0.250 x 100 = 25.00. With prefix 22 the value counts units, so 00003
    // means 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one screen, so rows, totals and journal from the case before are emptied
        // first; otherwise the row count and the totals would include them.
        st.emptyGrids();
        st.LabTOTAL = QStringLiteral("0.00");
        st.eiva = QStringLiteral("0");
        ostrak().journal().clear();
        settings.Rlistas = c.lista;
        st.EdCant = c.cantidad;
        st.Ecod = QString::fromLatin1(c.entry);

        EXPECT_EQ(entry->codeEntry(QString::fromLatin1(c.entry)), EntryResult::Added);
        ASSERT_EQ(rows(), 1);
        EXPECT_EQ(cell(0, L::Descripcion), QString::fromUtf8(c.col0));
        EXPECT_EQ(cell(0, L::Cantidad), QString::fromLatin1(c.col1));
        EXPECT_EQ(cell(0, L::PrecioUnitario), QString::fromLatin1(c.col2));
        EXPECT_EQ(cell(0, L::Iva), QString::fromLatin1(c.iva));
        // For the milk, 36.30 at 8 percent is 2.90: only the whole part of the 8.75 counts, and
        // the tax is reported without being added to the total.
        EXPECT_EQ(cell(0, L::ImpuestoInterno), QString::fromLatin1(c.interno));
        EXPECT_EQ(cell(0, L::Total), QString::fromLatin1(c.total));
        EXPECT_EQ(cell(0, L::TotalLinea), QString::fromLatin1(c.total));
        EXPECT_EQ(cell(0, L::Neto), QString::fromLatin1(c.neto));
        EXPECT_EQ(cell(0, L::TasaIva), QString::fromLatin1(c.tasa));
        EXPECT_EQ(cell(0, L::Descuento), QString::fromLatin1(c.descuento));
        EXPECT_EQ(cell(0, L::PrecioNeto), QString::fromLatin1(c.precioNeto));
        EXPECT_EQ(st.LabTOTAL, QString::fromLatin1(c.total));
        EXPECT_EQ(st.Label16, QString::fromLatin1(c.total));
        EXPECT_EQ(st.eiva, QString::fromLatin1(c.iva));
        // The small grid leaves out the offer prefix that the main grid puts before the
        // description.
        EXPECT_EQ(mini(0, 0), QString::fromUtf8(c.col0).remove(QStringLiteral("Bonif. ")));
        EXPECT_EQ(mini(0, 1), QString::fromLatin1(c.total));
        EXPECT_EQ(ostrakPrinted(), c.printed);
        // What the printer adds up is what the grid shows.
        EXPECT_NEAR(ostrak().subtotal(), cellValue(cell(0, L::Total)), 0.005);
        EXPECT_DOUBLE_EQ(st.EdCant, 1);
        EXPECT_TRUE(st.Ecod.isEmpty());
        EXPECT_TRUE(dialogs.shown.empty());
        // The printer's subtotal grows with each item on a ticket, so each case needs a ticket of
        // its own for the comparison above to hold.
        ostrak().CancelarDocumento();
        ostrak().AbrirDocumentoFiscal('T');
    }
}

TEST_F(CodeEntryTest, RowColumnsOfAUnitAndAWeighedLine)
{
    settings.ncaja = QStringLiteral("3");
    // With this setting the scanned code is put before the description, while the code column
    // still holds the article's own code.
    settings.impresora.ponercodfab = true;
    EXPECT_EQ(entry->codeEntry(QStringLiteral("7790001000011")), EntryResult::Added);
    EXPECT_EQ(cell(0, L::Descripcion), QStringLiteral("7790001000011 Yerba mate"));
    EXPECT_EQ(cell(0, L::IdArticulo), QStringLiteral("1"));
    EXPECT_EQ(cell(0, L::Codigo), QStringLiteral("YER01"));
    EXPECT_EQ(cell(0, L::Comprador), QStringLiteral("Consumidor Final"));
    EXPECT_EQ(cell(0, L::IvaArticulo), QStringLiteral("21"));
    // The cost includes VAT: 5.00 plus 21 percent.
    EXPECT_EQ(cell(0, L::Costo), QStringLiteral("6.05"));
    EXPECT_EQ(cell(0, L::Cajero), QStringLiteral("ANA"));
    EXPECT_EQ(cell(0, L::Oferta), QString());
    EXPECT_EQ(cell(0, L::PorcentajeInterno), QStringLiteral("0"));
    EXPECT_EQ(cell(0, L::Caja), QStringLiteral("3"));
    EXPECT_EQ(shownArticle, 1); // the photo panel follows the article found
    EXPECT_DOUBLE_EQ(shownPrice, 12.10);

    settings.impresora.ponercodfab = false;
    // The label's value 00750 is 0.750 kg, which at 100 a kilo makes 75.00.
    EXPECT_EQ(entry->codeEntry(QStringLiteral("2000123007504")), EntryResult::Added);
    EXPECT_EQ(cell(0, L::Codigo), QStringLiteral("2000123007504")); // the label as read
    EXPECT_EQ(cell(0, L::IvaArticulo), QStringLiteral("10"));
    // The article's rate of 10 is charged as 10.5, while the cost below still uses 10: 10.00 plus
    // 10 percent is 11.
    EXPECT_EQ(cell(0, L::TasaIva), QStringLiteral("10.5"));
    EXPECT_EQ(cell(0, L::Costo), QStringLiteral("8.25")); // COSTO_IVA 11 x 0.75 kg
    // 12.10 for the first line plus 75.00 for the weighed one.
    EXPECT_EQ(st.LabTOTAL, QStringLiteral("87.10"));
    EXPECT_EQ(st.eiva, QStringLiteral("9.23")); // 2.10 + 7.13
    EXPECT_TRUE(st.BTotalEnabled);
    EXPECT_TRUE(st.BTN_KalvoEnabled);
}

TEST_F(CodeEntryTest, UnknownCodeAsksForAManualLineAndChangesNothingElse)
{
    // Amounts are set although the grid has no rows, so a total recalculated from the rows would
    // show up as 0.00 instead of 5.00.
    st.LabTOTAL = QStringLiteral("5.00");
    st.eiva = QStringLiteral("0.87");
    st.Editpagopar = 50;
    st.Label25 = QStringLiteral("45.00");
    struct Case {
        const char* entry;
        QMessageBox::StandardButton answer;
        int manual;
    } cases[] = {
        {"NOEXISTE", QMessageBox::No, 0},
        {"NOEXISTE", QMessageBox::Yes, 1},
        {"SINPRE", QMessageBox::No, 0},          // a price that cannot be read
        {"12345", QMessageBox::No, 0},           // its characters 3-7 are another article's code
        {"20%%%%%002504", QMessageBox::No, 0},   // typed wildcards sell nothing
        {"2100123002504", QMessageBox::No, 0},   // not a configured scale prefix
        {"200012300x504", QMessageBox::No, 0},   // value not readable
    };
    // manualLines keeps counting over the whole test, so the expected number is summed case by
    // case: it rises only where the cashier answers Yes.
    int manual = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        dialogs.shown.clear();
        dialogs.answers = {c.answer};
        // The code is put on the screen as well as passed in, so that the check for an emptied
        // field means something.
        st.Ecod = QString::fromLatin1(c.entry);
        EXPECT_EQ(entry->codeEntry(QString::fromLatin1(c.entry)), EntryResult::Unknown);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].title, texts::kUnknownCaption);
        EXPECT_EQ(dialogs.shown[0].text, texts::kUnknownText);
        EXPECT_EQ(dialogs.shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
        manual += c.manual;
        EXPECT_EQ(manualLines, manual);
        EXPECT_EQ(rows(), 0);
        EXPECT_EQ(st.LabTOTAL, QStringLiteral("5.00"));
        EXPECT_EQ(st.eiva, QStringLiteral("0.87"));
        EXPECT_TRUE(st.Ecod.isEmpty());
        EXPECT_TRUE(ostrakPrinted().isEmpty());
    }
    // Every entry ends by clearing a cash amount already typed.
    EXPECT_DOUBLE_EQ(st.Editpagopar, 0);
    EXPECT_EQ(st.Label25, QStringLiteral("0.00"));
}

TEST_F(CodeEntryTest, WeighedArticleWithoutAScalePrefixIsRefusedWithBothMessages)
{
    // No answers are scripted: both messages only inform, and neither the price prompt nor the
    // manual line question may appear.
    dialogs.answers = {};
    EXPECT_EQ(entry->codeEntry(QStringLiteral("00123")), EntryResult::WrongScaleLabel);
    EXPECT_EQ(shownTexts(), (QStringList{texts::kScalePrefix, texts::kScaleMismatch}));
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(ostrakPrinted().isEmpty());
    EXPECT_EQ(prompts.priceAsked, 0);

    // Prefixes are settings: "27" becomes the weight prefix.
    dialogs.shown.clear();
    // The entry object is not rebuilt, so the prefix has to be read from the settings at each
    // entry. The former prefix 20 stops working at the same moment.
    settings.balanza.EBALpeso = QStringLiteral("27");
    EXPECT_EQ(entry->codeEntry(QStringLiteral("2000123002504")), EntryResult::Unknown);
    EXPECT_EQ(entry->codeEntry(QStringLiteral("2700123002504")), EntryResult::Added);
    EXPECT_EQ(cell(0, L::Cantidad), QStringLiteral("0.250"));
}

TEST_F(CodeEntryTest, MaximumTotalAtAndOverTheLimit)
{
    settings.max_total = 1000;
    addArticle(20, QStringLiteral("DIEZ"), QString(), QStringLiteral("Diez"), 10.0, 21.0);
    addArticle(21, QStringLiteral("CASI"), QString(), QStringLiteral("Casi diez"), 9.99, 21.0);
    // Set by hand so the next line meets the limit exactly: 990 + 10.00 = 1000 is already refused,
    // while 990 + 9.99 = 999.99 passes.
    st.LabTOTAL = QStringLiteral("990.00");

    EXPECT_EQ(entry->codeEntry(QStringLiteral("DIEZ")), EntryResult::OverMaximum);
    EXPECT_EQ(shownTexts(), QStringList{texts::kOverMaximum});
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(st.LabTOTAL, QStringLiteral("990.00"));
    // The refusal has to come before printing, otherwise the ticket would hold an item that the
    // grid does not.
    EXPECT_TRUE(ostrakPrinted().isEmpty());

    EXPECT_EQ(entry->codeEntry(QStringLiteral("CASI")), EntryResult::Added);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(rows(), 1);

    // Weighed lines are guarded too: 0.25 kg at 100 is 25.
    st.LabTOTAL = QStringLiteral("980.00");
    EXPECT_EQ(entry->codeEntry(QStringLiteral("2000123002504")), EntryResult::OverMaximum);
    EXPECT_EQ(beeps, 2);
}

TEST_F(CodeEntryTest, PricePromptForAZeroPriceAndQuantityPromptWhenAsked)
{
    // Only one price is scripted. After the entry the prompt is reset, so the typed price does not
    // carry over to the next article.
    prompts.prices = {15.5};
    EXPECT_EQ(entry->codeEntry(QStringLiteral("CERO")), EntryResult::Added);
    EXPECT_EQ(prompts.priceAsked, 1);
    EXPECT_EQ(cell(0, L::PrecioUnitario), QStringLiteral("15.500"));
    EXPECT_EQ(prompts.priceResets, 1);
    EXPECT_EQ(prompts.quantityAsked, 0);

    // The quantity prompt's answer replaces the screen's quantity for that line only.
    settings.CHK_pide_CANT = true;
    st.EdCant = 2;
    // The second answer, nullopt, stands for a closed prompt, which keeps the 2 from the screen.
    prompts.quantities = {4.0, std::nullopt};
    EXPECT_EQ(entry->codeEntry(QStringLiteral("YER01")), EntryResult::Added);
    EXPECT_EQ(cell(0, L::Cantidad), QStringLiteral("4.000"));
    // Set again before each entry, because the successful one before it put the quantity back to
    // 1.
    st.EdCant = 2;
    EXPECT_EQ(entry->codeEntry(QStringLiteral("YER01")), EntryResult::Added); // closed with Esc
    EXPECT_EQ(cell(0, L::Cantidad), QStringLiteral("2.000"));
    settings.CHK_pide_CANT = false;
    st.EdCant = 5;
    // This answer must stay unused: with the setting off the line takes the 5 from the screen and
    // the prompt count stays at 2.
    prompts.quantities = {9.0};
    EXPECT_EQ(entry->codeEntry(QStringLiteral("YER01")), EntryResult::Added);
    EXPECT_EQ(cell(0, L::Cantidad), QStringLiteral("5.000"));
    EXPECT_EQ(prompts.quantityAsked, 2);
    // Weighed lines never ask the quantity.
    settings.CHK_pide_CANT = true;
    // The quantity comes from the label, so the prompt stays closed even with the setting on.
    EXPECT_EQ(entry->codeEntry(QStringLiteral("2000123002504")), EntryResult::Added);
    EXPECT_EQ(prompts.quantityAsked, 2);
}

TEST_F(CodeEntryTest, TotalsOfSeveralLinesAndTheNewestFirst)
{
    addArticle(30, QStringLiteral("A"), QString(), QStringLiteral("Doce cincuenta"), 12.50, 21.0);
    addArticle(31, QStringLiteral("B"), QString(), QStringLiteral("Siete veinticinco"), 7.25, 21.0);
    // The two entries sum to 12.50 + 7.25 = 19.75. The newer line is at row 0 of both grids, which
    // moves the older one to row 1.
    EXPECT_EQ(entry->codeEntry(QStringLiteral("A")), EntryResult::Added);
    EXPECT_EQ(entry->codeEntry(QStringLiteral("B")), EntryResult::Added);
    EXPECT_EQ(st.LabTOTAL, QStringLiteral("19.75"));
    EXPECT_EQ(cell(0, L::Descripcion), QStringLiteral("Siete veinticinco"));
    EXPECT_EQ(mini(1, 0), QStringLiteral("Doce cincuenta"));
    EXPECT_EQ(st.eiva, QStringLiteral("3.43")); // 2.17 + 1.26
}

TEST_F(CodeEntryTest, AnEntryAskedAgainWhileItsMessageIsShownIsIgnored)
{
    // The message box takes the focus from the code field, whose leaving runs an entry again.
    struct Reentering : ui::ScriptedDialogService {
        std::function<void()> onMessage;
        QMessageBox::StandardButton message(QWidget* p, ui::MessageKind k, const QString& t, const QString& x,
            QMessageBox::StandardButtons b, QMessageBox::StandardButton d) override
        {
            // Runs the nested entry before the message is recorded, as if the focus had moved
            // while the box was opening. If the nested call were not turned away it would open
            // another message and come back here again.
            if (onMessage)
                onMessage();
            return ScriptedDialogService::message(p, k, t, x, b, d);
        }
    } reentering;
    std::optional<EntryResult> nested;
    reentering.onMessage = [&] { nested = entry->codeEntry(QStringLiteral("NOEXISTE")); };
    reentering.answers = {QMessageBox::No};
    entry->setDialogs(&reentering);

    EXPECT_EQ(entry->codeEntry(QStringLiteral("NOEXISTE")), EntryResult::Unknown);
    // The nested call returns at once without a message of its own, which is why only one box is
    // counted.
    EXPECT_EQ(nested, EntryResult::Busy);
    EXPECT_EQ(reentering.shown.size(), 1u);
    // Once the entry is over the next one runs.
    reentering.onMessage = nullptr;
    EXPECT_EQ(entry->codeEntry(QStringLiteral("YER01")), EntryResult::Added);
    // The local dialog service ends with this test while the fixture's entry lives on, so the
    // entry must be given the fixture's service again.
    entry->setDialogs(&dialogs);
}

// The code entry keeps its lookups prepared: a commit, a new transaction or a new attachment (the objects
// possibly at the old addresses) must not leave it with a dead statement, and a kept statement must read
// what other tills committed since it was prepared.
TEST_F(CodeEntryTest, KeptLookupsSurviveCommitsAndReconnectsAndSeeOtherTillsCommits)
{
    // A copy, because the connection it comes from is destroyed in some of the cases below.
    const db::ConnectParams params = conn->params();
    // A new transaction built where the old one was, so the entry's source hands out the same address.
    const auto transactionInPlace = [&] {
        db::Transaction* at = tr.get();
        // Only the object inside the unique_ptr is replaced, so tr keeps both its address and its
        // ownership.
        std::destroy_at(at);
        std::construct_at(at, *conn, db::LockWait::NoWait);
    };
    const auto reconnectInPlace = [&] {
        db::Transaction* at = tr.get();
        // The transaction was built on the connection, so it has to go before the connection does.
        std::destroy_at(at);
        conn.reset();
        conn = db::Connection::attach(params);
        std::construct_at(at, *conn, db::LockWait::NoWait);
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        bool lost; // the entry right after the change runs on a dead connection
    } cases[] = {
        {"commit", [&] { tr->commit(); }, false},
        {"commit retaining", [&] { tr->commitRetaining(); }, false},
        {"new transaction at the same address", transactionInPlace, false},
        {"reconnect at the same addresses", reconnectInPlace, false},
        {"reconnect alongside the old one",
            [&] {
                // Both new objects are made while the old ones still exist, so their addresses
                // differ. The transaction is moved in first, so the old one is destroyed while its
                // connection is still there.
                auto c = db::Connection::attach(params);
                auto t = std::make_unique<db::Transaction>(*c, db::LockWait::NoWait);
                tr = std::move(t);
                conn = std::move(c);
            },
            false},
        {"connection lost, then reconnected", [&] { conn->detach(); }, true},
    };
    // The scripted No answers the manual line question where the code is unknown; a found article
    // does not ask it.
    const auto enter = [&](const QString& code) {
        dialogs.answers = {QMessageBox::No};
        st.Ecod = code;
        return entry->codeEntry(code);
    };
    // Counts up through the cases, as the articles inserted below are committed and stay in the
    // table. The first case uses code NUE101.
    int id = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to succeed on the connection as it was before the change, otherwise the case would
        // not start with statements already prepared.
        ASSERT_EQ(enter(QStringLiteral("ARR03")), EntryResult::Added); // the statements are prepared
        c.change();
        if (c.lost) {
            // The entry above may have left messages, and the check below expects exactly one.
            dialogs.shown.clear();
            // A lookup on a lost connection ends like an unknown code, with a message and no
            // exception reaching the caller.
            EXPECT_EQ(enter(QStringLiteral("YER01")), EntryResult::Unknown);
            EXPECT_EQ(shownTexts(), QStringList{texts::kUnknownText});
            // Gives the entry a live connection again, so the checks that follow are the same for
            // each case.
            reconnectInPlace();
        }
        // Rows pile up over the cases, so only the difference is checked.
        const int before = rows();
        EXPECT_EQ(enter(QStringLiteral("YER01")), EntryResult::Added);
        EXPECT_EQ(rows(), before + 1);
        EXPECT_EQ(cell(0, L::Descripcion), QStringLiteral("Yerba mate"));

        const QString code = QStringLiteral("NUE%1").arg(++id);
        // The code is looked up once while it does not exist, so the same kept statement has to
        // find it after the insert.
        EXPECT_EQ(enter(code), EntryResult::Unknown);
        {
            // A second attachment plays the other till. Its commit is what makes the row visible
            // to this one, and the block closes it before the next entry.
            auto other = db::Connection::attach(params);
            db::Transaction w(*other, db::LockWait::Wait);
            db::Query q(w, QStringLiteral("insert into ARTICULOS (ID, CODFAB, ARTICULO, PRUN, PIVA) "
                                          "values (:id, :codfab, 'Recién cargado', 3, 21)"));
            q.setParam(QStringLiteral("id"), id);
            q.setParam(QStringLiteral("codfab"), code);
            q.exec();
            w.commit();
        }
        // The test does not touch its own transaction between the two lookups, so the entry has to
        // see the new row by itself. A lookup bound to the older view of the table would answer
        // Unknown again.
        EXPECT_EQ(enter(code), EntryResult::Added);
        EXPECT_EQ(shownArticle, id);
        EXPECT_EQ(cell(0, L::Descripcion), QStringLiteral("Recién cargado"));
    }
}
