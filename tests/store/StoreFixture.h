#pragma once
// A fresh database per test, the till's transaction on it, an Ostrak printer kept in memory, a fixed
// clock and the store's log lines caught.

#include "store/EscritorVentas.h"

#include "fiscal/VirtualOstrak.h"
#include "schema/Schema.h"

#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

inline std::unique_ptr<db::Connection> createStoreDatabase(const QString& path)
{
    schema::CreateOptions options;
    options.database = path;
    options.password = QStringLiteral("masterkey");
    options.adminCode = QStringLiteral("Caja-prueba1");
    return schema::createDatabase(options);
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
        db::Transaction t(*conn, db::LockWait::Wait);
        db::Query q(t, sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.setParam(it.key(), it.value());
        q.exec();
        std::vector<QVariantList> out;
        const bool select = sql.trimmed().startsWith(QStringLiteral("select"), Qt::CaseInsensitive);
        while (select && q.next()) {
            QVariantList row;
            for (int i = 0; i < q.columnCount(); ++i)
                row << q.value(i);
            out.push_back(row);
        }
        t.commit();
        return out;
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
