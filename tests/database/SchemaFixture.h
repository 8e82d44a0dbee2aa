#pragma once
// A fresh database created from database/sql for each test, with helpers to run statements.

#include "PrintTo.h"
#include "schema/Schema.h"

#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <ostream>

inline const QString kAdminCode = QStringLiteral("Adm1n-prueba");

inline std::unique_ptr<db::Connection> createTestDatabase(const QTemporaryDir& dir)
{
    schema::CreateOptions options;
    options.database = dir.filePath(QStringLiteral("test.fdb"));
    options.password = QStringLiteral("masterkey");
    options.adminCode = kAdminCode;
    return schema::createDatabase(options);
}

// Statement helpers over one connection; each call runs in its own committed transaction.
class SqlRunner {
public:
    explicit SqlRunner(db::Connection* c = nullptr) : conn_(c) {}
    void setConnection(db::Connection* c) { conn_ = c; }

    // Runs a statement with :name parameters; returns the first row of a RETURNING clause or query.
    QVariantList run(const QString& sql, const QVariantMap& params = {})
    {
        db::Transaction tr(*conn_, db::LockWait::Wait);
        db::Query q(tr, sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.setParam(it.key(), it.value());
        q.exec();
        QVariantList row;
        const bool isSelect = sql.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive);
        if (!isSelect || q.next())
            for (int i = 0; i < q.columnCount(); ++i)
                row << q.value(i);
        tr.commit();
        return row;
    }
    QVariant scalar(const QString& sql, const QVariantMap& params = {})
    {
        const QVariantList row = run(sql, params);
        return row.isEmpty() ? QVariant() : row.first();
    }
    // Every row of a query, each as its column values.
    std::vector<QVariantList> rows(const QString& sql, const QVariantMap& params = {})
    {
        db::Transaction tr(*conn_, db::LockWait::Wait);
        db::Query q(tr, sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.setParam(it.key(), it.value());
        q.exec();
        std::vector<QVariantList> out;
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.columnCount(); ++i)
                row << q.value(i);
            out.push_back(row);
        }
        return out;
    }

private:
    db::Connection* conn_;
};

class SchemaFixture : public ::testing::Test, protected SqlRunner {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        conn = createTestDatabase(dir);
        setConnection(conn.get());
    }

    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conn;
};
