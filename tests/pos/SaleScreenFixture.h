#pragma once
// A till started on one printer kind with the sale screen focused, its buyer window shown as the program
// shows it (not modal), and the rows the till stored read back on a connection of the test's own.

#include "TillFixture.h"
#include "TestSupport.h"

#include "db/Database.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

class SaleScreenFixture : public TillFixture {
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        path = saleDatabase();
        storeValue(QStringLiteral("Checkedajuste"), QStringLiteral("False"));
    }

    // That printer kind in use (kind 2: the plain printer); the till started on it.
    void startOn(int kind)
    {
        useKind(kind);
        form = start();
        ASSERT_FALSE(form->ended()) << messages().join('\n').toStdString();
        // F10 shows the window as the program does, not modal: the test goes on typing into it.
        dialogs->dialogHandler = [](QDialog* d) {
            d->show();
            d->activateWindow();
            return int(QDialog::Accepted);
        };
        focusSaleScreen();
    }
    // The first row of a query on what the till committed.
    QStringList stored(const QString& sql)
    {
        db::ConnectParams p;
        p.database = path;
        p.password = QStringLiteral("masterkey");
        auto c = db::Connection::attach(p);
        db::Transaction t(*c, db::LockWait::Wait);
        db::Query q(t, sql);
        q.exec();
        QStringList out;
        if (q.next())
            for (int i = 0; i < q.columnCount(); ++i)
                out << q.value(i).toString();
        return out;
    }
};
