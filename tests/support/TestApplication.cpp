/*
 * Supplies the plain QApplication that tests run in by default.
 */
#include "TestMain.h"

namespace testsupport {

std::unique_ptr<QApplication> createTestApplication(int& argc, char** argv)
{
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace testsupport
