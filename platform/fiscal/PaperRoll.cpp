#include "fiscal/PaperRoll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fiscal {

void PaperRoll::setFile(const QString& path)
{
    path_ = path;
    if (!path_.isEmpty())
        QDir().mkpath(QFileInfo(path_).absolutePath());
}

void PaperRoll::print(const QString& line)
{
    print(QStringList{line});
}

void PaperRoll::print(const QStringList& lines)
{
    lines_ += lines;
    if (path_.isEmpty())
        return;
    // A roll that cannot be written must not stop the sale: the lines stay in memory.
    QFile f(path_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    for (const auto& l : lines)
        f.write((l + '\n').toUtf8());
}

QString PaperRoll::text() const
{
    return lines_.join('\n');
}

} // namespace fiscal
