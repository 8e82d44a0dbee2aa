/*
 * Turns a Windows drive path into a path below one root folder that holds a sub-folder per drive
 * letter. mapWindowsPath lets isDrivePath decide whether there is anything to map, cleans the path
 * as text, then resolves the drive letter and the names one by one through existingName. Each name
 * is looked up in the folder found by the step before, so the order of the steps matters. The
 * environment and the disk are read again at each mapping, so the same path can map differently
 * once files appear.
 */
#include "settings/WinPath.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace settings {

namespace {

// The entry of `dir` whose name equals `name` without regard to case (an exact match first).
QString existingName(const QString& dir, const QString& name)
{
    const QDir d(dir);
    if (!d.exists())
        return name;
    if (d.exists(name))
        return name;
    // The sort makes the choice repeatable when several entries differ from the name in case
    // alone.
    QStringList entries = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    // A name with no match comes back as typed, so a file yet to be created still gets a path.
    return name;
}

} // namespace

QString drivesRoot()
{
    const QString fromEnv = qEnvironmentVariable("TARVENHOLM_DRIVES");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(fromEnv);
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/tarvenholm-drives"));
}

bool isDrivePath(const QString& path)
{
    // "C:" and "C:\x" match, but "C:x" does not, because a separator or the end must follow the
    // colon.
    static const QRegularExpression drive(QStringLiteral("^\\s*[A-Za-z]:([\\\\/]|$)"));
    return drive.match(path).hasMatch();
}

QString mapWindowsPath(const QString& path)
{
    if (!isDrivePath(path))
        return path;
    const QString trimmed = path.trimmed();
    const QString root = drivesRoot();
    QString result = root + QLatin1Char('/') + existingName(root, trimmed.left(1).toLower());
    // Dropping two characters removes "C:", and skipping empty parts absorbs doubled separators:
    // "C:\A\\..\B" gives A, ".." and B, of which B alone is kept.
    const QStringList parts = trimmed.mid(2).split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
    QStringList kept;
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            // Never above the drive's folder, as on Windows.
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept << part;
    }
    for (const QString& part : kept)
        result += QLatin1Char('/') + existingName(result, part);
    return result;
}

QString installFolder()
{
    return mapWindowsPath(QStringLiteral("C:\\Tarvenholm"));
}

} // namespace settings
