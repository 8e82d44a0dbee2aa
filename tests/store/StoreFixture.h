#pragma once
// A fresh database per test, the till's transaction on it, an Ostrak printer kept in memory, a fixed
// clock and the store's log lines caught.

#include "PrintTo.h"
#include "TestSupport.h"

#include "store/EscritorVentas.h"

#include "fiscal/VirtualOstrak.h"

#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline std::unique_ptr<db::Connection> createStoreDatabase(const QString& path)
{
    return testsupport::createScratchDatabase(path);
}

// Log lines of the store's category while one is alive.
class StoreLog {
public:
    StoreLog()
    {
        current() = this;
        previous_ = qInstallMessageHandler(&StoreLog::handler);
    }
    ~StoreLog()
    {
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    QStringList lines() const
    {
        QMutexLocker lock(&mutex_);
        return lines_;
    }

private:
    static StoreLog*& current()
    {
        static StoreLog* log = nullptr;
        return log;
    }
    static void handler(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        StoreLog* log = current();
        if (log && context.category && QLatin1String(context.category) == QLatin1String("tarvenholm.store")) {
            QMutexLocker lock(&log->mutex_);
            log->lines_ << message;
        }
    }
    QtMessageHandler previous_ = nullptr;
    mutable QMutex mutex_;
    QStringList lines_;
};

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        conn = createStoreDatabase(dir.filePath(QStringLiteral("store.fdb")));
        tr = std::make_unique<db::Transaction>(*conn, db::LockWait::NoWait);
        writer = std::make_unique<store::EscritorVentas>(*tr, &ostrak, clock);
    }

    // Statements on a transaction of their own, committed.
    std::vector<QVariantList> rows(const QString& sql, const QVariantMap& params = {})
    {
        return testsupport::rows(*conn, sql, params);
    }
    void run(const QString& sql, const QVariantMap& params = {}) { rows(sql, params); }
    QVariant scalar(const QString& sql, const QVariantMap& params = {})
    {
        const auto r = rows(sql, params);
        return r.empty() || r.front().isEmpty() ? QVariant() : r.front().front();
    }
    int count(const QString& table) { return scalar(QStringLiteral("select count(*) from ") + table).toInt(); }

    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<db::Transaction> tr;
    fiscal::VirtualOstrak ostrak;
    ui::FixedClock clock{QDateTime(QDate(2026, 3, 14), QTime(10, 45, 30))};
    std::unique_ptr<store::EscritorVentas> writer;
    StoreLog log;
};

// A grid row with the columns a line writer fills; the rest stay empty.
inline sale::LineaVenta linea(std::initializer_list<std::pair<int, QString>> cells)
{
    sale::LineaVenta l;
    for (const auto& [col, text] : cells)
        l[col] = text;
    return l;
}
