/*
 * Builds the escaped copy in one pass, so added backslashes are never escaped again.
 */
#include "db/LikePattern.h"

namespace db {

QString likeLiteral(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

} // namespace db
