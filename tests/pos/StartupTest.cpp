// Start-up of the till: the stored path, the local file when it fails, the end when both fail.
#include "TillFixture.h"

#include <QtWidgets>

#include "ScalePortSettings.h"
#include "WindowOrder.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Compared in full with the first message of both tests in which the stored path cannot be opened.
const QString kFallbackMessage = QStringLiteral("Error de conexión al servidor! Conectando a base de datos Local");

class StartupTest : public TillFixture {};

// The plain good start: the stored path opens, one login is shown and no message appears.
TEST_F(StartupTest, StoredPathIsOpenedAndTheCashierEnters)
{
    const QString path = createDatabase(dir.filePath(QStringLiteral("till.fdb")));
    storeValue(QStringLiteral("Captionruta"), path);
    // Typed in lower case on purpose: the sale screen and the options are expected to show the
    // name in upper case.
    answerLogin(QStringLiteral("administrador"), QLatin1String(kAdminCode));

    pos::TForm1* form = start();

    ASSERT_FALSE(form->ended());
    EXPECT_TRUE(form->DB.connected());
    // Start-up leaves a transaction open on the connection, not just the connection itself.
    EXPECT_TRUE(form->DB.inTransaction());
    EXPECT_EQ(form->DB.databaseName(), path);
    EXPECT_EQ(form->Edit1->text(), path);
    EXPECT_TRUE(dialogs->shown.empty()) << dialogs->lastText().toStdString();
    EXPECT_EQ(loginsShown, 1);
    // The login's values reach the sale screen and the options.
    EXPECT_EQ(form->p1->text(), QStringLiteral("ADMINISTRADOR"));
    EXPECT_EQ(form->p2->text(), QStringLiteral("1"));
    EXPECT_EQ(options()->p1->text(), QStringLiteral("ADMINISTRADOR"));
    EXPECT_EQ(options()->p2->text(), QStringLiteral("1"));
    // The login time comes from the fixture's fixed clock, so it can be compared to the second.
    EXPECT_EQ(options()->p3->text(), QStringLiteral("09:30:15"));
    EXPECT_TRUE(form->Ecod->text().isEmpty());
    EXPECT_EQ(form->EdCant->value(), 1.0);
    EXPECT_EQ(form->eiva->text(), QStringLiteral("0"));
}

TEST_F(StartupTest, UnreachablePathFallsBackToTheLocalFile)
{
    // The local file has to exist before start(), as the till turns to it within the same start-up
    // once the stored path fails.
    createDatabase(localFile());
    storeValue(QStringLiteral("Captionruta"), dir.filePath(QStringLiteral("missing/none.fdb")));
    answerLogin(QStringLiteral("ADMINISTRADOR"), QLatin1String(kAdminCode));

    pos::TForm1* form = start();

    ASSERT_FALSE(form->ended());
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->shown.front().text, kFallbackMessage);
    EXPECT_TRUE(form->DB.connected());
    // The connection keeps the Windows path as its name, not the mapped file in the test's folder.
    // It is lowered first, so the letter case is not part of the check.
    EXPECT_EQ(form->DB.databaseName().toLower(), QStringLiteral("c:\\tarvenholm\\fac.gdb"));
    EXPECT_EQ(loginsShown, 1);
}

// No database is created here, and the C: drive folder belongs to this test alone, so the stored
// path and the local file both fail.
TEST_F(StartupTest, BothUnreachableEndsTheProgramWithoutLogin)
{
    storeValue(QStringLiteral("Captionruta"), dir.filePath(QStringLiteral("missing/none.fdb")));
    // A valid login is scripted all the same, so that a count of 0 below means the dialog was
    // never shown, not that it was refused.
    answerLogin(QStringLiteral("ADMINISTRADOR"), QLatin1String(kAdminCode));

    pos::TForm1* form = start();

    EXPECT_TRUE(form->ended());
    EXPECT_NE(form->exitCode(), 0);
    EXPECT_FALSE(form->DB.connected());
    EXPECT_EQ(loginsShown, 0);
    // Stops the test here if fewer than two messages came, since both are indexed next: first the
    // fallback notice, then the error.
    ASSERT_GE(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[0].text, kFallbackMessage);
    EXPECT_EQ(dialogs->shown[1].kind, ui::MessageKind::Error);
}

TEST_F(StartupTest, WindowsAreCreatedInTheirOrderAndTheOptionsKeepTheirDefaultsInTheRegistry)
{
    // Returns the class names of the windows it made, in creation order; comparing whole lists
    // checks the order and the number at once.
    const QStringList created = pos::createWindows();
    // Those that exist, in the order of the list (the sale screen first, the connection dialog second).
    QStringList expected{QStringLiteral("TForm1"), QStringLiteral("TIBDatabaseEditForm")};
    expected << QStringLiteral("TFmanual") << QStringLiteral("TFdesc") << QStringLiteral("TFAC_cli")
             << QStringLiteral("TFDESCREC") << QStringLiteral("TFcc") << QStringLiteral("TFsinfinder")
             << QStringLiteral("TFBUSCACLI") << QStringLiteral("TForm2") << QStringLiteral("TFdesc_R_ep")
             << QStringLiteral("TFpass_desc");
    expected << QStringLiteral("TFormapago");
    expected << QStringLiteral("TFondoCaja") << QStringLiteral("TFretiros_pagos");
    expected << QStringLiteral("Tfrmprecio") << QStringLiteral("TFopciones") << QStringLiteral("TMOSTRARP")
             << QStringLiteral("TF_Kalvo");
    expected << QStringLiteral("Tfrm_abrecompvendaex") << QStringLiteral("TFpesar") << QStringLiteral("TFormDNFH")
             << QStringLiteral("TFCanje");
    expected << QStringLiteral("Tfrmcanti");
    EXPECT_EQ(created, expected);
    QStringList order;
    for (const pos::WindowEntry& e : pos::startupWindows())
        order << QLatin1String(e.className);
    // The start-up list has 30 entries, while the expected list above holds the 24 windows that
    // get created. A change to either list has to be followed here.
    EXPECT_EQ(order.size(), 30);
    EXPECT_LT(order.indexOf(QStringLiteral("TIBDatabaseEditForm")), order.indexOf(QStringLiteral("TFopciones")));

    // The start-up hide writes every kept value, defaults included.
    pos::hideOptionsAtStartup();
    EXPECT_FALSE(options()->isVisible());
    // The test stored neither of these values and SetUp() emptied the key, so what is read back
    // can only be the options' defaults, written by the hide.
    EXPECT_EQ(config()->value(QStringLiteral("itemimpres")), std::optional<QString>(QStringLiteral("2")));
    EXPECT_EQ(config()->value(QStringLiteral("CheckedPRES")), std::optional<QString>(QStringLiteral("True")));
}

TEST_F(StartupTest, ScaleControlsFollowTheOptionAndTheScalePortIsRead)
{
    const QString path = createDatabase(dir.filePath(QStringLiteral("till.fdb")));
    storeValue(QStringLiteral("Captionruta"), path);
    storeValue(QStringLiteral("Tiene_Balanza"), QStringLiteral("True"));
    // This is c:\Tarvenholm\Bajanza.ini as the till sees it, in the folder SetUp() made. It is
    // written and closed before start(), which reads it.
    QFile ini(dir.filePath(QStringLiteral("drives/c/Tarvenholm/Bajanza.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Three usable values and one unusable, to show that a bad entry is passed over without
    // spoiling the others.
    ini.write("[ComPort]\r\nPort=COM2\r\nBaudRate=4800\r\nParity=Even\r\nDataBits=banana\r\n");
    ini.close();
    answerLogin(QStringLiteral("ADMINISTRADOR"), QLatin1String(kAdminCode));

    pos::TForm1* form = start();

    ASSERT_FALSE(form->ended());
    // isHidden() looks at the widget's own flag. isVisible() would be false for the control in the
    // options window whatever the setting, because that window is itself hidden after start-up.
    EXPECT_FALSE(form->BTN_balanza->isHidden());
    EXPECT_FALSE(form->Labelbalanza->isHidden());
    EXPECT_FALSE(options()->Config_balanza->isHidden());
    const pos::ScalePortConfig& port = options()->scalePort().config();
    EXPECT_EQ(port.Port, QStringLiteral("COM2"));
    EXPECT_EQ(port.BaudRate, QStringLiteral("4800"));
    EXPECT_EQ(port.Parity, QStringLiteral("Even"));
    EXPECT_EQ(port.DataBits, QStringLiteral("8")); // an unknown value keeps the setting
}

TEST_F(StartupTest, KioskModeOnAndOffThroughTheDisplay)
{
    const QString path = createDatabase(dir.filePath(QStringLiteral("till.fdb")));
    storeValue(QStringLiteral("Captionruta"), path);
    answerLogin(QStringLiteral("ADMINISTRADOR"), QLatin1String(kAdminCode));

    // The steps of start() written out, because the geometry has to be set between creating the
    // sale screen and showing it; that size is what closing must bring back.
    pos::createWindows();
    pos::hideOptionsAtStartup();
    pos::TForm1* form = pos::windows().Form1;
    form->setGeometry(40, 30, 1024, 768);
    form->show();
    ASSERT_FALSE(form->ended());

    // The whole list is compared, so the order counts: the mode is saved before the taskbar and
    // the resolution change, otherwise there would be no original state to restore.
    EXPECT_EQ(display->calls, (QStringList{QStringLiteral("save"), QStringLiteral("taskbar off"), QStringLiteral("resolution 800x600")}));
    EXPECT_EQ(form->size(), QSize(800, 600));
    EXPECT_FALSE(display->taskbarVisible());

    // Emptied so that the checks below see only what closing the window asks for.
    display->calls.clear();
    form->close();
    EXPECT_TRUE(display->calls.contains(QStringLiteral("restore")));
    EXPECT_TRUE(display->taskbarVisible());
    EXPECT_FALSE(display->switched());
    // Back from 800x600 to the size set before the window was shown.
    EXPECT_EQ(form->size(), QSize(1024, 768));
}

TEST_F(StartupTest, KioskModeOffLeavesTheDisplayAlone)
{
    const QString path = createDatabase(dir.filePath(QStringLiteral("till.fdb")));
    storeValue(QStringLiteral("Captionruta"), path);
    // Kiosk mode is on when nothing is stored, as the test before this one relies on, so it has to
    // be switched off explicitly.
    storeValue(QStringLiteral("Checkedajuste"), QStringLiteral("False"));
    answerLogin(QStringLiteral("ADMINISTRADOR"), QLatin1String(kAdminCode));

    pos::createWindows();
    pos::hideOptionsAtStartup();
    pos::TForm1* form = pos::windows().Form1;
    form->resize(1024, 768);
    form->show();
    ASSERT_FALSE(form->ended());
    EXPECT_FALSE(display->calls.contains(QStringLiteral("save")));
    EXPECT_EQ(form->size(), QSize(1024, 768));
    form->close();
    // Nothing was saved, so closing must not restore anything either.
    EXPECT_FALSE(display->calls.contains(QStringLiteral("restore")));
    EXPECT_TRUE(display->taskbarVisible());
}

} // namespace
