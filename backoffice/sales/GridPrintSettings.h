#pragma once
// What the grid's print-settings dialog keeps in its INI file: the title, the margins in millimetres
// and the orientation.

#include <QMarginsF>
#include <QString>

namespace backoffice {

struct GridPrintSettings {
    QString title;
    QMarginsF marginsMm{10, 10, 10, 10};
    bool landscape = false;

    // A value missing or unreadable keeps its default.
    static GridPrintSettings load(const QString& windowsPath);
    bool save(const QString& windowsPath) const;
};

} // namespace backoffice
