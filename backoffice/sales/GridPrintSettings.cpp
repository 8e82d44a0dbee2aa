/*
 * Reads and writes the print settings as text in one section of an INI file. load() starts from
 * the struct's defaults and replaces what it can read; save() writes the keys and spellings that
 * load() expects, so the two must change together.
 */
#include "GridPrintSettings.h"

#include "settings/IniFile.h"
#include "settings/WinPath.h"

#include <QDir>
#include <QFileInfo>

namespace backoffice {

namespace {
const QString kSection = QStringLiteral("Impresion preliminar");

void readMm(const settings::IniFile& ini, const QString& name, double& into)
{
    bool ok = false;
    const double v = ini.value(kSection, name).value_or(QString()).toDouble(&ok);
    if (ok && v >= 0)
        into = v;
}
} // namespace

GridPrintSettings GridPrintSettings::load(const QString& windowsPath)
{
    GridPrintSettings s;
    settings::IniFile ini(settings::mapWindowsPath(windowsPath));
    if (!ini.load())
        return s;
    s.title = ini.value(kSection, QStringLiteral("Titulo")).value_or(QString());
    double l = s.marginsMm.left(), t = s.marginsMm.top(), r = s.marginsMm.right(), b = s.marginsMm.bottom();
    readMm(ini, QStringLiteral("MargenIzquierdo"), l);
    readMm(ini, QStringLiteral("MargenSuperior"), t);
    readMm(ini, QStringLiteral("MargenDerecho"), r);
    readMm(ini, QStringLiteral("MargenInferior"), b);
    s.marginsMm = QMarginsF(l, t, r, b);
    // Only the exact text "True" means landscape; "true" or "1" gives portrait.
    s.landscape = ini.value(kSection, QStringLiteral("Horizontal")).value_or(QString()) == QLatin1String("True");
    return s;
}

bool GridPrintSettings::save(const QString& windowsPath) const
{
    const QString path = settings::mapWindowsPath(windowsPath);
    // Creates missing folders first, since a file cannot be written into a folder that does not
    // exist.
    QDir().mkpath(QFileInfo(path).absolutePath());
    settings::IniFile ini(path);
    // Loads what the file already holds before changing this section's keys. The result is ignored
    // because on the first save there is no file yet.
    ini.load();
    ini.setValue(kSection, QStringLiteral("Titulo"), title);
    ini.setValue(kSection, QStringLiteral("MargenIzquierdo"), QString::number(marginsMm.left()));
    ini.setValue(kSection, QStringLiteral("MargenSuperior"), QString::number(marginsMm.top()));
    ini.setValue(kSection, QStringLiteral("MargenDerecho"), QString::number(marginsMm.right()));
    ini.setValue(kSection, QStringLiteral("MargenInferior"), QString::number(marginsMm.bottom()));
    ini.setValue(kSection, QStringLiteral("Horizontal"), landscape ? QStringLiteral("True") : QStringLiteral("False"));
    return ini.save();
}

} // namespace backoffice
