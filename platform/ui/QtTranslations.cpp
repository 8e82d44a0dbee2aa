/*
 * Loads Qt's Spanish texts into the running application, which must exist before the call. The
 * translator is a child of the application under a fixed object name, and a later call finds it by
 * that name instead of installing a second one.
 */
#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

QTranslator* installQtTranslations()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    const QString name = QStringLiteral("tv-qt-es");
    if (auto* installed = app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly))
        return installed;
    auto* translator = new QTranslator(app);
    translator->setObjectName(name);
    // "qt_es" gathers the Spanish files of every Qt module.
    if (!translator->load(QLocale(QLocale::Spanish, QLocale::Argentina), QStringLiteral("qt"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Left in place, the empty translator would be found by name on the next call and returned
        // as installed.
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

} // namespace ui
