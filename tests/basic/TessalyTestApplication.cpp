// Tessaly's window tests run inside its own application object, so errors reach its handler.

#include "TessalyApplication.h"
#include "TestMain.h"

namespace testsupport {

std::unique_ptr<QApplication> createTestApplication(int& argc, char** argv)
{
    return std::make_unique<basic::TessalyApplication>(argc, argv);
}

} // namespace testsupport
