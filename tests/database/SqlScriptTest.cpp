/*
 * Feeds small scripts to parseSqlScript and compares the outcome with tables of cases. The first
 * test checks the kind, text and starting line of each statement returned; the second checks that
 * broken or refused scripts throw SqlScriptError with the right line. No database is needed, as
 * the statements are never run.
 */
#include "schema/SqlScript.h"

#include <gtest/gtest.h>

using schema::parseSqlScript;
using schema::SqlScriptError;
using schema::SqlStatement;
using Kind = SqlStatement::Kind;

namespace {

struct Expected {
    Kind kind;
    const char* text;
    int line;
};

struct ScriptCase {
    const char* name;
    const char* script;
    std::vector<Expected> statements;
};

} // namespace

TEST(SqlScript, SplitsStatementsAsIsqlDoes)
{
    const std::vector<ScriptCase> cases = {
        {"plain statements and lines", "CREATE TABLE A (X INTEGER);\n\nINSERT INTO A VALUES (1);\n",
         {{Kind::Sql, "CREATE TABLE A (X INTEGER)", 1}, {Kind::Sql, "INSERT INTO A VALUES (1)", 3}}},
        {"terminator inside texts and comments",
         "INSERT INTO A VALUES ('a;b''c;'); -- x; y\n/* ; */ INSERT INTO \"Q;\" VALUES (2);",
         {{Kind::Sql, "INSERT INTO A VALUES ('a;b''c;')", 1}, {Kind::Sql, "INSERT INTO \"Q;\" VALUES (2)", 2}}},
        {"SET TERM around a body keeps its semicolons",
         "SET TERM ^ ;\nCREATE PROCEDURE P AS\nBEGIN\n  X = 1;\nEND^\nSET TERM ; ^\nSELECT 1 FROM RDB$DATABASE;",
         {{Kind::Sql, "CREATE PROCEDURE P AS\nBEGIN\n  X = 1;\nEND", 2}, {Kind::Sql, "SELECT 1 FROM RDB$DATABASE", 7}}},
        {"multi-character terminator", "SET TERM !! ;\nA;B!!\nSET TERM ;!!\nC;",
         {{Kind::Sql, "A;B", 2}, {Kind::Sql, "C", 4}}},
        {"COMMIT and COMMIT WORK; isql settings skipped; empty statements",
         "SET SQL DIALECT 3;\nSET AUTODDL ON;\ncommit;\n;\nCOMMIT WORK;\nSET GENERATOR G TO 5;",
         {{Kind::Commit, "commit", 3}, {Kind::Commit, "COMMIT WORK", 5}, {Kind::Sql, "SET GENERATOR G TO 5", 6}}},
        {"comment-only script", "/* nothing */\n-- here\n", {}},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<SqlStatement> got = parseSqlScript(QString::fromUtf8(c.script));
        // Stops this test on a different count, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(got.size(), c.statements.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].kind, c.statements[i].kind) << i;
            EXPECT_EQ(got[i].text, QString::fromUtf8(c.statements[i].text)) << i;
            EXPECT_EQ(got[i].line, c.statements[i].line) << i;
        }
    }
}

// Besides unfinished texts, comments and statements, this covers commands that are refused
// although well formed, such as CONNECT, CREATE DATABASE and a dialect other than the 3 accepted
// above.
TEST(SqlScript, RefusesBrokenScriptsNamingTheLine)
{
    const struct {
        const char* script;
        int line;
    } cases[] = {
        {"SELECT 1 FROM RDB$DATABASE;\nSELECT 'abc FROM RDB$DATABASE;", 2},
        {"SELECT 1;\n/* open", 2},
        {"SELECT 1;\n\nSELECT 2", 3},
        {"SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN END;", 2}, // never closed with ^
        {"SET SQL DIALECT 1;", 1},
        {"SET TERM ;", 1},
        {"CONNECT 'x.fdb';", 1},
        {"\nCREATE DATABASE 'x.fdb';", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        try {
            parseSqlScript(QString::fromUtf8(c.script));
            // Without this, a script that parses without an exception would pass the test
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const SqlScriptError& e) {
            EXPECT_EQ(e.line(), c.line);
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
}
