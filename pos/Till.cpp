#include "Till.h"

#include "TFopciones.h"
#include "TForm1.h"
#include "WindowOrder.h"

#include "connection/TIBDatabaseEditForm.h"
#include "settings/PropsSaver.h"

#include <QHash>
#include <functional>

namespace pos {

Windows& windows()
{
    static Windows w;
    return w;
}

QStringList createWindows()
{
    Windows& w = windows();
    const QHash<QString, std::function<void()>> factories = {
        {QStringLiteral("TForm1"), [&w] { w.Form1 = new TForm1(); }},
        {QStringLiteral("TIBDatabaseEditForm"), [&w] {
             w.IBDatabaseEditForm = new connection::TIBDatabaseEditForm(
                 w.Form1->DB, connection::DialogHost::PointOfSale, w.Form1);
         }},
        {QStringLiteral("TFopciones"), [&w] { w.Fopciones = new TFopciones(w.Form1); }},
    };
    QStringList created;
    for (const WindowEntry& e : startupWindows()) {
        const auto f = factories.find(QLatin1String(e.className));
        if (f == factories.end())
            continue;
        (*f)();
        created << QLatin1String(e.className);
    }
    if (w.Fopciones) {
        w.Fopciones->setSaleScreen(w.Form1);
        w.Fopciones->setConnectionDialog(w.IBDatabaseEditForm);
    }
    return created;
}

void hideOptionsAtStartup()
{
    if (TFopciones* o = windows().Fopciones) {
        // Never shown yet, so hiding sends no hide event: write the values as the hide would.
        o->hide();
        o->saver().save();
    }
}

void destroyWindows()
{
    Windows& w = windows();
    delete w.Fopciones;
    delete w.IBDatabaseEditForm;
    delete w.Form1;
    w = Windows{};
}

} // namespace pos
