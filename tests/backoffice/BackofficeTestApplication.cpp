// The back office's tests run inside its own application object, which catches what windows throw.

#include "BackofficeApplication.h"
#include "TestMain.h"

namespace testsupport {

std::unique_ptr<QApplication> createTestApplication(int& argc, char** argv)
{
    return std::make_unique<backoffice::BackofficeApplication>(argc, argv);
}

} // namespace testsupport
