#pragma once
// One import file read record by record. A cell is a text, a number, a date or a null; the reader's
// bounds (records, cells, bytes) turn a damaged or hostile file into an ExchangeError.

#include <QVariantList>

namespace exchange {

class Reader {
public:
    static constexpr qint64 kMaxRecords = 2'000'000;
    static constexpr int kMaxCells = 16384;
    static constexpr qint64 kMaxFileBytes = 512ll << 20;

    virtual ~Reader() = default;
    // The next record; false after the last one. Throws ExchangeError.
    virtual bool next(QVariantList& cells) = 0;
    // The record just read, counted from 1 as the file shows it.
    virtual qint64 rowNumber() const = 0;
    // Values written in the canonical forms ("." decimals, ISO dates), whatever the chosen formats.
    virtual bool canonical() const { return false; }
};

} // namespace exchange
