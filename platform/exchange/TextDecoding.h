#pragma once
// The text of an import file: UTF-8 when it says so (a byte-order mark) or is valid UTF-8, else the
// Windows-1252 of the programs of its time. Refuses files over the readers' size bound.

#include <QString>

namespace exchange {

class TextDecoding {
public:
    static QString readFile(const QString& path); // throws ExchangeError
    static QString decode(const QByteArray& bytes);
};

} // namespace exchange
