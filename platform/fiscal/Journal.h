#pragma once
// Every call a virtual printer receives, with its arguments as texts, in the order received.
// Tests compare the rendered lines; reads of properties are kept apart from what is sent.

#include <QString>
#include <QStringList>
#include <vector>

namespace fiscal {

enum class CallKind { Method, Put, Get };

struct JournalEntry {
    CallKind kind = CallKind::Method;
    QString name;
    QStringList args;   // already rendered (see arg helpers below); a Get holds the value read
    bool failed = false;
    QString error;      // the failure text when failed

    // "Name(a, b)", "Name := a", "Name -> a"; a failed call ends with " !".
    QString text() const;
};

class Journal {
public:
    void append(JournalEntry entry) { entries_.push_back(std::move(entry)); }
    const std::vector<JournalEntry>& entries() const { return entries_; }
    JournalEntry& last() { return entries_.back(); }
    bool isEmpty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    QStringList lines() const;  // every entry
    QStringList sent() const;   // methods and property writes, without reads
    QStringList names() const;  // names of what was sent

private:
    std::vector<JournalEntry> entries_;
};

// How arguments appear in the journal.
namespace arg {
QString text(const QString& s);   // quoted; '"', '\' and control characters escaped ("\x7F")
QString number(double v);         // shortest form: 1.5, 21, 0
QString integer(long long v);
QString flag(bool v);             // true / false
QString charCode(int code);       // 'T'
} // namespace arg

} // namespace fiscal
