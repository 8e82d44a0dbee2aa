// Tessaly, the basic back office.

#include "TFbuscar2.h"
#include "TessalyApplication.h"
#include "TessalyProgram.h"

// Builds the windows after the application object they need, so they are also destroyed before it,
// and ends the event loop on the main window's closed().
int main(int argc, char** argv)
{
    basic::TessalyApplication app(argc, argv);
    app.setApplicationName(basic::TessalyProgram::applicationTitle());
    app.setApplicationDisplayName(basic::TessalyProgram::applicationTitle());
    basic::TessalyProgram program;
    QObject::connect(program.Fbuscar2, &basic::TFbuscar2::closed, &app, &QApplication::quit);
    program.Fbuscar2->show();
    return app.exec();
}
