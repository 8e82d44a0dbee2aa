#pragma once
// The one entry of every test binary (TestMain.cpp): windows offscreen, the user's settings, data and
// drives folder in a temporary home, the test doubles of the dialog service and the clock fresh for
// each test, then every test.

#include <QApplication>

#include <memory>

namespace testsupport {

// The application object the tests run in: a QApplication. A binary whose program brings its own (the
// back office's catches what its windows throw) defines this in one of its own sources instead.
std::unique_ptr<QApplication> createTestApplication(int& argc, char** argv);

} // namespace testsupport
