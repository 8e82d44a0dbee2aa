/*
 * Runs Connection, Transaction, Query and DbError against a real Firebird database. A Query works
 * inside a Transaction, and a Transaction on a Connection, so the tests build them in that order.
 * Parameters are set by name before exec(); rows are read after next(), or straight after exec()
 * when a statement returns a single row. The scalar() of the fixture reads outside the transaction
 * of the test, so it sees only committed work. The last two tests take the connection away while
 * the other objects still exist.
 */
#include "DbFixture.h"

#include <ibase.h>

#include <QElapsedTimer>

#include <cmath>
#include <optional>

using db::DbError;
using db::LockWait;
using db::Query;
using db::Transaction;

TEST_F(DbFixture, CreatedDatabaseReattachesWithItsTables)
{
    exec("CREATE TABLE T (ID INTEGER NOT NULL, NAME VARCHAR(10))");
    exec("INSERT INTO T VALUES (7, 'siete')");
    // The first attachment is closed before the new one opens, so what is read below comes from
    // the database and not from anything the old connection kept.
    conn->detach();
    EXPECT_FALSE(conn->connected());

    auto again = db::Connection::attach(params);
    EXPECT_TRUE(again->connected());
    Transaction tr(*again, LockWait::Wait);
    Query q(tr, "SELECT ID, NAME FROM T");
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.columnName(1), "NAME");
    // Column names are matched without regard to case: "id" finds ID, and "Name" finds NAME.
    EXPECT_EQ(q.asInt("id"), 7);
    EXPECT_EQ(q.asString("Name"), "siete");
    EXPECT_FALSE(q.next());
    // The database was created without a default character set and is dialect 3.
    Transaction tr2(*again, LockWait::Wait);
    // RDB$DATABASE may hold NULL when no default character set was given. COALESCE makes that read
    // the same as an explicit NONE.
    Query cs(tr2, "SELECT COALESCE(TRIM(RDB$CHARACTER_SET_NAME), 'NONE') FROM RDB$DATABASE");
    cs.exec();
    ASSERT_TRUE(cs.next());
    EXPECT_EQ(cs.value(0).toString(), "NONE");
}

TEST_F(DbFixture, EveryColumnTypeRoundTripsIncludingNull)
{
    exec("CREATE TABLE ALLTYPES (I INTEGER, S SMALLINT, B BIGINT, D DOUBLE PRECISION, N NUMERIC(15,2),"
         " N4 NUMERIC(9,4), V VARCHAR(20), C CHAR(5), DT DATE, TM TIME, TS TIMESTAMP, P BLOB SUB_TYPE 0)");
    QByteArray picture;
    // The step 7 shares no factor with 256, so each run of 256 bytes holds every value once. At
    // 100000 bytes the picture is larger than the 65535 that one blob segment can take.
    for (int i = 0; i < 100000; ++i) // several segments, every byte value
        picture.append(char(i * 7 % 256));
    const QDate date(2024, 2, 29);
    const QTime time(23, 59, 58, 125);
    const QDateTime stamp(QDate(1999, 12, 31), QTime(8, 30, 15, 500));

    Transaction tr(*conn, LockWait::Wait);
    Query ins(tr, "INSERT INTO ALLTYPES VALUES (:I, :S, :B, :D, :N, :N4, :V, :C, :DT, :TM, :TS, :P)");
    ins.setParam("i", -123456);
    ins.setParam("s", 32000);
    ins.setParam("b", qlonglong(9000000000123LL));
    ins.setParam("d", 3.25);
    ins.setParam("n", 1.15); // 1.1499999... as a double: must not be cut to 1.14
    // An integer goes into a column with four decimals, so it has to be scaled (2 becomes 20000
    // units) and not stored as it is.
    ins.setParam("n4", 2);
    ins.setParam("v", QStringLiteral("hola"));
    ins.setParam("c", QStringLiteral("ab"));
    ins.setParam("dt", date);
    ins.setParam("tm", time);
    ins.setParam("ts", stamp);
    ins.setParam("p", picture);
    ins.exec();
    EXPECT_EQ(ins.rowsAffected(), 1);
    // The same statement runs a second time with each parameter set to a QVariant without a value,
    // which stores a row of NULLs.
    for (const QString& name : ins.paramNames())
        ins.setParam(name, QVariant());
    ins.exec();
    tr.commit();

    // The transaction was committed above, and exec() starts it again. NULLS LAST fixes the row
    // order, because Firebird puts NULLs first in an ascending sort.
    Query q(tr, "SELECT * FROM ALLTYPES ORDER BY I NULLS LAST");
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("I").toInt(), -123456);
    EXPECT_EQ(q.value("S").toInt(), 32000);
    EXPECT_EQ(q.value("B").toLongLong(), 9000000000123LL);
    EXPECT_DOUBLE_EQ(q.asDouble("D"), 3.25);
    EXPECT_DOUBLE_EQ(q.asDouble("N"), 1.15);
    EXPECT_DOUBLE_EQ(q.asDouble("N4"), 2.0);
    EXPECT_EQ(q.asString("V"), "hola");
    EXPECT_EQ(q.asString("C"), "ab   "); // CHAR comes back padded, as stored
    EXPECT_EQ(q.value("DT").toDate(), date);
    EXPECT_EQ(q.value("TM").toTime(), time);
    EXPECT_EQ(q.value("TS").toDateTime(), stamp);
    EXPECT_EQ(q.value("P").toByteArray(), picture);
    ASSERT_TRUE(q.next());
    for (int i = 0; i < q.columnCount(); ++i)
        EXPECT_TRUE(q.isNull(i)) << q.columnName(i).toStdString();
    // The typed getters turn NULL into 0 or an empty text, so isNull() is needed to tell a NULL
    // from a real zero.
    EXPECT_EQ(q.asDouble("N"), 0.0);
    EXPECT_EQ(q.asString("V"), "");
    EXPECT_FALSE(q.next());

    // More columns than the first description has room for.
    Query wide(tr, "SELECT A.*, A.*, A.* FROM ALLTYPES A ORDER BY 1 NULLS LAST");
    wide.exec();
    ASSERT_TRUE(wide.next());
    ASSERT_EQ(wide.columnCount(), 36);
    // Three times 12 columns make 36, and index 35 is the blob of the third copy. It reads
    // correctly only if the larger description was filled right to its end.
    EXPECT_EQ(wide.value(35).toByteArray(), picture);
}

TEST_F(DbFixture, NumericParametersRoundToTheColumnScale)
{
    exec("CREATE TABLE M (N NUMERIC(15,2), R INTEGER)");
    Transaction tr(*conn, LockWait::Wait);
    // :N stands in two places, one of them inside an expression. A single setParam() must fill
    // both.
    Query ins(tr, "INSERT INTO M VALUES (:N, :N * 100) RETURNING N, R");
    // Pairs of input and stored value. As doubles, 0.285 and 1.005 lie just below the half, so
    // rounding their binary value would give 0.28 and -1.00. Rounding must follow the decimal
    // figure, and halves go away from zero.
    const double cases[][2] = {{0.285, 0.29}, {-1.005, -1.01}, {1234567.895, 1234567.9}, {10, 10}};
    for (const auto& c : cases) {
        ins.setParam("n", c[0]);
        ins.exec();
        EXPECT_DOUBLE_EQ(ins.asDouble("N"), c[1]) << c[0];
    }
}

TEST_F(DbFixture, NamedParametersRepeatAndSkipLiteralsAndComments)
{
    Transaction tr(*conn, LockWait::Wait);
    // Only :a, :A and :b are parameters. The scan must step over single quotes, where a doubled
    // quote does not end the text, over double-quoted names and over both kinds of comment. It
    // must also resume after the line break that ends the first comment, since the statement goes
    // on there.
    Query q(tr,
            "SELECT CAST(:a AS INTEGER) + CAST(:A AS INTEGER) AS TWICE, ':a' AS LIT, 'it''s :b' AS QUOTED, CAST(:b AS VARCHAR(5)) AS B -- :c in a comment\n"
            ", 1 AS \"col:d\" /* :e too */ FROM RDB$DATABASE");
    // Names are kept in upper case, each once, in order of first use.
    EXPECT_EQ(q.paramNames(), (QStringList{"A", "B"}));
    q.setParam("a", 21);
    q.setParam("B", QStringLiteral("x"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.asInt("TWICE"), 42);
    EXPECT_EQ(q.asString("LIT"), ":a");
    EXPECT_EQ(q.asString("QUOTED"), "it's :b");
    EXPECT_EQ(q.asString("b"), "x");
    EXPECT_EQ(q.columnName(4), "col:d");

    // :c occurs only in a comment, so it is no parameter. An unknown name raises and is not
    // silently ignored.
    EXPECT_THROW(q.setParam("c", 1), DbError);
}

TEST_F(DbFixture, ReturningGivesTheNewKeyAtOnce)
{
    exec("CREATE TABLE K (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(10))");
    exec("CREATE SEQUENCE GEN_K");
    Transaction tr(*conn, LockWait::Wait);
    Query ins(tr, "INSERT INTO K VALUES (NEXT VALUE FOR GEN_K, :NAME) RETURNING ID");
    ins.setParam("name", QStringLiteral("uno"));
    ins.exec();
    // The returned values can be read without a call to next().
    EXPECT_EQ(ins.value(0).toInt(), 1);
    // The parameter keeps its value between runs, so only the sequence moves on, from 1 to 2.
    ins.exec();
    EXPECT_EQ(ins.asInt("ID"), 2);
    // The first next() stays on the row already there, and the second reports the end. Code
    // written as a loop over rows thus works for RETURNING too.
    EXPECT_TRUE(ins.next()); // the single row also reads like a one-row result
    EXPECT_EQ(ins.asInt("ID"), 2);
    EXPECT_FALSE(ins.next());

    exec("CREATE PROCEDURE DOBLE (X INTEGER) RETURNS (Y INTEGER, TXT VARCHAR(10)) AS BEGIN Y = X * 2; TXT = 'listo'; END");
    Query proc(tr, "EXECUTE PROCEDURE DOBLE(:X)");
    proc.setParam("x", 21);
    proc.exec();
    EXPECT_EQ(proc.asInt("Y"), 42);
    EXPECT_EQ(proc.asString("TXT"), "listo");
}

TEST_F(DbFixture, TextsAreStoredAsWindows1252)
{
    exec("CREATE TABLE W (V VARCHAR(6))");
    Transaction tr(*conn, LockWait::Wait);
    Query ins(tr, "INSERT INTO W VALUES (:V)");
    // In Windows-1252 these take 6, 5 and 6 bytes. In UTF-8 they would take 7, 7 and 12, and none
    // would fit the column.
    for (const char* text : {"MAÑANA", "€ 1,5", "ÁÉÍÓÚñ"}) {
        ins.setParam("v", QString::fromUtf8(text));
        ins.exec();
    }
    // The parameter is converted like the stored text, or the comparison would not find its row.
    // Sorting by length first puts the five-byte text last; M comes before Á by byte value.
    Query q(tr, "SELECT V, OCTET_LENGTH(V) AS LEN, V = :V AS SAME FROM W ORDER BY 2 DESC, 1");
    q.setParam("v", QString::fromUtf8("€ 1,5"));
    q.exec();
    QStringList got;
    while (q.next())
        got << q.asString("V") + "/" + QString::number(q.asInt("LEN")) + (q.value("SAME").toBool() ? "=" : "");
    EXPECT_EQ(got, (QStringList{QString::fromUtf8("MAÑANA/6"), QString::fromUtf8("ÁÉÍÓÚñ/6"),
                                QString::fromUtf8("€ 1,5/5=")}));
    // The euro sign is the single byte 0x80 in the file.
    Query bytes(tr, "SELECT ASCII_VAL(V) FROM W WHERE V STARTING WITH :P");
    bytes.setParam("p", QString::fromUtf8("€"));
    bytes.exec();
    ASSERT_TRUE(bytes.next());
    EXPECT_EQ(bytes.value(0).toInt(), 0x80);

    // An empty text is an empty text, not NULL and not an error.
    ins.setParam("v", QString());
    ins.exec();
    Query empty(tr, "SELECT COUNT(*) FROM W WHERE V = ''");
    empty.exec();
    ASSERT_TRUE(empty.next());
    EXPECT_EQ(empty.value(0).toInt(), 1);

    // Seven characters for six places: the text is refused and not cut.
    ins.setParam("v", QStringLiteral("SIETE77"));
    EXPECT_THROW(ins.exec(), DbError);
}

TEST_F(DbFixture, CommitRollbackAndSavepoints)
{
    exec("CREATE TABLE X (ID INTEGER)");
    // Counts from another transaction, so it shows what has been committed and not what tr can
    // see.
    auto count = [&] { return scalar("SELECT COUNT(*) FROM X").toInt(); };
    Transaction tr(*conn, LockWait::Wait);
    Query ins(tr, "INSERT INTO X VALUES (:ID)");
    auto add = [&](int id) {
        ins.setParam("id", id);
        ins.exec();
    };

    add(1);
    EXPECT_EQ(count(), 0); // not visible to another transaction yet
    // The retaining forms end the work so far but leave the transaction active, so ins can go on
    // without a restart.
    tr.commitRetaining();
    EXPECT_TRUE(tr.active());
    EXPECT_EQ(count(), 1);

    add(2);
    // Drops only the 2, since the 1 is already committed.
    tr.rollbackRetaining();
    EXPECT_TRUE(tr.active());
    EXPECT_EQ(count(), 1);

    add(3);
    tr.savepoint("DOC");
    add(4);
    add(5);
    // Undoes 4 and 5, which came after the savepoint, and keeps the 3 from before it.
    tr.rollbackToSavepoint("DOC");
    tr.savepoint("OTRO");
    add(6);
    // Releasing drops only the mark, and the 6 stays part of the transaction. The commit then
    // leaves 1, 3 and 6.
    tr.releaseSavepoint("OTRO");
    tr.commit();
    EXPECT_FALSE(tr.active());
    EXPECT_EQ(scalar("SELECT LIST(ID) FROM (SELECT ID FROM X ORDER BY ID)").toString(), "1,3,6");

    add(7); // restarts the transaction
    EXPECT_TRUE(tr.active());
    tr.rollback();
    EXPECT_EQ(count(), 3);
    // SQL takes no parameter for a savepoint name, so the name becomes part of the statement text.
    // Anything but a plain name must raise.
    EXPECT_THROW(tr.savepoint("DOC; DROP TABLE X"), DbError);
}

TEST_F(DbFixture, NoWaitLockConflictRaisesAtOnce)
{
    exec("CREATE TABLE L (ID INTEGER, V INTEGER)");
    exec("INSERT INTO L VALUES (1, 0)");
    // Left uncommitted on purpose, so that it keeps the row locked until the end of the test.
    Transaction holder(*conn, LockWait::Wait);
    Query first(holder, "UPDATE L SET V = 1 WHERE ID = 1");
    first.exec();

    auto other = db::Connection::attach(params);
    // This must not wait: holder never ends while the test runs, so a waiting update would hang
    // here.
    Transaction till(*other, LockWait::NoWait);
    Query second(till, "UPDATE L SET V = 2 WHERE ID = 1");
    QElapsedTimer timer;
    timer.start();
    try {
        second.exec();
        FAIL() << "no conflict raised";
    } catch (const DbError& e) {
        // The server reports a chain of codes. The first is the general deadlock code, while the
        // text about the concurrent update comes from a later entry, so message() has to include
        // more than the first one.
        EXPECT_EQ(e.gdsCode(), isc_deadlock);
        EXPECT_EQ(e.sqlCode(), -913);
        EXPECT_TRUE(e.message().contains("update conflicts with concurrent update")) << e.message().toStdString();
    }
    EXPECT_LT(timer.elapsed(), 5000);
}

TEST_F(DbFixture, ViolatedConstraintIsNamedInTheError)
{
    exec("CREATE TABLE P (ID INTEGER NOT NULL, CONSTRAINT PK_P PRIMARY KEY (ID))");
    exec("CREATE TABLE C (ID INTEGER NOT NULL, IDP INTEGER, CANT INTEGER,"
         " CONSTRAINT FK_C_P FOREIGN KEY (IDP) REFERENCES P (ID), CONSTRAINT CHK_CANT CHECK (CANT >= 0))");
    // A unique index is not a constraint, so the server reports it with another code (isc_no_dup)
    // and gives the name of the index.
    exec("CREATE UNIQUE INDEX IX_C_ID ON C (ID)");
    exec("INSERT INTO P VALUES (1)");
    exec("INSERT INTO C VALUES (1, 1, 1)");
    struct Case {
        const char* sql;
        const char* name;
        std::intptr_t gds;
    };
    // The foreign key is named for both directions: a child without a parent, and a parent that
    // still has children. A NULL in a key column has no constraint name to give, so the quoted
    // table and column take its place.
    const Case cases[] = {
        {"INSERT INTO P VALUES (1)", "PK_P", isc_unique_key_violation},
        {"INSERT INTO C VALUES (2, 99, 1)", "FK_C_P", isc_foreign_key},
        {"DELETE FROM P", "FK_C_P", isc_foreign_key},
        {"INSERT INTO C VALUES (3, 1, -1)", "CHK_CANT", isc_check_constraint},
        {"INSERT INTO C VALUES (1, 1, 1)", "IX_C_ID", isc_no_dup},
        {"UPDATE P SET ID = NULL", "\"P\".\"ID\"", isc_not_valid},
    };
    for (const Case& c : cases) {
        // A fresh transaction for each case keeps the cases apart. None of them commits, and the
        // count at the end must still be 1.
        Transaction tr(*conn, LockWait::Wait);
        Query q(tr, c.sql);
        try {
            q.exec();
            ADD_FAILURE() << c.sql << " was accepted";
        } catch (const DbError& e) {
            EXPECT_EQ(e.constraintName(), c.name) << c.sql;
            EXPECT_EQ(e.gdsCode(), c.gds) << c.sql;
            EXPECT_NE(e.sqlCode(), 0) << c.sql;
            EXPECT_TRUE(e.message().contains(c.name)) << e.message().toStdString();
        }
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM C").toInt(), 1);
}

TEST_F(DbFixture, BadSqlAndBadTargetsRaiseWithTheServerText)
{
    Transaction tr(*conn, LockWait::Wait);
    // Building the Query does not raise yet, even for a wrong statement. The error appears at
    // exec(), which is why only that call stands inside the try.
    Query syntax(tr, "SELEC 1 FROM RDB$DATABASE");
    try {
        syntax.exec();
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.sqlCode(), -104);
        EXPECT_TRUE(e.message().contains("Token unknown")) << e.message().toStdString();
    }
    Query table(tr, "SELECT * FROM NO_SUCH_TABLE");
    try {
        table.exec();
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("NO_SUCH_TABLE")) << e.message().toStdString();
    }
    EXPECT_THROW(conn->executeImmediate("CREATE TABLE"), DbError);
    // The transaction survives a failed statement.
    EXPECT_EQ(scalar("SELECT 1 FROM RDB$DATABASE").toInt(), 1);

    // Attaching never creates a database: a missing file raises.
    db::ConnectParams missing = params;
    missing.database = dir.filePath("missing.fdb");
    EXPECT_THROW(db::Connection::attach(missing), DbError);

    // A path that starts with a drive letter is refused with a message of its own, whichever slash
    // follows.
    for (const char* drive : {"c:\\base.gdb", "D:/Datos/base.gdb"}) {
        db::ConnectParams windows = params;
        windows.database = drive;
        try {
            db::Connection::attach(windows);
            ADD_FAILURE() << drive;
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().startsWith("Ruta de Windows sin convertir")) << e.message().toStdString();
        }
    }
}

TEST_F(DbFixture, LostConnectionRaisesWithTheServerText)
{
    exec("CREATE TABLE Z (ID INTEGER)");
    // A second attachment is cut off, so that conn stays usable for doing the cutting.
    auto victim = db::Connection::attach(params);
    Transaction tr(*victim, LockWait::Wait);
    Query q(tr, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    q.exec();
    ASSERT_TRUE(q.next());
    const qint64 id = q.value(0).toLongLong();
    q.close();

    // Another attachment cuts this one off, as an administrator or a dropped network would.
    Transaction admin(*conn, LockWait::Wait);
    Query kill(admin, "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID");
    kill.setParam("id", id);
    kill.exec();
    admin.commit();

    Query ins(tr, "INSERT INTO Z VALUES (1)");
    try {
        ins.exec();
        FAIL() << "statement ran on a cut connection";
    } catch (const DbError& e) {
        EXPECT_NE(e.gdsCode(), 0);
        EXPECT_FALSE(e.message().isEmpty());
    }
    // A commit on a lost connection must raise, because the work was not saved. A rollback must
    // not: there is nothing left to undo, and callers need it to clean up after the error.
    EXPECT_THROW(tr.commit(), DbError);
    EXPECT_NO_THROW(tr.rollback());
    EXPECT_FALSE(tr.active());
    // The connection goes before tr and the queries, which are destroyed only at the end of the
    // test. Their destructors must therefore cope with a connection that no longer exists.
    EXPECT_NO_THROW(victim.reset());
}

TEST_F(DbFixture, ClosedConnectionRaisesInsteadOfCrashing)
{
    exec("CREATE TABLE Z (ID INTEGER)");
    auto tr = std::make_unique<Transaction>(*conn, LockWait::Wait);
    auto q = std::make_unique<Query>(*tr, "INSERT INTO Z VALUES (1)");
    q->exec();
    // The commit made by detach() is what lets the count at the end find the row, although the
    // test never commits.
    conn->detach(); // commits the open transaction first
    EXPECT_FALSE(tr->active());
    EXPECT_THROW(q->exec(), DbError);
    EXPECT_THROW(tr->start(), DbError);
    // Goes one step further than detach(): the fixture gives up its Connection while tr and q live
    // on. They must still raise a DbError and not reach for the old object.
    conn.reset();
    EXPECT_THROW(q->exec(), DbError);

    auto again = db::Connection::attach(params);
    Transaction check(*again, LockWait::Wait);
    Query count(check, "SELECT COUNT(*) FROM Z");
    count.exec();
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toInt(), 1);
}
