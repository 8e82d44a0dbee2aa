#pragma once
// Texts and lists of texts in failure output as text, not as the bytes of a QString.

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* os)
{
    *os << '[';
    for (const auto& s : texts)
        *os << "\n  " << s.toStdString();
    *os << " ]";
}
