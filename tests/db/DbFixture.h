#pragma once
// A fresh embedded database in a temporary folder for each test.

#include "db/Database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

class DbFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        params.database = dir.filePath(QStringLiteral("test.fdb"));
        params.password = QStringLiteral("masterkey");
        conn = db::Connection::create(params);
    }
    void exec(const QString& sql) { conn->executeImmediate(sql); }

    // Runs a one-value query in its own transaction.
    QVariant scalar(const QString& sql)
    {
        db::Transaction tr(*conn, db::LockWait::Wait);
        db::Query q(tr, sql);
        q.exec();
        return q.next() ? q.value(0) : QVariant();
    }

    QTemporaryDir dir;
    db::ConnectParams params;
    std::unique_ptr<db::Connection> conn;
};
