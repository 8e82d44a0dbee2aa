// Dravik, the back office.

#include "BackofficeApplication.h"
#include "Startup.h"

int main(int argc, char** argv)
{
    backoffice::BackofficeApplication app(argc, argv);
    backoffice::Startup startup;
    if (!startup.createWindows())
        return 1;
    if (!startup.login())
        return 0;
    return app.exec();
}
