/*
 * Cuts an isql script into statements in one forward pass, keeping the current terminator as it
 * goes. Comments and quoted texts are jumped over whole, so a terminator inside them ends nothing.
 * When a terminator is met, the text since the statement's first character is reduced by
 * normalized to a form that can be compared, and that form decides whether it changes the
 * terminator, is dropped, is refused or is returned. The text returned is the one written in the
 * script, not the reduced one.
 */
#include "SqlScript.h"

#include <QStringList>

namespace schema {

SqlScriptError::SqlScriptError(const QString& message, int line)
    : std::runtime_error(message.toStdString())
    , message_(message)
    , line_(line)
{
}

namespace {

// isql settings that only change how isql itself behaves; the server never sees them.
const QStringList& isqlSettings()
{
    // Compared as whole words in upper case, so a name must be listed in full: STATS is here,
    // while SET STATISTICS is not matched and goes to the server.
    static const QStringList names{
        QStringLiteral("AUTODDL"), QStringLiteral("AUTO"), QStringLiteral("NAMES"),
        QStringLiteral("ECHO"), QStringLiteral("BAIL"), QStringLiteral("LIST"),
        QStringLiteral("COUNT"), QStringLiteral("STATS"), QStringLiteral("PLAN"),
        QStringLiteral("PLANONLY"), QStringLiteral("TIME"), QStringLiteral("WARNINGS"),
        QStringLiteral("WNG"), QStringLiteral("HEADING"), QStringLiteral("BLOBDISPLAY"),
        QStringLiteral("BLOB"), QStringLiteral("WIDTH"), QStringLiteral("ROWCOUNT"),
        QStringLiteral("SQLDA_DISPLAY"), QStringLiteral("EXPLAIN"), QStringLiteral("MAXROWS"),
    };
    return names;
}

// Position just past a comment or quoted text starting at i, or -1 when it is not closed.
qsizetype skipQuoted(const QString& s, qsizetype i)
{
    // The opening character is also the closing one, so the same code serves single and double
    // quotes. For 'it''s' the search stops at 3, sees the second quote at 4, goes on from 5 and
    // returns 7, just past the last quote.
    const QChar q = s.at(i);
    qsizetype j = i + 1;
    while (true) {
        j = s.indexOf(q, j);
        if (j < 0)
            return -1;
        if (j + 1 < s.size() && s.at(j + 1) == q) {
            j += 2; // a doubled quote stands for one
            continue;
        }
        return j + 1;
    }
}

// The statement with comments removed, in upper case, blanks collapsed: only used to recognise it.
QString normalized(const QString& text)
{
    QString out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'-' && i + 1 < n && text.at(i + 1) == u'-') {
            // The statement was trimmed, so a line comment at its end may have lost its newline;
            // the comment then runs to the end of the text.
            const qsizetype end = text.indexOf(u'\n', i);
            i = end < 0 ? n : end;
            out += u' ';
        } else if (c == u'/' && i + 1 < n && text.at(i + 1) == u'*') {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            out += u' ';
        } else if (c == u'\'' || c == u'"') {
            const qsizetype end = skipQuoted(text, i);
            const qsizetype stop = end < 0 ? n : end;
            // Quoted text is copied as a block, so that two dashes or a slash and star inside it
            // are not taken for a comment.
            out += QStringView(text).mid(i, stop - i);
            i = stop;
        } else {
            out += c;
            ++i;
        }
    }
    return out.simplified().toUpper();
}

} // namespace

std::vector<SqlStatement> parseSqlScript(const QString& script)
{
    std::vector<SqlStatement> statements;
    QString term = QStringLiteral(";");
    const qsizetype n = script.size();

    int line = 1;
    qsizetype counted = 0; // newlines are counted up to this position
    // Counts on from where the last call stopped, so the script is read for newlines only once.
    // Positions must not go backwards between calls: an earlier one would get the line already
    // reached. The callers pass i, which only grows.
    auto lineAt = [&](qsizetype pos) {
        for (; counted < pos && counted < n; ++counted)
            if (script.at(counted) == u'\n')
                ++line;
        return line;
    };

    qsizetype start = -1;
    int startLine = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = script.at(i);
        // Comments are tested before a statement is started, so those ahead of it stay out of its
        // text and its line number, while those inside it are kept.
        if (c == u'-' && i + 1 < n && script.at(i + 1) == u'-') {
            const qsizetype end = script.indexOf(u'\n', i);
            i = end < 0 ? n : end;
            continue;
        }
        if (c == u'/' && i + 1 < n && script.at(i + 1) == u'*') {
            const qsizetype end = script.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0)
                throw SqlScriptError(QStringLiteral("Comentario sin cerrar."), lineAt(i));
            i = end + 2;
            continue;
        }
        if (QStringView(script).mid(i).startsWith(term)) {
            if (start < 0) { // an empty statement, as isql allows
                i += term.size();
                continue;
            }
            const QString text = script.mid(start, i - start).trimmed();
            const QString norm = normalized(text);
            // Steps over the terminator just matched before SET TERM can replace it with one of
            // another length.
            i += term.size();

            if (norm.startsWith(QStringLiteral("SET TERM ")) || norm == QStringLiteral("SET TERM")) {
                // The prefix with its blank is 9 characters, so "SET TERM ^" leaves "^". From then
                // on a semicolon in a procedure body is plain text, until "SET TERM ; ^" brings it
                // back.
                const QString rest = norm.mid(9).trimmed();
                if (rest.isEmpty() || rest.contains(u' '))
                    throw SqlScriptError(QStringLiteral("SET TERM sin un terminador válido."), startLine);
                // Keep the terminator as written (it is never a letter, so case does not matter).
                term = rest;
            } else if (norm.startsWith(QStringLiteral("SET SQL DIALECT"))) {
                if (norm != QStringLiteral("SET SQL DIALECT 3"))
                    throw SqlScriptError(QStringLiteral("Solo se admite el dialecto SQL 3."), startLine);
            } else if (norm.startsWith(QStringLiteral("SET ")) && isqlSettings().contains(norm.section(u' ', 1, 1))) {
                // isql's own setting: nothing to send.
            } else if (norm == QStringLiteral("COMMIT") || norm == QStringLiteral("COMMIT WORK")) {
                statements.push_back({SqlStatement::Kind::Commit, text, startLine});
            } else if (norm.startsWith(QStringLiteral("CONNECT ")) || norm.startsWith(QStringLiteral("CREATE DATABASE "))
                       || norm.startsWith(QStringLiteral("CREATE SCHEMA "))) {
                throw SqlScriptError(QStringLiteral("El script no puede conectar ni crear la base de datos."),
                                     startLine);
            } else {
                statements.push_back({SqlStatement::Kind::Sql, text, startLine});
            }
            start = -1;
            continue;
        }
        // Comes before the quote test so that a statement opening with a quote still gets its
        // start and line.
        if (start < 0 && !c.isSpace()) {
            start = i;
            startLine = lineAt(i);
        }
        if (c == u'\'' || c == u'"') {
            const qsizetype end = skipQuoted(script, i);
            if (end < 0)
                throw SqlScriptError(QStringLiteral("Texto entre comillas sin cerrar."), lineAt(i));
            i = end;
            continue;
        }
        ++i;
    }
    // Blanks and comments after the last terminator never set start, so only real text left over
    // is an error.
    if (start >= 0)
        throw SqlScriptError(QStringLiteral("Falta el terminador \"%1\" al final de la sentencia.").arg(term),
                             startLine);
    return statements;
}

} // namespace schema
