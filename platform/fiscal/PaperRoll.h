#pragma once
// The text a printer has printed: kept in memory and, when a file is set, appended to it line by line
// so that the cashier can read the ticket while the sale goes on.

#include <QString>
#include <QStringList>

namespace fiscal {

class PaperRoll {
public:
    void setFile(const QString& path); // created with its folder when missing; empty: memory only
    const QString& file() const { return path_; }

    void print(const QString& line);
    void print(const QStringList& lines);
    const QStringList& lines() const { return lines_; }
    QString text() const; // lines joined with '\n'
    void clear() { lines_.clear(); } // memory only; the file keeps what was printed

private:
    QStringList lines_;
    QString path_;
};

} // namespace fiscal
