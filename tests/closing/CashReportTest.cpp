// The detailed cash report: the day's takings of the till on the Ostrak printers and the plain printer.

#include "ClosingFixture.h"

namespace {

// Runs the cash report through BinformeClick and compares what reached the printers, line by line,
// with a day of known sales. A test seeds the day, picks the printer with setKind, and then reads
// the Ostrak journal or the plain paper. seedCategories adds articles and sale lines for the
// breakdown by category, which only the plain printer's report shows. ostrakLines and
// ostrakDocument build the expected Ostrak output, first the text and then the printer calls
// around it.
class CashReport : public ClosingFixture {
public:
    // Categories and articles; a weighed line keeps the scale label in CODFAB and is sold by weight.
    void seedCategories()
    {
        // The last value decides whether the category gets a line of its own: 1 for the first
        // three, 0 for BAZAR.
        exec(QStringLiteral("insert into RUBROS (ID, NRO, RUBRO, IMPRIME_DETALLE) values (1, 1, 'ALMACEN', 1)"));
        exec(QStringLiteral("insert into RUBROS (ID, NRO, RUBRO, IMPRIME_DETALLE) values (2, 2, 'CARNICERIA', 1)"));
        exec(QStringLiteral("insert into RUBROS (ID, NRO, RUBRO, IMPRIME_DETALLE) values (3, 3, 'LIMPIEZA', 1)"));
        exec(QStringLiteral("insert into RUBROS (ID, NRO, RUBRO, IMPRIME_DETALLE) values (4, 4, 'BAZAR', 0)"));
        exec(QStringLiteral("insert into ARTICULOS (ID, ARTICULO, CODFAB, RUBRO) values (10, 'ARROZ', '779001', 'ALMACEN')"));
        exec(QStringLiteral("insert into ARTICULOS (ID, ARTICULO, CODFAB, RUBRO) values (11, 'ASADO', '11', 'CARNICERIA')"));
        exec(QStringLiteral("insert into ARTICULOS (ID, ARTICULO, CODFAB, RUBRO) values (12, 'TAZA', '55', 'BAZAR')"));
        // Quantity times price gives the line amount: 2 x 50.00 = 100.00 here, and 2.5 x 100.20 =
        // 250.50 for the weighed line below. With the quote's 40.00, ALMACEN comes to 140.00.
        addLine(cash, 10, QStringLiteral("779001"), 2, 50.00);
        // The code sold differs from the article's CODFAB '11', so matching by code would miss
        // this line; only key 11 leads to CARNICERIA.
        addLine(card, 11, QStringLiteral("2000011025050"), 2.5, 100.20);
        addLine(quote, 10, QStringLiteral("779001"), 1, 40.00);
        addLine(quote, 12, QStringLiteral("55"), 1, 3.00); // printed on no line: BAZAR is not itemised
        // This sale must stay out of the report: counting it would raise ALMACEN from 140.00 to
        // 1139.00 and the tickets from 6 to 7.
        const int pending = addSale({at("13:55:00"), 999.00, 0, QStringLiteral("C"), 1});
        addLine(pending, 10, QStringLiteral("779001"), 1, 999.00);
        tr->commit();
    }

    // nofis is kept the opposite of USAR, so a test cannot set the two in contradiction.
    void setKind(int kind, bool usar)
    {
        opts.impresora.TipoImpresora = kind;
        opts.impresora.USAR = usar;
        opts.impresora.nofis = !usar;
    }

    // The models differ in two places: the OT-4 has one more blank line before the till number and
    // no operator line. Both texts therefore have 25 lines. The printed cash, card, voucher and
    // cheque amounts add up to 710.50, so the other 484.06 of the total is not on those four
    // lines. The 1750.00 fund is not part of the total, which is smaller than it.
    static QStringList ostrakLines(bool ot4)
    {
        QStringList l{QStringLiteral("AUTOSERVICIO SOL"), QStringLiteral("SAN MARTIN 120"), QStringLiteral("SALTA"),
            QStringLiteral("Tel: 4221133"), QStringLiteral("CUIT: 30-11111111-7"), QStringLiteral("I.B: 901-1"),
            QString(), QStringLiteral("_______INFORME DE CAJA_____"), QStringLiteral("Fecha: 21/12/2026"),
            QStringLiteral("Hora: 14:00"), QString()};
        if (ot4)
            l << QString();
        l << QStringLiteral("Nº de CAJA: 1");
        if (!ot4)
            l << QStringLiteral("Nombre del Operador:ANA");
        l << QStringLiteral("Cantidad de tickets: 5") << QStringLiteral("Contado      : 100.00")
          << QStringLiteral("Cant. Envases: 3 - 7.50") << QStringLiteral("Tarjetas     : 250.50")
          << QStringLiteral("Bonos-Cupones: 60.00") << QStringLiteral("Cheques      : 300.00")
          << QStringLiteral("Cuentas Ctes : 80.00") << QStringLiteral("Fondo de caja: $ 1750.00")
          << QStringLiteral("Importe Total: 1194.56") << QString() << QString() << QString();
        return l;
    }

    // Wraps the text in the calls the journal must hold, in order: set the port, cancel what is
    // pending, open the non-fiscal document, one call per line, close. Blank lines are sent as
    // calls too, so they count in the comparison.
    static QStringList ostrakDocument(const QStringList& lines)
    {
        QStringList j{QStringLiteral("Puerto := 3"), QStringLiteral("CancelarPendientes()"),
            QStringLiteral("AbrirDocumentoNoFiscal()")};
        for (const QString& line : lines)
            j << QStringLiteral("ImprimirTextoNoFiscal(%1)").arg(fiscal::arg::text(line));
        j << QStringLiteral("CerrarDocumentoNoFiscal()");
        return j;
    }
};

// On a fiscal till quotes are no takings: the day's count and cash leave the quote out; the total is
// the five means (the "others" have no line) without the current-account sales; every amount in full.
TEST_F(CashReport, OstrakDocumentPerModel)
{
    seedDay();
    for (const bool ot4 : {false, true}) {
        SCOPED_TRACE(ot4 ? "OT-4" : "Ostrak");
        // Both models write to the same journal, so without this the second pass would also hold
        // the first one's calls.
        ostrak().journal().clear();
        setKind(ot4 ? 3 : 0, true);

        const auto out = closings().BinformeClick(opts);

        ASSERT_TRUE(out.ok) << out.error.toStdString();
        EXPECT_EQ(ostrak().journal().sent(), ostrakDocument(ostrakLines(ot4)));
    }
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(countRows(QStringLiteral("NCUPON = 'X'")), 0); // the report only reads
}

// The plain printer stores its sales as quotes, so they count; categories sum the day's line amounts
// of their articles (met by key, also weighed lines), and one without sales shows 0.00.
TEST_F(CashReport, PlainPrinterWithCategories)
{
    seedDay();
    seedCategories();
    setKind(2, false);

    const auto out = closings().BinformeClick(opts);

    ASSERT_TRUE(out.ok) << out.error.toStdString();
    // Against the Ostrak report the quote adds one ticket (6, not 5) and 40.00 to both cash
    // (140.00) and total (1234.56). The category lines carry no indent, unlike the rest, and BAZAR
    // has none although an article of it was sold.
    const QStringList expected{
        QString(),
        QStringLiteral("  AUTOSERVICIO SOL"),
        QStringLiteral("  SAN MARTIN 120"),
        QStringLiteral("  Tel: 4221133"),
        QStringLiteral("  "),
        QStringLiteral("  _______INFORME DE CAJA_____"),
        QStringLiteral("  Fecha: 21/12/2026"),
        QStringLiteral("  Hora: 14:00"),
        QStringLiteral("  "),
        QStringLiteral("  Nº de CAJA: 1"),
        QStringLiteral("  Nombre del operador: ANA"),
        QStringLiteral("  Cantidad de tickets: 6"),
        QStringLiteral("  "),
        QStringLiteral("  Contado      : 140.00"),
        QStringLiteral("  Cant. Envases: 3 - 7.50"),
        QStringLiteral("  Tarjetas     : 250.50"),
        QStringLiteral("  Bonos-Cupones: 60.00"),
        QStringLiteral("  Cheques      : 300.00"),
        QStringLiteral("  Cuentas Ctes : 80.00"),
        QStringLiteral("  Fondo de caja: $ 1750.00"),
        QStringLiteral("  __________________"),
        QStringLiteral("  Detalle por Rubro:"),
        QStringLiteral("  __________________"),
        QStringLiteral("ALMACEN  $ 140.00"),
        QStringLiteral("CARNICERIA  $ 250.50"),
        QStringLiteral("LIMPIEZA  $ 0.00"),
        QStringLiteral("  Importe Total: 1234.56"),
        QStringLiteral("."), QStringLiteral("."), QStringLiteral("."), QStringLiteral("."),
    };
    EXPECT_EQ(plainPaper(), expected);
    EXPECT_TRUE(ostrak().journal().isEmpty());
}

TEST_F(CashReport, DayWithoutSalesShowsZeros)
{
    setKind(2, false);
    // Even with "0" one "." line still ends the paper.
    opts.impresora.renglones = QStringLiteral("0");

    ASSERT_TRUE(closings().BinformeClick(opts).ok);

    const QStringList paper = plainPaper();
    // Fatal because the checks below index up to 24. No categories are seeded, so the breakdown
    // prints just its three heading lines (20 to 22) and the total follows at 23.
    ASSERT_EQ(paper.size(), 25);
    EXPECT_EQ(paper[11], QStringLiteral("  Cantidad de tickets: 0"));
    EXPECT_EQ(paper[13], QStringLiteral("  Contado      : 0.00"));
    EXPECT_EQ(paper[14], QStringLiteral("  Cant. Envases: 0 - 0.00"));
    EXPECT_EQ(paper[19], QStringLiteral("  Fondo de caja: $ 0.00"));
    EXPECT_EQ(paper[23], QStringLiteral("  Importe Total: 0.00"));
    EXPECT_EQ(paper[24], QStringLiteral("."));
}

// Kinds that have no cash report: Epson says so; the rest print nothing (the OT-4 only gets its port).
TEST_F(CashReport, KindsWithoutTheReport)
{
    struct Case {
        const char* name;
        int kind;
        bool usar;
        QStringList ostrakSent;
        bool message;
    };
    const Case cases[] = {
        {"Epson", 1, true, {}, true},
        {"Ostrak without USAR", 0, false, {}, false},
        {"OT-4 without USAR", 3, false, {QStringLiteral("Puerto := 3")}, false},
        {"Bematech", 4, true, {}, false},
        {"OT-2 v2", 5, true, {}, false},
    };
    // With sales in the database, an empty printout is due to the printer kind and not to a lack
    // of data.
    seedDay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ostrak().journal().clear();
        dialogs->shown.clear();
        setKind(c.kind, c.usar);

        const auto out = closings().BinformeClick(opts);

        EXPECT_TRUE(out.ok);
        EXPECT_EQ(ostrak().journal().sent(), c.ostrakSent);
        // These journals and the plain paper are not cleared between cases, so output from an
        // earlier case would show up here as well.
        EXPECT_TRUE(epson().journal().isEmpty());
        EXPECT_TRUE(bematech().journal().isEmpty());
        EXPECT_TRUE(plainPaper().isEmpty());
        // BinformeClick answers ok even when it only shows the Epson message, so the box count is
        // what tells the cases apart.
        ASSERT_EQ(dialogs->shown.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(dialogs->shown[0].text, closing::Closings::unavailableReportText());
        }
    }
}

TEST_F(CashReport, PrinterFailureIsShown)
{
    seedDay();
    setKind(0, true);
    // Opening the document comes after the port and the cancel, so the report breaks off before
    // its first line of text. The printer's own message must reach the user unchanged.
    ostrak().failures().failOn(QStringLiteral("AbrirDocumentoNoFiscal"), 1, QStringLiteral("Impresora sin papel"));

    const auto out = closings().BinformeClick(opts);

    EXPECT_FALSE(out.ok);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Impresora sin papel"));
}

} // namespace
