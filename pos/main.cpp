// Solmarin, the till: splash, title, the windows in their order, then the sale screen with its login.
#include "TFsplash.h"
#include "TForm1.h"
#include "Till.h"

#include "fiscal/PrinterProvider.h"
#include "settings/WinPath.h"
#include "ui/QtTranslations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::installQtTranslations();
    auto* splash = new pos::TFsplash();
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    QApplication::setApplicationName(QStringLiteral("Punto de Venta 2013 - Quarvel"));
    // The fiscal printers of this build are the virtual ones, their paper and state kept on disk.
    fiscal::PrinterProvider::setInstance(
        std::make_unique<fiscal::VirtualPrinters>(settings::installFolder() + QStringLiteral("/Impresora")));
    pos::createWindows();
    pos::hideOptionsAtStartup();
    delete splash;

    pos::TForm1* form = pos::windows().Form1;
    form->show(); // runs the connection and the login
    int code = form->exitCode();
    if (!form->ended())
        code = QApplication::exec();
    pos::destroyWindows();
    return code;
}
