#pragma once
// Splits an isql script into statements: ';' or the terminator set with SET TERM ends a statement,
// comments and quoted texts are skipped over, and isql's own SET commands are recognised.

#include <QString>

#include <stdexcept>
#include <vector>

namespace schema {

struct SqlStatement {
    enum class Kind {
        Sql,    // sent to the server
        Commit, // COMMIT [WORK]
    };
    Kind kind = Kind::Sql;
    QString text; // without the terminator
    int line = 0; // line of the statement's first character, counted from 1
};

class SqlScriptError : public std::runtime_error {
public:
    SqlScriptError(const QString& message, int line);
    const QString& message() const { return message_; }
    int line() const { return line_; }

private:
    QString message_;
    int line_;
};

// Throws SqlScriptError for an unterminated comment, text or statement, a SET TERM without a
// terminator, a dialect other than 3, or CONNECT / CREATE DATABASE (the caller owns the database).
std::vector<SqlStatement> parseSqlScript(const QString& script);

} // namespace schema
