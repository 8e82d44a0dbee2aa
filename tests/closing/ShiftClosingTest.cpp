// The shift closing on the plain ticket printer: the report from the database and the X row.

#include "ClosingFixture.h"

namespace {

QStringList report(const QString& inicio, const QString& cierre, int tickets, const QString& fondo, const QString& total)
{
    return {
        QString(),
        QStringLiteral("  AUTOSERVICIO SOL"),
        QStringLiteral("  SAN MARTIN 120"),
        QStringLiteral("  Tel: 4221133"),
        QStringLiteral("  "),
        QStringLiteral("  ___________CIERRE X__________"),
        QStringLiteral("  Fecha: 21/12/2026"),
        QStringLiteral("  Hora inicio: ") + inicio,
        QStringLiteral("  Hora cierre: ") + cierre,
        QStringLiteral("  "),
        QStringLiteral("  Nº de CAJA: 1"),
        QStringLiteral("  Nombre del Operador: ANA"),
        QStringLiteral("  Cantidad de tickets: ") + QString::number(tickets),
        QStringLiteral("  Fondo de caja: $ ") + fondo,
        QStringLiteral("  Importe Total: $ ") + total,
        QStringLiteral("  "),
    };
}

using ShiftClosing = ClosingFixture;

// 08:00 to 14:00 spans both shift names: every sale of the window counts, with the quote (the plain
// printer stores its sales as "P"); the pending sale, the other till and yesterday stay out; the fund
// is the sum of the window's rows.
TEST_F(ShiftClosing, ReportCountsTheWholeWindowAndStoresItsTotal)
{
    seedDay();
    const int highest = addSale({at("07:00:00"), 0.0, 0, QStringLiteral("C"), 0, 1, kToday.addDays(-2)});
    tr->commit();

    const auto out = closings().BXClick(opts);

    ASSERT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(plainPaper(), report(QStringLiteral("08:00"), QStringLiteral("14:00"), 6, QStringLiteral("750.00"),
                                QStringLiteral("1234.56")));
    ASSERT_TRUE(out.closingRow);

    db::Query q(*tr, QStringLiteral("select * from FACTURAS where ID = :id"));
    q.setParam(QStringLiteral("id"), *out.closingRow);
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.asString(QStringLiteral("NCUPON")), QStringLiteral("X"));
    EXPECT_DOUBLE_EQ(q.asDouble(QStringLiteral("TOTAL")), 1234.56);
    EXPECT_EQ(q.asString(QStringLiteral("NRO")), QString::number(highest));
    EXPECT_EQ(q.asInt(QStringLiteral("IDCLI")), 0);
    EXPECT_EQ(q.asInt(QStringLiteral("IDCA")), 1);
    EXPECT_EQ(q.asString(QStringLiteral("FPAGO")), QStringLiteral("CIERRE DE TURNO "));
    EXPECT_EQ(q.value(QStringLiteral("FECHA")).toDate(), kToday);
    EXPECT_TRUE(q.value(QStringLiteral("TARJETA")).isNull());
    EXPECT_EQ(q.asInt(QStringLiteral("NCUOTAS")), 1);
    EXPECT_EQ(q.asDouble(QStringLiteral("NETO")), 0);
    EXPECT_EQ(q.asDouble(QStringLiteral("IVA")), 0);
    EXPECT_EQ(q.asString(QStringLiteral("NTALON")), QStringLiteral("0"));
    EXPECT_EQ(q.asInt(QStringLiteral("PENDIENTE")), 0);
    EXPECT_EQ(q.asString(QStringLiteral("VENDEDOR")), QStringLiteral("7"));
    EXPECT_EQ(q.asString(QStringLiteral("TURNO")), QStringLiteral("TARDE"));
    EXPECT_EQ(q.asInt(QStringLiteral("ZONACLI")), 0);
    EXPECT_EQ(q.asString(QStringLiteral("COMPRADOR")), QStringLiteral("CIERRE"));
    EXPECT_EQ(q.asString(QStringLiteral("CUIT")), QStringLiteral("0"));
    EXPECT_EQ(q.asInt(QStringLiteral("MEDIO")), 0);
    EXPECT_EQ(q.value(QStringLiteral("HORA_TURNO")).toTime(), at("14:00:00"));
    q.close();

    // Committed: another connection sees it.
    auto other = db::Connection::attach(conn->params());
    db::Transaction otherTr(*other, db::LockWait::NoWait);
    db::Query seen(otherTr, QStringLiteral("select count(*) as N from FACTURAS where NCUPON = 'X'"));
    seen.exec();
    ASSERT_TRUE(seen.next());
    EXPECT_EQ(seen.asInt(QStringLiteral("N")), 1);
}

// A second closing the same day leaves the first one's row (which holds the shift's total) out.
TEST_F(ShiftClosing, SecondClosingDoesNotCountTheFirstRow)
{
    seedDay();
    ASSERT_TRUE(closings().BXClick(opts).ok);
    clock->set(QDateTime(kToday, at("15:00:00")));
    addSale({at("14:30:00"), 10.00, 0, QStringLiteral("P")});
    tr->commit();
    QFile::remove(paperFile);

    const auto out = closings().BXClick(opts);

    ASSERT_TRUE(out.ok);
    EXPECT_EQ(plainPaper(), report(QStringLiteral("08:00"), QStringLiteral("15:00"), 7, QStringLiteral("750.00"),
                                QStringLiteral("1244.56")));
    EXPECT_EQ(countRows(QStringLiteral("NCUPON = 'X'")), 2);
}

// The window is open at both ends: a sale stored at the opening time or at the closing moment is out.
TEST_F(ShiftClosing, SalesAtTheOpeningAndClosingMomentsStayOut)
{
    addSale({at("08:00:00"), 11.00, 0});
    addSale({at("08:00:01"), 22.00, 0});
    addSale({at("13:59:59"), 33.00, 0});
    addSale({at("14:00:00"), 44.00, 0});
    addFund(5.00, at("08:00:00"));
    addFund(7.50, at("09:00:00"));
    tr->commit();

    ASSERT_TRUE(closings().BXClick(opts).ok);

    EXPECT_EQ(plainPaper(), report(QStringLiteral("08:00"), QStringLiteral("14:00"), 2, QStringLiteral("7.50"),
                                QStringLiteral("55.00")));
}

// A till's very first closing: no row yet, so NRO is 0 and the row is written all the same.
TEST_F(ShiftClosing, EmptyTableGetsItsFirstRow)
{
    const auto out = closings().BXClick(opts);

    ASSERT_TRUE(out.ok);
    EXPECT_EQ(plainPaper(), report(QStringLiteral("08:00"), QStringLiteral("14:00"), 0, QStringLiteral("0.00"),
                                QStringLiteral("0.00")));
    EXPECT_EQ(countRows(QStringLiteral("NCUPON = 'X' and NRO = '0' and TOTAL = 0")), 1);
}

// Without a readable opening time, or with the printer failing, the closing stops with a message and
// no row; a bad till number stops it before anything is printed.
TEST_F(ShiftClosing, StopsWithoutRowOnBadOpeningTimePrinterOrTill)
{
    struct Case {
        const char* name;
        QString p3;
        QString device;
        QString ncaja;
        const char* message;
    };
    const QString folder = dir.filePath(QStringLiteral("carpeta"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const Case cases[] = {
        {"no opening", QString(), paperFile, QStringLiteral("1"), "hora de apertura"},
        {"not a time", QStringLiteral("mañana"), paperFile, QStringLiteral("1"), "hora de apertura"},
        {"printer fails", QStringLiteral("08:00:00"), folder, QStringLiteral("1"), "No se pudo abrir"},
        {"bad till", QStringLiteral("08:00:00"), paperFile, QStringLiteral("uno"), "número de caja"},
    };
    seedDay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->shown.clear();
        opts.p3 = c.p3;
        opts.impresora.dispositivoTexto = c.device;
        opts.ncaja = c.ncaja;

        const auto out = closings().BXClick(opts);

        EXPECT_FALSE(out.ok);
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].kind, ui::MessageKind::Error);
        EXPECT_TRUE(dialogs->shown[0].text.contains(QString::fromUtf8(c.message))) << dialogs->shown[0].text.toStdString();
        EXPECT_FALSE(out.closingRow);
        EXPECT_EQ(countRows(QStringLiteral("NCUPON = 'X'")), 0);
        EXPECT_TRUE(plainPaper().isEmpty());
    }
}

// A row the database refuses is reported; fund rows posted in the same transaction are kept.
TEST_F(ShiftClosing, FailedRowIsReportedAndPostedFundKept)
{
    seedDay();
    addFund(120.00, at("13:30:00")); // posted in the fund window, not committed yet
    opts.ECOV = QStringLiteral("CAJERO-CON-NOMBRE-LARGO"); // VENDEDOR holds 15 characters

    const auto out = closings().BXClick(opts);

    EXPECT_FALSE(out.ok);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->shown[0].text.startsWith(QStringLiteral("No se pudo registrar el cierre de turno")));
    EXPECT_FALSE(plainPaper().isEmpty()); // the report had been printed
    EXPECT_EQ(countRows(QStringLiteral("NCUPON = 'X'")), 0);
    tr->commit();
    db::Query q(*tr, QStringLiteral("select count(*) as N from FONDO where IMPORTE = 120"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.asInt(QStringLiteral("N")), 1);
}

// With the plain printer switched off (USAR ticked or nofis unticked) nothing prints and the row
// carries 0, as on the fiscal kinds.
TEST_F(ShiftClosing, PlainPrinterNotInUsePrintsNothing)
{
    seedDay();
    opts.impresora.nofis = false;

    const auto out = closings().BXClick(opts);

    ASSERT_TRUE(out.ok);
    EXPECT_TRUE(plainPaper().isEmpty());
    EXPECT_EQ(countRows(QStringLiteral("NCUPON = 'X' and TOTAL = 0")), 1);
}

// The row carries the shift name of the closing moment: 12:59 is still the morning.
TEST_F(ShiftClosing, RowCarriesTheShiftOfTheClosingMoment)
{
    opts.impresora.TipoImpresora = 5;
    opts.impresora.USAR = true;
    const std::pair<const char*, const char*> cases[] = {{"12:59:59", "MAÑANA"}, {"13:00:00", "TARDE"}};
    for (const auto& [time, turno] : cases) {
        SCOPED_TRACE(time);
        clock->set(QDateTime(kToday, at(time)));

        const auto out = closings().BXClick(opts);

        ASSERT_TRUE(out.ok && out.closingRow);
        db::Query q(*tr, QStringLiteral("select TURNO, HORA_TURNO from FACTURAS where ID = :id"));
        q.setParam(QStringLiteral("id"), *out.closingRow);
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.asString(QStringLiteral("TURNO")), QString::fromUtf8(turno));
        EXPECT_EQ(q.value(QStringLiteral("HORA_TURNO")).toTime(), at(time));
    }
}

} // namespace
