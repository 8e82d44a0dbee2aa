/*
 * Gives the sale tests a complete line entry to drive, with database, printers, dialogs and
 * prompts under the test's control. SetUp builds the scratch database and its transaction,
 * installs virtual printers, connects counters to the signals of the sale state and then creates
 * the entry on top of them; TearDown undoes this in the reverse direction. A case adds articles,
 * queues prompt answers, runs the entry and then reads the grids, the printer journal, the shown
 * messages and the counters. The entry works on the fixture's own members, so a case can change
 * the settings or queues at any time before the call that uses them.
 */
#pragma once
// The sale state over a fresh database, the virtual printers, scripted dialogs and
// prompts that answer from a queue.

#include "TestSupport.h"

#include "fiscal/PrinterProvider.h"
#include "fiscal/VirtualBematech.h"
#include "fiscal/VirtualEpson.h"
#include "fiscal/VirtualOstrak.h"
#include "printers/EpsonObject.h"
#include "sale/SaleLineEntry.h"
#include "sale/SaleState.h"
#include "ui/DialogService.h"

#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

inline std::unique_ptr<db::Connection> createSaleDatabase(const QTemporaryDir& dir)
{
    return testsupport::createScratchDatabase(dir.filePath(QStringLiteral("sale.fdb")));
}

// An article row; what a case leaves out stays NULL.
struct ArticleRow {
    int id;
    QString codfab;
    QString barcode;
    QString articulo;
    QVariant prun = 10.0;
    QVariant piva = 21.0;
};

// Answers in the order queued and counts each question, so a case can check both the outcome and
// whether the user was asked at all. Price and quantity have separate queues.
struct QueuedPrompts : sale::LinePrompts {
    std::deque<std::optional<double>> prices, quantities;
    int priceAsked = 0, quantityAsked = 0, priceResets = 0;
    std::optional<double> askPrice(QWidget*) override { return next(prices, priceAsked); }
    std::optional<double> askQuantity(QWidget*) override { return next(quantities, quantityAsked); }
    void resetPrice() override { ++priceResets; }

private:
    // Counts before looking at the queue, so a question without a queued answer is counted too and
    // reads as a cancelled prompt. With {2.0, nullopt} queued, three questions give 2.0, nullopt
    // and nullopt, and the count is 3.
    static std::optional<double> next(std::deque<std::optional<double>>& q, int& count)
    {
        ++count;
        if (q.empty())
            return std::nullopt;
        auto v = q.front();
        q.pop_front();
        return v;
    }
};

class SaleFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        conn = createSaleDatabase(dir);
        tr = std::make_unique<db::Transaction>(*conn, db::LockWait::NoWait);

        auto provider = std::make_unique<fiscal::VirtualPrinters>();
        // Kept because ownership moves to the provider on the next line; the accessors for the
        // three virtual printers go through this pointer.
        printers_ = provider.get();
        fiscal::PrinterProvider::setInstance(std::move(provider));
        printers::ImpresoraEpson().release();

        st.p1 = QStringLiteral("ANA");
        // The lambdas write to this fixture, and the connections end with st, which is a member of
        // it, so they cannot outlive their target.
        QObject::connect(&st, &sale::SaleState::manualLineAsked, [this] { ++manualLines; });
        QObject::connect(&st, &sale::SaleState::articleShown, [this](const sale::Articulo& a, double precio) {
            shownArticle = a.id;
            shownPrice = precio;
        });

        // An Ostrak ticket open on kind 0, items printed as entered.
        settings.impresora.USAR = true;
        settings.impresora.TipoImpresora = 0;
        settings.impresora.CheckIMP = true;
        // Transaction and settings are handed over as callbacks, not values: the entry gets
        // whatever tr holds when it asks, and a copy of the settings as they are then, so changes
        // made after SetUp still count.
        entry = std::make_unique<sale::SaleLineEntry>([this]() -> db::Transaction& { return *tr; },
            [this] { return settings; }, st, prompts);
        entry->setDialogs(&dialogs);
        entry->setBeep([this] { ++beeps; });
        // An empty pause keeps the tests from waiting.
        entry->setPause([] {});
    }

    void TearDown() override
    {
        // The entry goes first because its callback dereferences tr, which is reset below.
        entry.reset();
        printers::ImpresoraEpson().release();
        // Replaces the provider that printers_ points into, so the printer accessors must not be
        // called after this.
        fiscal::PrinterProvider::setInstance(std::make_unique<fiscal::VirtualPrinters>());
        // The transaction was built on *conn and has to end before the connection does.
        tr.reset();
        conn.reset();
    }

    // Builds the insert from a map, so a case can fill further columns through extra without a new
    // helper. The six fixed columns are set after the copy and win over an entry of the same name
    // in extra.
    void addArticle(int id, const QString& codfab, const QString& barcode, const QString& articulo,
        const QVariant& prun = 10.0, const QVariant& piva = 21.0, const QVariantMap& extra = {})
    {
        const ArticleRow a{id, codfab, barcode, articulo, prun, piva};
        QVariantMap cols = extra;
        cols[QStringLiteral("ID")] = a.id;
        cols[QStringLiteral("CODFAB")] = a.codfab;
        // An empty barcode is stored as NULL, not as an empty text.
        cols[QStringLiteral("BARCODE")] = a.barcode.isEmpty() ? QVariant() : QVariant(a.barcode);
        cols[QStringLiteral("ARTICULO")] = a.articulo;
        cols[QStringLiteral("PRUN")] = a.prun;
        cols[QStringLiteral("PIVA")] = a.piva;
        QStringList names, params;
        // Names and placeholders come from one pass over the sorted map and so stay in step:
        // ARTICULO, BARCODE, CODFAB, ... pairs with :ARTICULO, :BARCODE, :CODFAB, ...
        for (auto it = cols.begin(); it != cols.end(); ++it) {
            names << it.key();
            params << QLatin1Char(':') + it.key();
        }
        // A transaction of its own, committed at once, so the row does not hang on what the case
        // later does with tr.
        db::Transaction w(*conn, db::LockWait::Wait);
        db::Query q(w, QStringLiteral("insert into ARTICULOS (%1) values (%2)").arg(names.join(','), params.join(',')));
        for (auto it = cols.begin(); it != cols.end(); ++it)
            q.setParam(it.key(), it.value());
        q.exec();
        w.commit();
    }

    fiscal::VirtualOstrak& ostrak() { return printers_->virtualOstrak(); }
    fiscal::VirtualEpsonPrinter& epson() { return printers_->virtualEpson(); }
    fiscal::VirtualBematech& bematech() { return printers_->virtualBematech(); }

    void openOstrakTicket()
    {
        ostrak().IniciarImpresora();
        ostrak().AbrirDocumentoFiscal('T');
        // Drops the calls made by the opening, so that ostrakPrinted lists only what the case
        // itself causes.
        ostrak().journal().clear();
    }
    // The Ostrak calls that print, without the property writes before each item.
    QStringList ostrakPrinted() const
    {
        QStringList out;
        for (const auto& e : printers_->virtualOstrak().journal().entries())
            if (e.kind == fiscal::CallKind::Method)
                out << e.text();
        return out;
    }

    QString cell(int row, int col) const { return st.Grid1.at(std::size_t(row))[col]; }
    // Unlike cell, a row beyond the grid gives an empty text, so a case can check that a line is
    // absent. A row of -1 becomes a huge size_t and ends there too; the column is not checked.
    QString mini(int row, int col) const
    {
        return std::size_t(row) < st.MiniGrid1.size() ? st.MiniGrid1[std::size_t(row)][std::size_t(col)] : QString();
    }
    int rows() const { return int(st.Grid1.size()); }
    int miniRows() const { return int(st.MiniGrid1.size()); }
    // Shown messages without the answers.
    QStringList shownTexts() const
    {
        QStringList out;
        for (const auto& m : dialogs.shown)
            out << m.text;
        return out;
    }

    // Members are destroyed from the bottom up, so the directory goes last, after the connection
    // to the file in it, and the entry goes before the state, settings, prompts and dialogs it
    // uses.
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<db::Transaction> tr;
    fiscal::VirtualPrinters* printers_ = nullptr;

    sale::SaleState st;

    sale::SaleSettings settings;
    QueuedPrompts prompts;
    ui::ScriptedDialogService dialogs;
    std::unique_ptr<sale::SaleLineEntry> entry;
    int beeps = 0, manualLines = 0;
    qint64 shownArticle = 0;
    double shownPrice = 0;
};
