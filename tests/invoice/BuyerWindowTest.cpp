// The buyer window: the customer search, the live copy to the sale screen, invoices A and B on every
// printer kind and the write-back of the typed buyer.
#include "InvoiceFixture.h"

#include "invoice/TFAC_cli.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using invoice::TFAC_cli;

namespace {

// The fields left out take the defaults of Cliente (SAN MARTIN 100, item 1 in both lists, price
// list 2, zone 3), and the values expected below rest on them.
const Cliente kPerez{7, QStringLiteral("PEREZ JUAN"), QStringLiteral("20333444559")};

// Sends real key presses instead of calling setText, because QLineEdit emits textEdited only for
// what the user types. The focus also moves to the field, which the colour checks rely on.
void retype(QLineEdit* e, const QString& text)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

// Keeps the calls in the order the printer got them and drops every other kind of journal entry,
// so tests can compare positions and search for one exact call.
QStringList methods(const fiscal::VirtualDevice& d)
{
    QStringList out;
    for (const auto& e : d.journal().entries())
        if (e.kind == fiscal::CallKind::Method)
            out << e.text();
    return out;
}

} // namespace

class BuyerWindowTest : public InvoiceFixture {
public:
    void SetUp() override
    {
        InvoiceFixture::SetUp();
        // The sale carries a lambda that points back to the TestScreen, so the window must not
        // outlive the screen.
        w = std::make_unique<TFAC_cli>(screen->sale());
    }
    void TearDown() override
    {
        // The window goes first, since the base TearDown destroys the screen it works on.
        w.reset();
        InvoiceFixture::TearDown();
    }

    // Shown as F10 shows it; the opening search's message is cleared.
    void show()
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the later
        // checks of that test still run.
        ASSERT_TRUE(screen->f10());
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        dialogs->shown.clear();
    }
    // Alt + the button's letter; the button clicks itself a moment later, as on screen.
    void altKey(Qt::Key key)
    {
        QTest::keyClick(w.get(), key, Qt::AltModifier);
        // The click comes from the event loop. Without this wait the checks would run before the
        // button had done anything.
        QTest::qWait(150);
    }
    void search(const QString& text)
    {
        // Typing adds to what the box holds and does not replace it. After a hit the box is empty,
        // so the next search starts clean.
        w->buscar->setFocus();
        QTest::keyClicks(w->buscar, text);
        QTest::keyClick(w->buscar, Qt::Key_Return);
    }

    std::unique_ptr<TFAC_cli> w;
};

TEST_F(BuyerWindowTest, SearchFindsByLeadingDocumentAndCopiesColumnsByName)
{
    // Columns out of their usual order: a copy by position would put the wrong values in the fields.
    conn->executeImmediate(QStringLiteral("alter table CLIENTES alter column RESPIVA position 2"));
    conn->executeImmediate(QStringLiteral("alter table CLIENTES alter column DOM position 3"));
    addCliente(kPerez);
    addCliente({8, QStringLiteral("OTRO"), QStringLiteral("30999888770")});
    show();

    // "20333" is only the start of 20333444559. The second customer's document begins with 30999,
    // so a wrong match would show as another id and name.
    search(QStringLiteral("20333"));
    EXPECT_TRUE(dialogs->shown.empty()) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(w->id->text(), QStringLiteral("7"));
    EXPECT_EQ(w->Ednombre->text(), QStringLiteral("PEREZ JUAN"));
    EXPECT_EQ(w->Combodoc->currentText(), QStringLiteral("1  CUIT"));
    EXPECT_EQ(w->EdCuit->text(), QStringLiteral("20333444559"));
    EXPECT_EQ(w->EdiDom->text(), QStringLiteral("SAN MARTIN 100"));
    EXPECT_EQ(w->Comboiva->currentText(), QStringLiteral("1  Resp. Inscripto"));
    // Price list and zone are numbers in the row (2 and 3) and appear here as plain text.
    EXPECT_EQ(w->Edlista->text(), QStringLiteral("2"));
    EXPECT_EQ(w->edz->text(), QStringLiteral("3"));
    EXPECT_EQ(w->buscar->text(), QString());
    // The copy reached the sale screen at once.
    EXPECT_EQ(screen->state.Ednombre, QStringLiteral("PEREZ JUAN"));
    EXPECT_EQ(screen->state.EdCuit, QStringLiteral("20333444559"));
    EXPECT_EQ(screen->state.Comboiva, QStringLiteral("1  Resp. Inscripto"));
    // The address is the exception in the live copy: it goes to Cab9 in the document options,
    // while name, document and VAT condition go to the sale state.
    EXPECT_EQ(screen->options.Cab9, QStringLiteral("SAN MARTIN 100"));
}

TEST_F(BuyerWindowTest, SearchThatFindsNobodyTellsAndEmptiesTheFields)
{
    addCliente(kPerez);
    // The window opens on the customer whose document starts with "CONSUMIDOR FINAL"; there is none.
    ASSERT_TRUE(screen->f10());
    // The fixture's show() is not used here, because it clears the very message this test looks
    // for.
    w->show();
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Busque el cliente en el cuadro superior!")});
    EXPECT_EQ(w->Ednombre->text(), QString());
    EXPECT_EQ(w->id->text(), QStringLiteral("0"));
    dialogs->shown.clear();

    search(QStringLiteral("20333"));
    // A customer has to be found first; otherwise the empty fields below would prove nothing, as
    // they would have been empty all along.
    ASSERT_TRUE(w->foundCustomer());
    // Quotes are only text: the search is a parameter, never part of the statement.
    for (const QString& text : {QStringLiteral("999"), QStringLiteral("' OR ''='"), QStringLiteral("%' OR 1=1 --")}) {
        dialogs->shown.clear();
        search(text);
        // Comparing the whole list also proves that each search shows exactly one message.
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Busque el cliente en el cuadro superior!")}) << text.toStdString();
        EXPECT_FALSE(w->foundCustomer());
        EXPECT_EQ(w->Ednombre->text(), QString());
        EXPECT_EQ(w->EdCuit->text(), QString());
        EXPECT_EQ(w->Edlista->text(), QString());
        EXPECT_EQ(w->edz->text(), QString());
        // The customer found before no longer stands for this buyer.
        EXPECT_EQ(w->id->text(), QStringLiteral("0"));
    }
}

TEST_F(BuyerWindowTest, ASearchThatCannotRunSaysWhyAndEmptiesTheFields)
{
    addCliente(kPerez);
    show();
    search(QStringLiteral("20333"));
    ASSERT_TRUE(w->foundCustomer());
    dialogs->shown.clear();
    // The sale asks for its transaction through a function each time, so setting the flag now
    // makes the next search throw a DbError, although the window was built while the connection
    // worked.
    screen->disconnected = true;
    search(QStringLiteral("20333"));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, ui::MessageKind::Error);
    // The text is the window's own prefix followed by the message of the DbError thrown in
    // TestScreen::sale().
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("No se pudo buscar el cliente: No hay conexión con la base de datos"));
    // The same text found customer 7 a moment ago. A failed search must forget that customer just
    // as an empty result does, or a later write-back could reach the wrong row.
    EXPECT_FALSE(w->foundCustomer());
    EXPECT_EQ(w->Ednombre->text(), QString());
    EXPECT_EQ(w->id->text(), QStringLiteral("0"));
}

TEST_F(BuyerWindowTest, TypingCopiesToTheSaleScreenAndEscReturnsToTheSearch)
{
    show();
    retype(w->Ednombre, QStringLiteral("gomez ana"));
    // Lower-case typing is turned to capitals in the field itself, and the sale screen receives
    // the converted text.
    EXPECT_EQ(w->Ednombre->text(), QStringLiteral("GOMEZ ANA"));
    EXPECT_EQ(screen->state.Ednombre, QStringLiteral("GOMEZ ANA"));
    EXPECT_EQ(w->Ednombre->palette().color(QPalette::Base), QColor(Qt::yellow));
    retype(w->EdCuit, QStringLiteral("27111222"));
    EXPECT_EQ(screen->state.EdCuit, QStringLiteral("27111222"));
    // The name field was yellow while it had the focus. Retyping EdCuit took the focus away, so it
    // must be white again.
    EXPECT_EQ(w->Ednombre->palette().color(QPalette::Base), QColor(Qt::white));
    retype(w->EdiDom, QStringLiteral("belgrano 5"));
    EXPECT_EQ(screen->options.Cab9, QStringLiteral("BELGRANO 5"));
    retype(w->EdiDom, QString(40, QLatin1Char('x')));
    // Of the 40 typed characters the field keeps the first 30.
    EXPECT_EQ(w->EdiDom->text().size(), 30);

    QTest::keyClick(w->EdCuit, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->buscar->hasFocus());
}

// One printer kind and invoice letter with the expected Ostrak calls. An empty ostrak list means
// that printer must receive no buyer and open no document.
struct InvoiceCase {
    int kind;
    char letter;
    bool checkdir;
    QStringList ostrak; // the buyer and the opening on the Ostrak printer
};
// GoogleTest calls this to name the parameter in failure messages. It finds the function by the
// type's namespace, so it must stay next to InvoiceCase, outside the unnamed namespace.
void PrintTo(const InvoiceCase& c, std::ostream* os) { *os << "kind " << c.kind << " invoice " << c.letter; }

class InvoicePerKindTest : public BuyerWindowTest, public ::testing::WithParamInterface<InvoiceCase> {};

TEST_P(InvoicePerKindTest, OpensTheInvoiceWithTheTypedBuyerAndWritesItBack)
{
    const InvoiceCase c = GetParam();
    // The kind must be set before show(), because F10 readies the printer according to these
    // options.
    screen->useKind(c.kind);
    // useKind leaves this switch alone, so it is set separately. When it is true, the address is
    // expected as a fifth argument of EnviarDatosCliente.
    screen->options.impresora.Checkdir = c.checkdir;
    addCliente(kPerez);
    show();
    search(QStringLiteral("20333"));
    retype(w->Ednombre, QStringLiteral("PEREZ JUAN CARLOS"));
    retype(w->Edomi2, QStringLiteral("PISO 2"));
    // From here on the journal holds only what the invoice button causes, not what F10 sent while
    // readying the printer.
    ostrak().journal().clear();

    altKey(c.letter == 'A' ? Qt::Key_A : Qt::Key_B);

    const QString letter(QLatin1Char(c.letter));
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(dialogs->shown.empty()) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(screen->state.LLetra, letter);
    EXPECT_TRUE(screen->state.Chk_estado);
    EXPECT_EQ(screen->state.Ednombre, QStringLiteral("PEREZ JUAN CARLOS"));
    EXPECT_EQ(screen->state.EdCuit, QStringLiteral("20333444559"));
    EXPECT_EQ(screen->state.Edlista, QStringLiteral("2"));
    if (c.letter == 'B') {
        EXPECT_EQ(screen->state.NUMCLI, QStringLiteral("7"));
    }
    // The typed name is in the row, and the address and number are as before. The read uses
    // another connection, so it would miss a change that was not yet committed. PISO 2 does not
    // end up in DOM.
    EXPECT_EQ(committedCliente(7),
        (QStringList{QStringLiteral("PEREZ JUAN CARLOS"), QStringLiteral("SAN MARTIN 100"), QStringLiteral("20333444559")}));

    const QStringList ost = methods(ostrak());
    if (c.ostrak.isEmpty()) {
        EXPECT_FALSE(ost.contains(QStringLiteral("EnviarDatosCliente"))) << ost.join('\n').toStdString();
        EXPECT_EQ(ostrak().document(), fiscal::VirtualOstrak::Documento::Ninguno);
    } else {
        ASSERT_GE(ost.size(), c.ostrak.size());
        // Only the tail is compared, as other calls may come before it. With 6 calls and 2
        // expected, mid(4) gives the last two: first the buyer, then the opening. The size check
        // above keeps the start from going negative.
        EXPECT_EQ(ost.mid(ost.size() - c.ostrak.size()), c.ostrak);
        EXPECT_EQ(ostrak().document(), c.letter == 'A' ? fiscal::VirtualOstrak::Documento::FacturaA
                                                        : fiscal::VirtualOstrak::Documento::FacturaB);
    }
    if (c.kind == printers::kEpsonKind) {
        const auto& entries = epson().journal().entries();
        auto it = std::find_if(entries.begin(), entries.end(),
            [](const fiscal::JournalEntry& e) { return e.name == QLatin1String("AbrirFactura"); });
        // Stops the test before the iterator is used if the Epson printer never got an
        // AbrirFactura.
        ASSERT_NE(it, entries.end());
        // Arguments count from 0, so value(2) is the third one. The second address line travels
        // only here, in value(14).
        EXPECT_EQ(it->args.value(2), fiscal::arg::text(letter));
        EXPECT_EQ(it->args.value(8), fiscal::arg::text(QStringLiteral("PEREZ JUAN CARLOS")));
        EXPECT_EQ(it->args.value(11), fiscal::arg::text(QStringLiteral("20333444559")));
        EXPECT_EQ(it->args.value(13), fiscal::arg::text(QStringLiteral("SAN MARTIN 100")));
        EXPECT_EQ(it->args.value(14), fiscal::arg::text(QStringLiteral("PISO 2")));
        EXPECT_EQ(epson().document(), c.letter == 'A' ? fiscal::VirtualEpsonPrinter::Documento::FacturaA
                                                       : fiscal::VirtualEpsonPrinter::Documento::FacturaB);
    } else {
        // A kind other than Epson must leave that printer completely untouched, without even a
        // property read.
        EXPECT_TRUE(epson().journal().isEmpty());
    }
    EXPECT_TRUE(bematech().journal().isEmpty());
}

// The last two codes follow the invoice letter here: the same buyer goes out with 'C', 'I' on A
// and with '2', 'C' on B.
const QString kEnviarA = QStringLiteral("EnviarDatosCliente(\"PEREZ JUAN CARLOS\", \"20333444559\", 'C', 'I')");
const QString kEnviarB = QStringLiteral("EnviarDatosCliente(\"PEREZ JUAN CARLOS\", \"20333444559\", '2', 'C')");
// The form with the address, expected only where Checkdir is on.
const QString kEnviarBDom =
    QStringLiteral("EnviarDatosCliente(\"PEREZ JUAN CARLOS\", \"20333444559\", '2', 'C', \"SAN MARTIN 100\")");
const QString kAbrirA = QStringLiteral("AbrirDocumentoFiscal('A')");
const QString kAbrirB = QStringLiteral("AbrirDocumentoFiscal('B')");

// Twelve cases: kinds 0 to 5, each with A and B. Kinds 0, 3 and 5 expect calls on the Ostrak
// printer and kinds 1, 2 and 4 expect none. Kind 0 with B is the only case with Checkdir on.
INSTANTIATE_TEST_SUITE_P(Kinds, InvoicePerKindTest,
    ::testing::Values(InvoiceCase{0, 'A', false, {kEnviarA, kAbrirA}}, InvoiceCase{0, 'B', true, {kEnviarBDom, kAbrirB}},
        InvoiceCase{3, 'A', false, {kEnviarA, kAbrirA}}, InvoiceCase{3, 'B', false, {kEnviarB, kAbrirB}},
        InvoiceCase{5, 'A', false, {kEnviarA, kAbrirA}}, InvoiceCase{5, 'B', false, {kEnviarB, kAbrirB}},
        InvoiceCase{1, 'A', false, {}}, InvoiceCase{1, 'B', false, {}}, InvoiceCase{2, 'A', false, {}},
        InvoiceCase{2, 'B', false, {}}, InvoiceCase{4, 'A', false, {}}, InvoiceCase{4, 'B', false, {}}),
    [](const ::testing::TestParamInfo<InvoiceCase>& i) {
        // Gives names such as Kind0A. GoogleTest needs them unique and made of letters, digits or
        // underscores, so a second case with the same kind and letter, differing only in checkdir,
        // would clash.
        return "Kind" + std::to_string(i.param.kind) + std::string(1, i.param.letter);
    });

TEST_F(BuyerWindowTest, TheGenericConsumidorFinalRowIsNeverOverwritten)
{
    // A database whose generic row carries the document the window opens on.
    conn->executeImmediate(QStringLiteral("update CLIENTES set DOCUMEN = 'CONSUMIDOR FINAL' where ID = 1"));
    screen->useKind(0);
    show();
    // Here the opening search does find a customer, row 1. The pointer-like result is checked
    // before the next line reads through it.
    ASSERT_TRUE(w->foundCustomer());
    ASSERT_EQ(w->foundCustomer()->id, 1);
    retype(w->Ednombre, QStringLiteral("LOPEZ ANA"));
    retype(w->EdCuit, QStringLiteral("27111222"));
    retype(w->EdiDom, QStringLiteral("MITRE 9"));
    // The generic row has no document type: one must be chosen first.
    EXPECT_FALSE(w->invoiceB());
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Elija el tipo de documento del cliente en la lista.")});
    // The index counts from 0, so 3 is item 4, "4  D. N. I". The first refusal opened nothing, so
    // the same window can simply try again.
    w->Combodoc->setCurrentIndex(3);

    ASSERT_TRUE(w->invoiceB());
    // The window stood on row 1 and three fields were retyped, yet the row keeps its own name, its
    // empty address and the document set at the start of the test.
    EXPECT_EQ(committedCliente(1),
        (QStringList{QStringLiteral("CONSUMIDOR FINAL"), QString(), QStringLiteral("CONSUMIDOR FINAL")}));
    // The address MITRE 9 is not among the arguments: this is the four-argument form of invoice B.
    EXPECT_TRUE(methods(ostrak()).contains(QStringLiteral("EnviarDatosCliente(\"LOPEZ ANA\", \"27111222\", '2', 'C')")));
    // The sale keeps the buyer the printer printed.
    EXPECT_EQ(screen->state.Ednombre, QStringLiteral("LOPEZ ANA"));
    EXPECT_EQ(screen->state.EdCuit, QStringLiteral("27111222"));
    EXPECT_EQ(screen->state.LLetra, QStringLiteral("B"));
}

TEST_F(BuyerWindowTest, ABuyerTypedByHandIsPrintedAndKeptButWrittenNowhere)
{
    addCliente(kPerez);
    screen->useKind(3);
    show();
    // This hit matters: customer 7 is loaded first, so the test can show that the failed search
    // after it cuts the link. Otherwise RUIZ PABLO would be written over PEREZ JUAN.
    search(QStringLiteral("20333"));
    search(QStringLiteral("555")); // the cashier looked for someone else and found nobody
    dialogs->shown.clear();
    retype(w->Ednombre, QStringLiteral("RUIZ PABLO"));
    retype(w->EdCuit, QStringLiteral("20111000"));
    w->Comboiva->setCurrentText(QStringLiteral("5  Consumidor Final"));
    w->Combodoc->setCurrentText(QStringLiteral("4  D. N. I"));

    ASSERT_TRUE(w->invoiceA());
    EXPECT_TRUE(dialogs->shown.empty()) << shownTexts().join('\n').toStdString();
    // The buyer is item 5 by VAT condition and item 4 by document, yet the codes are the same 'C',
    // 'I' that the CUIT holder gets on invoice A.
    EXPECT_TRUE(methods(ostrak()).contains(QStringLiteral("EnviarDatosCliente(\"RUIZ PABLO\", \"20111000\", 'C', 'I')")));
    EXPECT_EQ(committedCliente(7),
        (QStringList{QStringLiteral("PEREZ JUAN"), QStringLiteral("SAN MARTIN 100"), QStringLiteral("20333444559")}));
    // Neither the customer found earlier nor the generic row takes the typed buyer.
    EXPECT_EQ(committedCliente(1), (QStringList{QStringLiteral("CONSUMIDOR FINAL"), QString(), QString()}));
    EXPECT_EQ(screen->state.Ednombre, QStringLiteral("RUIZ PABLO"));
    EXPECT_EQ(screen->state.EdCuit, QStringLiteral("20111000"));
    EXPECT_EQ(screen->state.Combodoc, QStringLiteral("4  D. N. I"));
    // With no customer found, the sale is booked on the generic customer 1 and on price list 1,
    // while the window itself goes on showing id 0.
    EXPECT_EQ(screen->state.NUMCLI, QStringLiteral("1"));
    EXPECT_EQ(screen->state.Edlista, QStringLiteral("1"));
    EXPECT_EQ(w->id->text(), QStringLiteral("0"));
}

TEST_F(BuyerWindowTest, AFailedWriteBackChangesNoColumnAndKeepsTheOpenInvoice)
{
    addCliente(kPerez);
    // The number, written last, is refused by the database.
    conn->executeImmediate(QStringLiteral("CREATE EXCEPTION E_DOCUMEN 'DOCUMEN REFUSED'"));
    // The trigger refuses an update only if it changes DOCUMEN; IS DISTINCT FROM also compares
    // correctly when one side is null. A write of the name or address alone would pass, so a
    // partial write-back would be visible.
    conn->executeImmediate(QStringLiteral("CREATE TRIGGER T_DOCUMEN FOR CLIENTES BEFORE UPDATE AS BEGIN "
                                          "IF (NEW.DOCUMEN IS DISTINCT FROM OLD.DOCUMEN) THEN EXCEPTION E_DOCUMEN; END"));
    screen->useKind(0);
    show();
    search(QStringLiteral("20333"));
    retype(w->Ednombre, QStringLiteral("PEREZ J"));
    // The number must differ from the stored one, or the trigger would let the update through.
    retype(w->EdCuit, QStringLiteral("20999999999"));

    // The result is still true: the invoice is already open on the printer when the write-back
    // fails, and a failed row update cannot take that back.
    ASSERT_TRUE(w->invoiceA());
    EXPECT_FALSE(w->isVisible());
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, ui::MessageKind::Error);
    EXPECT_TRUE(dialogs->shown[0].text.startsWith(
        QStringLiteral("No se pudieron guardar los datos del comprador en el cliente 7")));
    EXPECT_FALSE(dialogs->shown[0].text.contains(QStringLiteral("REFUSED"))); // the engine's text stays in the log
    // Name and address were not written without the number.
    EXPECT_EQ(committedCliente(7),
        (QStringList{QStringLiteral("PEREZ JUAN"), QStringLiteral("SAN MARTIN 100"), QStringLiteral("20333444559")}));
    EXPECT_EQ(ostrak().document(), fiscal::VirtualOstrak::Documento::FacturaA);
    // The sale keeps the typed buyer, which is the one on the open invoice, and not the older
    // values still in the table.
    EXPECT_EQ(screen->state.Ednombre, QStringLiteral("PEREZ J"));
    EXPECT_EQ(screen->state.EdCuit, QStringLiteral("20999999999"));
}

TEST_F(BuyerWindowTest, APrinterRefusalLeavesTheWindowOpenAndTheCustomerAlone)
{
    addCliente(kPerez);
    screen->useKind(0);
    show();
    search(QStringLiteral("20333"));
    retype(w->Ednombre, QStringLiteral("OTRO NOMBRE"));
    // The failure is armed after F10 and the search, so it meets the opening made by invoiceA()
    // below.
    ostrak().failures().failOn(QStringLiteral("AbrirDocumentoFiscal"));

    EXPECT_FALSE(w->invoiceA());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(shownTexts(), QStringList{fiscal::FailurePlan::defaultMessage()});
    // With the document refused, the sale must not count as having an open invoice.
    EXPECT_FALSE(screen->state.Chk_estado);
    // value(0) is NOMBRE. The row is written only after the printer has accepted the opening, so a
    // refusal leaves the old name.
    EXPECT_EQ(committedCliente(7).value(0), QStringLiteral("PEREZ JUAN"));
}

TEST_F(BuyerWindowTest, AConditionOrDocumentOutsideTheListsIsAskedFor)
{
    screen->useKind(0);
    show();
    // Text outside the list enters a QComboBox this way only if the box is editable. "Inscripto"
    // has no leading digit, so it names no item, although the words resemble item 1.
    w->Comboiva->setCurrentText(QStringLiteral("Inscripto"));
    EXPECT_FALSE(w->invoiceA());
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Elija la responsabilidad IVA del cliente en la lista.")});
    w->Comboiva->setCurrentText(QStringLiteral("1  Resp. Inscripto"));
    // Here there is a digit, but the document list ends at 7.
    w->Combodoc->setCurrentText(QStringLiteral("9  Otro"));
    dialogs->shown.clear();
    EXPECT_FALSE(w->invoiceB());
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Elija el tipo de documento del cliente en la lista.")});
    EXPECT_EQ(screen->state.LLetra, QStringLiteral("C")); // no invoice opened
    EXPECT_TRUE(w->isVisible());
}

TEST_F(BuyerWindowTest, TheItemsTheLeadingDigitsNameGoToTheSaleScreen)
{
    // The values follow the member order of Cliente, not the column order of the insert: the
    // fourth is the VAT condition and the fifth the document type. Both are stored in a short
    // form.
    addCliente({7, QStringLiteral("PEREZ JUAN"), QStringLiteral("20333444559"), QStringLiteral("1 inscripto"),
        QStringLiteral("4")});
    screen->useKind(2);
    show();
    search(QStringLiteral("20333"));
    ASSERT_TRUE(w->invoiceA());
    // The sale gets the full item text, not what the row held: "1 inscripto" becomes "1  Resp.
    // Inscripto" and "4" becomes "4  D. N. I".
    EXPECT_EQ(screen->state.Comboiva, QStringLiteral("1  Resp. Inscripto"));
    EXPECT_EQ(screen->state.Combodoc, QStringLiteral("4  D. N. I"));
}

TEST_F(BuyerWindowTest, QuoteButtonOpensAQuoteInsteadOfTheInvoice)
{
    screen->useKind(2);
    show();
    // No customer was found and nothing was typed, and the quote still opens.
    altKey(Qt::Key_P);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(screen->state.LLetra, QStringLiteral("P"));
    EXPECT_TRUE(screen->state.Chk_estado);
}

TEST_F(BuyerWindowTest, CloseButtonResetsTheWindowAndThePendingSaleNumber)
{
    screen->useKind(0);
    // A number other than zero, so that the reset is visible.
    screen->state.LNFAC = QStringLiteral("000123");
    show();
    altKey(Qt::Key_C);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(screen->state.LLetra, QStringLiteral("C")); // no invoice opened
    EXPECT_EQ(screen->state.LNFAC, QStringLiteral("000000"));
    EXPECT_EQ(w->Ednombre->text(), QString());
    EXPECT_EQ(w->EdCuit->text(), QStringLiteral("0000000"));
    EXPECT_EQ(w->EdiDom->text(), QStringLiteral("NINGUNO")); // an upper-case edit
    EXPECT_EQ(w->Comboiva->currentText(), QStringLiteral("5  Consumidor Final"));
    EXPECT_EQ(w->Combodoc->currentText(), QStringLiteral("7  Sin calificador"));
    // The reset reaches the sale screen too, so no address of an earlier buyer stays behind in the
    // options.
    EXPECT_EQ(screen->options.Cab9, QStringLiteral("NINGUNO"));
    EXPECT_EQ(ostrak().document(), fiscal::VirtualOstrak::Documento::Ninguno);
}
