/*
 * Gives each test its own scratch database with one long-lived transaction, through which the row
 * helpers write and the closings run. A closing therefore sees added rows at once, while another
 * connection needs a commit first; seedDay commits by itself, the single helpers leave that to the
 * test. SetUp also points the options at till 1 on the plain printer, and tests change those
 * options or the clock before they call closings(). What was printed is read back from paperFile,
 * or from the journals of the virtual printers.
 */
#pragma once
// A fresh database holding one day of a till (sales at known times across both shifts and every
// payment means, fund rows, a current-account sale, returned bottles, categories), the virtual
// printers, scripted dialogs, a fixed clock and the plain printer writing to a file.

#include "closing/Closings.h"

#include "TestSupport.h"

#include "fiscal/VirtualBematech.h"
#include "fiscal/VirtualEpson.h"
#include "fiscal/VirtualOstrak.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// seedDay repeats this date as text in its FACTURAS_CC rows and the tests expect it as 21/12/2026,
// so a new date has to be changed there too.
inline const QDate kToday(2026, 12, 21);

// Hours need two digits, as in "08:05:00"; text that does not fit the format yields an invalid
// QTime and no error.
inline QTime at(const char* hhmmss) { return QTime::fromString(QString::fromLatin1(hhmmss), QStringLiteral("HH:mm:ss")); }

// One FACTURAS row; what a case does not set is what the till writes for a ticket.
struct Sale {
    // Cases fill the struct by position, so reordering the fields would silently swap numbers such
    // as pendiente and caja.
    QTime hora;
    double total = 0;
    int medio = 0;
    // "C" is an ordinary sale and "P" a quote; the closing's own row carries "X".
    QString ncupon = QStringLiteral("C");
    int pendiente = 0;
    int caja = 1;
    QDate fecha = kToday; // TURNO follows the hour, as the till stores it
};

class ClosingFixture : public ::testing::Test {
public:
    // A fatal failure in here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        conn = testsupport::createScratchDatabase(dir.filePath(QStringLiteral("closing.fdb")));
        // NoWait makes a lock conflict fail at once instead of hanging the test run.
        tr = std::make_unique<db::Transaction>(*conn, db::LockWait::NoWait);

        printers_ = testsupport::installVirtualPrinters();
        dialogs = testsupport::installScriptedDialogs();
        // At 14:00 the closing falls in the afternoon shift, with the window reaching back to
        // 08:00 in the morning one.
        clock = testsupport::installFixedClock(QDateTime(kToday, at("14:00:00")));

        // The file does not exist until something prints, which is how a test can tell that
        // nothing did.
        paperFile = dir.filePath(QStringLiteral("ticketera.txt"));
        // Kind 2 prints its report with nofis set and USAR clear; the fiscal tests override all
        // three.
        opts.impresora.TipoImpresora = 2;
        opts.impresora.nofis = true;
        opts.impresora.USAR = false;
        opts.impresora.Epuerto = QStringLiteral("3");
        opts.impresora.dispositivoTexto = paperFile;
        opts.ncaja = QStringLiteral("1");
        opts.p1 = QStringLiteral("ANA");
        // Opening time as text: the lower end of the window whose sales and fund rows the closing
        // adds up.
        opts.p3 = QStringLiteral("08:00:00");
        // Ends up in VENDEDOR of the X row, which holds 15 characters.
        opts.ECOV = QStringLiteral("7");

        // An update without a where clause relies on the scratch database already having its
        // EMPRESAS row; the report heading is printed from it.
        exec(QStringLiteral("update EMPRESAS set NOMBRE = 'AUTOSERVICIO SOL', DOMICILIO = 'SAN MARTIN 120', "
                            "CIUDAD = 'SALTA', TELEFONOS = '4221133', CUIT = '30-11111111-7', INGBRUT = '901-1'"));
        tr->commit();
    }

    // The transaction goes before the connection it runs on. The check on conn covers a SetUp that
    // stopped before creating it.
    void TearDown() override
    {
        tr.reset();
        if (conn)
            conn->detach();
    }

    void exec(const QString& sql)
    {
        db::Query q(*tr, sql);
        q.exec();
    }

    // Returns the stored ID, read back through "returning" because the row is inserted with ID 0.
    // Nothing is committed here.
    int addSale(const Sale& s)
    {
        db::Query q(*tr, QStringLiteral(
            "insert into FACTURAS (ID, IDCLI, IDCA, NRO, FPAGO, FECHA, NCUPON, NCUOTAS, TOTAL, NETO, IVA, NTALON, "
            "PENDIENTE, VENDEDOR, DESCUENTO, RECARGO, TURNO, ZONACLI, COMPRADOR, CUIT, MEDIO, HORA_TURNO) values "
            "(0, 1, :caja, '1', 'CONTADO: ', :fecha, :ncupon, 1, :total, :total, 0, '0', :pend, '7', 0, 0, :turno, 1, "
            "'CONSUMIDOR FINAL', '0000000', :medio, :hora) returning ID"));
        q.setParam(QStringLiteral("caja"), s.caja);
        q.setParam(QStringLiteral("fecha"), s.fecha);
        q.setParam(QStringLiteral("ncupon"), s.ncupon);
        q.setParam(QStringLiteral("total"), s.total);
        q.setParam(QStringLiteral("pend"), s.pendiente);
        // The afternoon starts at 13:00: a sale at 12:30 has hour 12 and is still MAÑANA, one at
        // 13:10 is TARDE.
        q.setParam(QStringLiteral("turno"), s.hora.hour() > 12 ? QStringLiteral("TARDE") : QStringLiteral("MAÑANA"));
        q.setParam(QStringLiteral("medio"), s.medio);
        q.setParam(QStringLiteral("hora"), s.hora);
        q.exec();
        return q.next() ? int(q.asInt(QStringLiteral("ID"))) : 0;
    }

    void addFund(double importe, const QTime& hora, int caja = 1, QDate fecha = kToday)
    {
        db::Query q(*tr, QStringLiteral("insert into FONDO (FECHA, DESCRIPCION, IMPORTE, CAJA, HORA) "
                                        "values (:f, 'FONDO DE CAJA', :i, :c, :h)"));
        q.setParam(QStringLiteral("f"), fecha);
        q.setParam(QStringLiteral("i"), importe);
        q.setParam(QStringLiteral("c"), caja);
        q.setParam(QStringLiteral("h"), hora);
        q.exec();
    }

    void addLine(int idfac, int idart, const QString& codfab, double cantidad, double prun, int caja = 1)
    {
        db::Query q(*tr, QStringLiteral(
            "insert into DETALLE (ID, IDFAC, IDART, CANTIDAD, PRUN, DESCUEN, FECHA, CODFAB, CAJA_NUM, SUBTOTAL, "
            "DESCUENTOS) values (0, :f, :a, :c, :p, :d, :fe, :cod, :caja, :d, 0)"));
        q.setParam(QStringLiteral("f"), idfac);
        q.setParam(QStringLiteral("a"), idart);
        q.setParam(QStringLiteral("c"), cantidad);
        q.setParam(QStringLiteral("p"), prun);
        // Code 100 is a returned bottle and carries no amount: 3 at 2.50 stores 0 here, where
        // another code would store 7.50. The one parameter fills both DESCUEN and SUBTOTAL.
        q.setParam(QStringLiteral("d"), codfab == QLatin1String("100") ? 0.0 : cantidad * prun);
        q.setParam(QStringLiteral("fe"), kToday);
        q.setParam(QStringLiteral("cod"), codfab);
        q.setParam(QStringLiteral("caja"), caja);
        q.exec();
    }

    // The day of till 1 (takings 1234.56 on the plain printer, where the quote counts) and the rows
    // that must stay out: a pending sale, another till, yesterday.
    void seedDay()
    {
        // Six sales count: 100.00 + 250.50 + 300.00 + 40.00 + 60.00 + 484.06 = 1234.56.
        cash = addSale({at("08:30:00"), 100.00, 0});
        card = addSale({at("10:15:00"), 250.50, 1});
        addSale({at("12:30:00"), 300.00, 2});
        quote = addSale({at("13:10:00"), 40.00, 0, QStringLiteral("P")});
        addSale({at("13:20:00"), 60.00, 3});
        addSale({at("13:40:00"), 484.06, 4});
        // If this pending sale slipped in, the total would read 2233.56.
        addSale({at("13:50:00"), 999.00, 0, QStringLiteral("C"), 1});
        addSale({at("11:00:00"), 500.00, 0, QStringLiteral("C"), 0, 2});
        addSale({at("11:00:00"), 700.00, 0, QStringLiteral("C"), 0, 1, kToday.addDays(-1)});
        // With the next row this makes the expected fund of 750.00.
        addFund(500.00, at("08:05:00"));
        addFund(250.00, at("11:30:00"));
        addFund(1000.00, at("07:30:00")); // yesterday's closing left it before today's opening
        addFund(300.00, at("09:00:00"), 2);
        exec(QStringLiteral("insert into FACTURAS_CC (ID, IDCLI, IDCA, NRO, CLIENTE, FECHA, NCUPON, TOTAL, PENDIENTE) "
                            "values (0, 1, 1, 1, 'PEREZ', '2026-12-21', 'CC', 80, 1)"));
        exec(QStringLiteral("insert into FACTURAS_CC (ID, IDCLI, IDCA, NRO, CLIENTE, FECHA, NCUPON, TOTAL, PENDIENTE) "
                            "values (0, 1, 2, 2, 'GOMEZ', '2026-12-21', 'CC', 90, 1)"));
        // Needs the ID in cash, so it has to follow that sale.
        addLine(cash, 0, QStringLiteral("100"), 3, 2.5); // three bottles returned at 2.50
        tr->commit();
    }

    // The condition is pasted after "where", so it can't be empty; "1 = 1" counts the whole table.
    int countRows(const QString& where)
    {
        db::Query q(*tr, QStringLiteral("select count(*) as N from FACTURAS where ") + where);
        q.exec();
        return q.next() ? int(q.asInt(QStringLiteral("N"))) : -1;
    }

    // A missing file gives an empty list, the same as an empty one.
    QStringList plainPaper() const
    {
        QFile f(paperFile);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString text = db::fromCp1252(f.readAll());
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QStringList lines = text.split('\n');
        // Text ending in a line break splits into one extra empty piece: "a\nb\n" gives "a", "b"
        // and "". Only that last piece is dropped, as blank lines inside the report count.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // A new object per call on the shared transaction, so nothing kept in the object carries over
    // between two closings of a test.
    closing::Closings closings() { return closing::Closings(*tr); }

    fiscal::VirtualOstrak& ostrak() { return printers_->virtualOstrak(); }
    fiscal::VirtualEpsonPrinter& epson() { return printers_->virtualEpson(); }
    fiscal::VirtualBematech& bematech() { return printers_->virtualBematech(); }

    // Declared first so that it is destroyed last, after the transaction and connection that use
    // the database file in it.
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<db::Transaction> tr;
    fiscal::VirtualPrinters* printers_ = nullptr;
    ui::ScriptedDialogService* dialogs = nullptr;
    ui::FixedClock* clock = nullptr;
    QString paperFile;
    closing::ClosingOptions opts;
    // IDs set by seedDay; 0 until it has run.
    int cash = 0, card = 0, quote = 0;
};
