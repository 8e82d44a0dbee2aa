// The shift and day closings on the fiscal printers: what each kind is sent, and the X row.

#include "ClosingFixture.h"

namespace {

class FiscalClosing : public ClosingFixture {
public:
    // Keeps nofis the opposite of USAR, so a case has one switch to set.
    void setKind(int kind, bool usar)
    {
        opts.impresora.TipoImpresora = kind;
        opts.impresora.USAR = usar;
        opts.impresora.nofis = !usar;
    }
    // Empties the command lists only. The printed paper and the printers' state stay, which the
    // checks after the loops rely on.
    void clearJournals()
    {
        ostrak().journal().clear();
        epson().journal().clear();
        bematech().journal().clear();
    }
    // Joins the journals in a fixed order, not by time. That is enough because a case drives at
    // most one printer, and a command sent to a wrong one shows up too.
    QStringList sent()
    {
        QStringList all = ostrak().journal().sent();
        all << epson().journal().sent() << bematech().journal().sent();
        return all;
    }
};

struct KindCase {
    const char* name;
    int kind;
    bool usar;
    QStringList sent;
};

// Kinds 0 and 1 report only with USAR set, while 3 and 4 send their X report without it. Kind 3
// shares the Ostrak commands, and kind 5 sends nothing. The row is written in all seven cases.
TEST_F(FiscalClosing, ShiftClosingPerKindWritesTheRowWithTotalZero)
{
    const KindCase cases[] = {
        {"Ostrak", 0, true, {QStringLiteral("Puerto := 3"), QStringLiteral("InformeCierreX()")}},
        {"Ostrak without USAR", 0, false, {}},
        {"Epson", 1, true,
            {QStringLiteral("CreateObject()"), QStringLiteral("NumeroPuerto := 3"), QStringLiteral("Velocidad := \"9600\""),
                QStringLiteral("Habilitado := false"), QStringLiteral("CierreJornada(\"X\", \"P\")")}},
        {"Epson without USAR", 1, false, {}},
        {"OT-4 without USAR", 3, false, {QStringLiteral("Puerto := 3"), QStringLiteral("InformeCierreX()")}},
        {"Bematech without USAR", 4, false, {QStringLiteral("Bematech_FI_LecturaX()")}},
        {"OT-2 v2", 5, true, {}},
    };
    // With real takings in the table, a TOTAL of 0 can't come from a lack of sales.
    seedDay();
    // Rows pile up over the loop, so the count must grow by exactly one per case, from 1 to 7.
    int rows = 0;
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        clearJournals();
        setKind(c.kind, c.usar);

        const auto out = closings().BXClick(opts);

        ASSERT_TRUE(out.ok) << out.error.toStdString();
        EXPECT_EQ(sent(), c.sent);
        EXPECT_EQ(countRows(QStringLiteral("NCUPON = 'X' and TOTAL = 0")), ++rows);
        EXPECT_TRUE(plainPaper().isEmpty());
    }
    EXPECT_EQ(fiscal::RetornoBematech, fiscal::bematech::kOk);
    EXPECT_TRUE(ostrak().paper().text().contains(QStringLiteral("INFORME X")));
    EXPECT_TRUE(epson().paper().text().contains(QStringLiteral("INFORME X")));
    EXPECT_TRUE(bematech().paper().text().contains(QStringLiteral("INFORME X")));
}

// A printer that refuses the report stops the closing with its message, before the row.
TEST_F(FiscalClosing, PrinterFailureStopsBeforeTheRow)
{
    // USAR has to be on, or kind 0 would skip the printer and the failure would not be met.
    setKind(0, true);
    ostrak().failures().failOn(QStringLiteral("InformeCierreX"), 1, QStringLiteral("Impresora sin papel"));

    const auto out = closings().BXClick(opts);

    EXPECT_FALSE(out.ok);
    // Fatal on purpose: the next line reads element 0.
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Impresora sin papel"));
    EXPECT_EQ(countRows(QStringLiteral("NCUPON = 'X'")), 0);
}

TEST_F(FiscalClosing, BadPortStopsBeforeThePrinter)
{
    // The port is kept as text and must read as a number; "3" passes in the other cases, "COM3"
    // does not.
    setKind(0, true);
    opts.impresora.Epuerto = QStringLiteral("COM3");

    const auto out = closings().BXClick(opts);

    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("puerto serie")));
    // Not even the "Puerto :=" command may go out.
    EXPECT_TRUE(ostrak().journal().sent().isEmpty());
    EXPECT_EQ(countRows(QStringLiteral("NCUPON = 'X'")), 0);
}

TEST_F(FiscalClosing, DayClosingPerKind)
{
    // The Bematech command carries date and time, so the fixed moment shows up as "21/12/2026" and
    // "18:30:00".
    clock->set(QDateTime(kToday, at("18:30:00")));
    // The doubled backslash keeps the escape as visible text, the way the journal writes it.
    const QString erased = QStringLiteral("\"\\x7F\"");
    // The order of the cases matters. The first Epson case creates the object and sets port and
    // speed; the second finds that done and sends only the Z. Kinds 3 and 4 without USAR stay
    // silent here, although their X report does go out.
    const KindCase cases[] = {
        {"Ostrak", 0, true,
            {QStringLiteral("Puerto := 3"), QStringLiteral("FijarLineaEncabezado(12, %1)").arg(erased),
                QStringLiteral("FijarLineaEncabezado(13, %1)").arg(erased),
                QStringLiteral("FijarLineaEncabezado(14, %1)").arg(erased), QStringLiteral("InformeCierreZ()")}},
        {"OT-4 without USAR", 3, false, {}},
        {"Epson before any document", 1, true,
            {QStringLiteral("CreateObject()"), QStringLiteral("NumeroPuerto := 3"), QStringLiteral("Velocidad := \"9600\""),
                QStringLiteral("Habilitado := false"), QStringLiteral("CierreJornada(\"Z\", \"P\")")}},
        {"Epson after that", 1, true, {QStringLiteral("CierreJornada(\"Z\", \"P\")")}},
        {"Bematech", 4, true, {QStringLiteral("Bematech_FI_ReduccionZ(\"21/12/2026\", \"18:30:00\")")}},
        {"Bematech without USAR", 4, false, {}},
        {"plain printer", 2, true, {}},
        {"OT-2 v2", 5, true, {}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        clearJournals();
        setKind(c.kind, c.usar);

        const auto out = closings().BZClick(opts);

        ASSERT_TRUE(out.ok) << out.error.toStdString();
        EXPECT_EQ(sent(), c.sent);
    }
    EXPECT_TRUE(ostrak().paper().text().contains(QStringLiteral("CIERRE Z")));
    EXPECT_EQ(ostrak().zNumber(), 1);
    // Two Epson cases closed the day, so its counter stands at 2 while the others are at 1.
    EXPECT_EQ(epson().zNumber(), 2);
    EXPECT_EQ(bematech().zNumber(), 1);
    EXPECT_EQ(countRows(QStringLiteral("1 = 1")), 0); // the day closing writes no row
}

} // namespace
