// Cancelling a sale from the cancel panel: who may, what each printer kind gets, what stays when the
// printer refuses, the plain printer's slip and the prompt's slowdown after wrong codes.
#include "PaymentFixture.h"

#include <QFile>
#include <QTest>

namespace {

const QString kSinCodigo = "NO PUEDE CANCELAR SIN EL CODIGO APROPIADO";
const QString kError = "Error: No puede cancelar en el estado actual.";

} // namespace

// Adds cashiers, a clock the test moves by hand and the cancel panel to the payment fixture. The
// helpers belong together: pendingSaleOnScreen sets the values that expectSaleKept looks for, and
// expectScreenCleared expects their reset.
class CancelFixture : public PaymentFixture {
protected:
    void SetUp() override
    {
        // The base comes first, since adding cashiers needs its connection and venta() needs its
        // document.
        PaymentFixture::SetUp();
        addCajero(2, "ADMIN", "USUARIO", CashierCode::protect("1234"));
        addCajero(3, "JEFE", "ADMINISTRADOR", "4321"); // a plain code of an earlier version
        // Stored in lower case on purpose: the typed jefe finds JEFE, but this name is not found
        // even when typed exactly as stored.
        addCajero(4, "gerente", "ADMINISTRADOR", CashierCode::protect("777"));
        Panel3 = std::make_unique<QFrame>();
        panel = new payment::PanelCancelacion(Panel3.get(), venta(), autorizacion);
    }
    void TearDown() override
    {
        // The frame the panel was built on goes before the base releases the document and
        // transaction that were handed to the panel through venta().
        Panel3.reset();
        PaymentFixture::TearDown();
    }

    // A ticket of 200.00 that completes a loaded pending sale.
    void pendingSaleOnScreen()
    {
        // The ticket is opened and filled first, then edita and LNFAC mark it as a loaded pending
        // sale. A cancel that goes through must bring them back to false and 000000, a refused one
        // must leave them.
        ticketOf200();
        s.edita = true;
        s.LNFAC = "000123";
    }
    // F6, the name and code typed, Enter.
    void cancelWith(const QString& nombre, const QString& codigo)
    {
        panel->Cancelar1Click();
        // keyClicks adds to the text already in a field, so a name left in En would end up in
        // front of the typed one. EditCOD is not cleared here, which means the panel itself must
        // leave it empty between tries.
        panel->En->clear();
        QTest::keyClicks(panel->En, nombre);
        QTest::keyClicks(panel->EditCOD, codigo);
        QTest::keyClick(panel->EditCOD, Qt::Key_Return);
    }
    // Holds only after pendingSaleOnScreen, whose total and LNFAC it compares with.
    void expectSaleKept()
    {
        EXPECT_EQ(s.Grid1.size(), 1u);
        EXPECT_EQ(s.LabTOTAL, "200.00");
        EXPECT_TRUE(s.Chk_estado);
        EXPECT_TRUE(s.edita);
        EXPECT_EQ(s.LNFAC, "000123");
    }
    // After a cancel the grids are empty, unlike after a payment, where the lines stay on screen
    // until the next opening. Only bticketEnabled is true, so the way on is a new ticket.
    void expectScreenCleared()
    {
        EXPECT_TRUE(s.Grid1.empty());
        EXPECT_TRUE(s.MiniGrid1.empty());
        EXPECT_EQ(s.LabTOTAL, "0");
        EXPECT_EQ(s.Label16, "0");
        EXPECT_EQ(s.Label25, "0");
        EXPECT_FALSE(s.Chk_estado);
        EXPECT_FALSE(s.edita);
        EXPECT_EQ(s.LNFAC, "000000");
        EXPECT_FALSE(s.EditpagoparEnabled);
        EXPECT_FALSE(s.BTotalEnabled);
        EXPECT_FALSE(s.EdCantEnabled);
        EXPECT_TRUE(s.bticketEnabled);
    }
    // Returns the lines of the plain printer's file, or an empty list when it cannot be opened.
    QStringList slip()
    {
        QFile f(o.impresora.dispositivoTexto);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromLatin1(f.readAll()).split("\r\n");
        // The text ends with a line break, so the split leaves an empty last element: "a\r\nb\r\n"
        // gives a, b and an empty string.
        lines.removeLast();
        return lines;
    }

    // Time stands still unless a test calls advanceSecs, which makes the waiting times exact. The
    // clock must stay declared before autorizacion, which is given its address.
    ui::FixedClock clock{QDateTime(QDate(2026, 3, 14), QTime(10, 0))};
    payment::CancelAuthorisation autorizacion{&clock};
    std::unique_ptr<QFrame> Panel3;
    payment::PanelCancelacion* panel = nullptr;
};

namespace {

struct CancelCase {
    int kind;
    const char* nombre; // typed
    const char* codigo;
    QStringList sent;   // to the printer of the kind
};
void PrintTo(const CancelCase& c, std::ostream* os) { *os << "kind " << c.kind; }

} // namespace

class CancelByKind : public CancelFixture, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelByKind, AnAdministratorCancelsTheDocumentAndTheScreenIsCleared)
{
    const CancelCase& c = GetParam();
    useKind(c.kind);
    pendingSaleOnScreen();
    // The panel is first opened alone, to show that F6 by itself keeps the pending sale.
    // cancelWith then presses it again on the open panel.
    panel->Cancelar1Click();
    EXPECT_TRUE(panel->Panel3->isVisible());
    EXPECT_TRUE(s.edita); // F6 alone drops nothing
    EXPECT_TRUE(s.Ecod.isEmpty());

    // Marked after the ticket was printed, so the comparison covers just the calls the cancel
    // sends.
    const std::size_t before = mark(c.kind);
    cancelWith(c.nombre, c.codigo);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_FALSE(panel->Panel3->isVisible());
    EXPECT_EQ(sentSince(c.kind, before), c.sent);
    // This kind has no printer calls to compare; its result is the slip in the text file. The four
    // dot lines at the end are the paper feed under the current blank line setting.
    if (c.kind == printers::kNoFiscalKind) {
        EXPECT_EQ(slip(), (QStringList{"  ", "  -------------------------------", "   *** COMPROBANTE CANCELADO *** ",
                              "  -------------------------------", ".", ".", ".", "."}));
    }
    expectScreenCleared();
    EXPECT_EQ(count("FACTURAS"), 0);
    // Goes through all line edits below the frame, so that neither the typed code nor its
    // protected form is left in a field after the cancel.
    for (QLineEdit* e : Panel3->findChildren<QLineEdit*>())
        EXPECT_FALSE(e->text() == c.codigo || e->text().startsWith("$argon2")) << e->objectName().toStdString();
    // The next sale opens.
    doc->openTicket(false);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_TRUE(s.Chk_estado);
}

// Kind 1 cancels by a payment with the qualifier C over the whole ticket, 200.00 being sent as
// 20000, and then closes it. The list for kind 2 is empty because its slip is checked in the test
// body.
INSTANTIATE_TEST_SUITE_P(Kinds, CancelByKind,
    ::testing::Values(CancelCase{0, "ADMINISTRADOR", "Caja-prueba1", {"CancelarDocumento()"}},
        CancelCase{3, "jefe", "4321", {"CancelarDocumento()"}}, CancelCase{5, "jefe", "4321", {"CancelarDocumento()"}},
        CancelCase{1, "jefe", "4321", {"PagoTicket(\"CANCELADO\", \"20000\", \"C\")", "CerrarTicket()"}},
        CancelCase{2, "jefe", "4321", {}}, CancelCase{4, "jefe", "4321", {"Bematech_FI_AnulaCupon()"}}),
    [](const ::testing::TestParamInfo<CancelCase>& i) { return "Kind" + std::to_string(i.param.kind); });

namespace {
struct RefusedCase {
    const char* name;
    const char* nombre;
    const char* codigo;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
} // namespace

class CancelRefused : public CancelFixture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(CancelRefused, NothingIsCancelledAndTheSaleStays)
{
    const RefusedCase& c = GetParam();
    useKind(0);
    pendingSaleOnScreen();
    // An empty list from this mark on proves that the code is checked before anything goes to the
    // printer.
    const std::size_t before = mark(0);
    cancelWith(c.nombre, c.codigo);
    EXPECT_EQ(messages(), QStringList{kSinCodigo});
    EXPECT_FALSE(panel->Panel3->isVisible());
    EXPECT_TRUE(sentSince(0, before).isEmpty());
    EXPECT_EQ(printers_->virtualOstrak().document(), fiscal::VirtualOstrak::Documento::Ticket);
    expectSaleKept();
}

// ADMIN gives the right code but has the role USUARIO, so the role alone refuses it. 4320 misses
// JEFE's code by one digit, and caja-prueba1 differs from the accepted code only in its capital
// letter.
INSTANTIATE_TEST_SUITE_P(Users, CancelRefused,
    ::testing::Values(RefusedCase{"UserRoleWithItsRightCode", "ADMIN", "1234"},
        RefusedCase{"WrongCode", "JEFE", "4320"}, RefusedCase{"ProtectedCodeIsCaseSensitive", "ADMINISTRADOR", "caja-prueba1"},
        RefusedCase{"UnknownUser", "NADIE", "4321"}, RefusedCase{"LowerCaseStoredNameNeverMatches", "gerente", "777"}),
    [](const ::testing::TestParamInfo<RefusedCase>& i) { return std::string(i.param.name); });

TEST_F(CancelFixture, EscHidesThePanelAndLeavesTheSale)
{
    useKind(0);
    pendingSaleOnScreen();
    panel->Cancelar1Click();
    // Esc comes with half a code typed, so the test also shows that the field is emptied and that
    // leaving does not count as a refused try with a message.
    QTest::keyClicks(panel->EditCOD, "43");
    QTest::keyClick(panel->EditCOD, Qt::Key_Escape);
    EXPECT_FALSE(panel->Panel3->isVisible());
    EXPECT_TRUE(panel->EditCOD->text().isEmpty());
    expectSaleKept();
    EXPECT_TRUE(messages().isEmpty());
}

namespace {
// call is empty for kind 2, where the failure comes from the slip's path and not from a printer
// call.
struct FailureCase {
    int kind;
    const char* call; // the printer call that fails
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << "kind " << c.kind; }
} // namespace

class CancelPrinterFailure : public CancelFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CancelPrinterFailure, TheSaleAndItsDocumentStayForAnotherTry)
{
    const FailureCase& c = GetParam();
    useKind(c.kind);
    const QString slipFile = o.impresora.dispositivoTexto;
    // Kind 2 has no virtual device to plan a failure on, so the slip is pointed at a path that
    // cannot be written.
    if (c.kind == printers::kNoFiscalKind)
        o.impresora.dispositivoTexto = "/dev/tarvenholm-sin-impresora";
    pendingSaleOnScreen();
    // device() gives null for the plain printer, hence the test before use. For the others the
    // failure must hit only the first call, since the second cancel below has to succeed on the
    // same device.
    if (auto* d = device(c.kind))
        d->failures().failOn(c.call, 1, fiscal::FailurePlan::defaultMessage(), fiscal::bematech::kErrorComunicacion);
    cancelWith("JEFE", "4321");
    EXPECT_EQ(messages(), QStringList{kError});
    expectSaleKept();
    // The document must still be open on the device itself, not just on the screen, or the second
    // cancel would have nothing to void. Kind 2 keeps no document to ask about.
    switch (c.kind) {
    case 0: EXPECT_EQ(printers_->virtualOstrak().document(), fiscal::VirtualOstrak::Documento::Ticket); break;
    case 1: EXPECT_FALSE(printers_->virtualEpson().cancelled()); break;
    case 4: EXPECT_EQ(printers_->virtualBematech().document(), fiscal::VirtualBematech::Documento::Cupon); break;
    default: break;
    }

    // Forgets the first error so that the retry is judged by its own messages, and gives the slip
    // back its real path.
    dialogs->shown.clear();
    o.impresora.dispositivoTexto = slipFile;
    cancelWith("JEFE", "4321");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    expectScreenCleared();
    EXPECT_EQ(count("FACTURAS"), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CancelPrinterFailure,
    ::testing::Values(FailureCase{0, "CancelarDocumento"}, FailureCase{1, "PagoTicket"},
        FailureCase{4, "Bematech_FI_AnulaCupon"}, FailureCase{2, ""}),
    [](const ::testing::TestParamInfo<FailureCase>& i) { return "Kind" + std::to_string(i.param.kind); });

namespace {
// Three ways in which the screen believes a sale is open while the printer holds nothing that
// belongs to it.
enum class NothingOpen {
    FailedOpening, // F12 refused by a printer that holds a document the till does not know of
    Readied,       // F10, then the buyer window closed with "CERRAR"
    NoVoucher,     // a Bematech invoice whose sale voucher was never opened
};
struct NothingCase {
    int kind;
    NothingOpen state;
};
void PrintTo(const NothingCase& c, std::ostream* os) { *os << "kind " << c.kind << " state " << int(c.state); }
} // namespace

class CancelWithNothingOfTheSaleOnThePrinter : public CancelFixture,
                                               public ::testing::WithParamInterface<NothingCase> {};

// Whatever the printer holds, the administrator's cancel gets the till back to a new sale.
TEST_P(CancelWithNothingOfTheSaleOnThePrinter, ClearsTheScreenAndTheNextTicketOpens)
{
    const NothingCase c = GetParam();
    useKind(c.kind);
    switch (c.state) {
    case NothingOpen::FailedOpening:
        // Opens a document straight on the printer, past the sale document. The printer is then
        // busy without the till knowing, and F12 fails.
        printers_->ostrak().AbrirDocumentoHomologado('x');
        doc->f12Key();
        ASSERT_EQ(messages(), QStringList{"Error de apertura de documento!"});
        dialogs->shown.clear();
        break;
    case NothingOpen::Readied: ASSERT_TRUE(doc->prepareInvoice(true)); break;
    case NothingOpen::NoVoucher: ASSERT_TRUE(doc->openInvoice({}, true)); break;
    }
    // In each state, even after the failed opening, the screen counts as having a sale. Without
    // this the cancel would have nothing to clear and the test would prove little.
    ASSERT_TRUE(s.Chk_estado);

    cancelWith("JEFE", "4321");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    expectScreenCleared();
    // For FailedOpening this also covers the foreign document: the cancel must close it too, or
    // the F12 below would be refused again.
    if (c.kind == 0) {
        EXPECT_EQ(printers_->virtualOstrak().document(), fiscal::VirtualOstrak::Documento::Ninguno);
    }

    doc->f12Key();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_TRUE(s.Chk_estado);
    // The new opening must also take back the note that the printer holds nothing, or a later
    // cancel would work from the state of the earlier sale.
    EXPECT_FALSE(s.printerHoldsNothing);
    EXPECT_TRUE(s.EcodEnabled);
}

INSTANTIATE_TEST_SUITE_P(States, CancelWithNothingOfTheSaleOnThePrinter,
    ::testing::Values(NothingCase{0, NothingOpen::FailedOpening}, NothingCase{0, NothingOpen::Readied},
        NothingCase{1, NothingOpen::Readied}, NothingCase{2, NothingOpen::Readied},
        NothingCase{4, NothingOpen::Readied}, NothingCase{4, NothingOpen::NoVoucher}),
    [](const ::testing::TestParamInfo<NothingCase>& i) {
        // The name contains the number of the enum value, FailedOpening being State0, so
        // reordering NothingOpen renames the tests.
        return "Kind" + std::to_string(i.param.kind) + "State" + std::to_string(int(i.param.state));
    });

TEST_F(CancelFixture, TheSlipEndsWithOneDotLineMoreThanTheBlankLineSetting)
{
    useKind(2);
    // Settings of 3, 0 and -1 must give 4, 1 and 0 dot lines.
    for (int renglones : {3, 0, -1}) {
        SCOPED_TRACE(renglones);
        // The file is removed before each round so that slip() cannot return lines of the round
        // before.
        QFile::remove(o.impresora.dispositivoTexto);
        o.impresora.renglones = QString::number(renglones);
        ticketOf200();
        cancelWith("JEFE", "4321");
        const QStringList printed = slip();
        // Stops the test before printed[2] is read from a slip that is too short. The first four
        // lines are the heading, so the dots start at index 4.
        ASSERT_GE(printed.size(), 4);
        EXPECT_EQ(printed[2], "   *** COMPROBANTE CANCELADO *** ");
        EXPECT_EQ(printed.mid(4), QStringList(std::max(renglones + 1, 0), "."));
    }
}

// With the clock at 0 the third wrong code starts a wait of 5 seconds. At 4 the prompt refuses
// with 1 second left, at 5 it looks at codes again. The wrong code there starts a wait of 10, so
// at 14 there is 1 second left and at 15 the right code passes.
TEST_F(CancelFixture, WrongCodesInARowMakeThePromptWaitLongerEachTime)
{
    useKind(0);
    pendingSaleOnScreen();
    // The loop runs to kFreeTries while the expected list has a fixed 3, so changing the constant
    // fails this test.
    for (int i = 0; i < payment::CancelAuthorisation::kFreeTries; ++i)
        cancelWith("JEFE", "0000");
    EXPECT_EQ(messages(), QStringList(3, kSinCodigo));

    // Even the right code is not looked at while the prompt waits.
    dialogs->shown.clear();
    clock.advanceSecs(4);
    // A try during the wait must not count as a failure or extend it, otherwise the code typed one
    // second later would not be looked at.
    cancelWith("JEFE", "4321");
    EXPECT_EQ(messages(), QStringList{"Demasiados códigos incorrectos. Espere 1 segundos para volver a intentar."});
    expectSaleKept();

    // The next wrong code doubles the wait.
    dialogs->shown.clear();
    clock.advanceSecs(1);
    cancelWith("JEFE", "1111");
    clock.advanceSecs(9);
    cancelWith("JEFE", "4321");
    EXPECT_EQ(messages(), (QStringList{kSinCodigo, "Demasiados códigos incorrectos. Espere 1 segundos para volver a intentar."}));
    expectSaleKept();

    dialogs->shown.clear();
    clock.advanceSecs(1);
    cancelWith("JEFE", "4321");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    expectScreenCleared();
    // A right code sets the count back to zero, so the next cashier starts with all free tries.
    EXPECT_EQ(autorizacion.failuresInARow(), 0);
}
