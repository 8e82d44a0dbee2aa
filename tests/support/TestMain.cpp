/*
 * Prepares an isolated environment, creates the application and runs the tests. The order matters:
 * Qt reads the platform and folders from the environment, so they are set before the application
 * exists. A listener then renews the dialog service and clock before each test.
 */
#include "TestMain.h"

#include "ui/Clock.h"
#include "ui/DialogService.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// No test sees what the one before it scripted or fixed, nor shows a real message box.
class FreshServices : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        ui::DialogService::setInstance(std::make_unique<ui::ScriptedDialogService>());
        ui::Clock::setInstance(nullptr);
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application, so it is destroyed after it and the folders last as long as
    // the application does.
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    const QString config = home.filePath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toLocal8Bit());
    qputenv("TARVENHOLM_DRIVES", home.filePath(QStringLiteral("drives")).toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
    const std::unique_ptr<QApplication> app = testsupport::createTestApplication(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshServices);
    return RUN_ALL_TESTS();
}
