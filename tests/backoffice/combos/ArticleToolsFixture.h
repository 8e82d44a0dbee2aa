/*
 * Prepares the common ground for tests of windows reached from the article card: SetUp seeds the
 * rows, starts the program, logs in and looks up the card. Tests then open a window with
 * command(), fetch it with window() and read the result with stored().
 */
#pragma once
// Three articles and a supplier in a fresh database; the back office started on it and logged in.

#include "BackofficeFixture.h"
#include "TestSupport.h"
#include "TWArticulos.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QTest>

class ArticleToolsFixture : public BackofficeFixture {
protected:
    void SetUp() override
    {
        BackofficeFixture::SetUp();
        seed({
                 "insert into PROVEED (ID, NOMBRE) values (8, 'DISTRIBUIDORA')",
                 "insert into ARTICULOS (ID, CODFAB, ARTICULO, ARTZIP, PRUN) values (1, '7790001', 'COMBO DESAYUNO', 'COMBO DES', 50)",
                 "insert into ARTICULOS (ID, CODFAB, ARTICULO, ARTZIP, PRUN) values (2, '7790020', 'CAFE MOLIDO', 'CAFE', 20)",
                 "insert into ARTICULOS (ID, CODFAB, ARTICULO, ARTZIP, PRUN) values (3, '7790300', 'AZUCAR', 'AZUCAR', 10)"});
        ASSERT_TRUE(start());
        ASSERT_EQ(loginAs(login.first, login.second), QDialog::Accepted);
        card = backoffice::windows().find<backoffice::TWArticulos>(QStringLiteral("TWArticulos"));
        ASSERT_TRUE(card);
    }

    template <class W>
    W* window(const char* windowClass) { return backoffice::windows().find<W>(QString::fromLatin1(windowClass)); }
    void command(const char* caption) { card->command(QString::fromUtf8(caption))->trigger(); }
    // Reads in the program's own transaction, so it sees posted rows before any commit; without a
    // row it returns an invalid QVariant.
    QVariant stored(const QString& sql)
    {
        db::Query q(dm().session().transaction(), sql);
        q.exec();
        return q.next() ? q.value(0) : QVariant();
    }
    QStringList messages() const { return testsupport::messages(*dialogs); }

    // SetUp logs in with this pair, so a derived class that needs another user must change it
    // before calling SetUp here.
    std::pair<QString, QString> login{QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321")};
    backoffice::TWArticulos* card = nullptr;
};
