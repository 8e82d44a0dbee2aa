/*
 * Checks that the controls of a window keep their values in a settings store: load puts stored
 * texts into the bound properties, and hiding the window writes them back. Most tests build a
 * window over the test's own key, change controls, hide it and then look at the raw texts or load
 * a second window from the same key, which plays the restart. The key is emptied before each
 * fixture test, so a value found there was written by that test. The last test looks at the
 * registry key itself, through QSettings.
 */
#include "settings/PropsSaver.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// A window with one control of each kind a settings window keeps, at its creation defaults.
struct OptionsWindow {
    // Declared first because the initialisers below take its address as parent; it owns the
    // controls and deletes them, so none is deleted here.
    QWidget window;
    QLineEdit* port = new QLineEdit(QStringLiteral("COM1"), &window);
    QCheckBox* display = new QCheckBox(&window);
    QRadioButton* local = new QRadioButton(&window);
    QComboBox* kind = new QComboBox(&window);
    QSpinBox* line = new QSpinBox(&window);
    QDoubleSpinBox* maxTotal = new QDoubleSpinBox(&window);
    QLabel* path = new QLabel(QStringLiteral("C:\\Tarvenholm\\fac.gdb"), &window);
    settings::PropsSaver* saver = nullptr; // a child of the window

    // The values set here are the defaults that load must leave alone when a name is missing or
    // its text cannot be converted.
    explicit OptionsWindow(std::shared_ptr<settings::SettingsStore> store)
    {
        display->setChecked(true);
        local->setChecked(false);
        kind->addItems({QStringLiteral("Ostrak"), QStringLiteral("Epson"), QStringLiteral("Bematech")});
        kind->setCurrentIndex(0);
        line->setRange(0, 100);
        line->setValue(40);
        // The range has to come before the value: a new QDoubleSpinBox stops at 99.99 and would
        // cut the 1000 down to that.
        maxTotal->setRange(0, 1e9);
        maxTotal->setDecimals(2);
        maxTotal->setValue(1000);
        // Each binding joins a control, the Qt property to read and write, and the name it is
        // stored under. The order matters, since load follows it.
        saver = new settings::PropsSaver(&window, std::move(store),
            QVector<settings::PropBinding>{
                {port, "text", QStringLiteral("Textport")},
                {display, "checked", QStringLiteral("Checkdisplay")},
                {local, "checked", QStringLiteral("Conexionlocal")},
                {kind, "currentIndex", QStringLiteral("itemimpres")},
                {line, "value", QStringLiteral("renglon")},
                {maxTotal, "value", QStringLiteral("ValueMaxTotal")},
                {path, "text", QStringLiteral("Captionruta")},
            });
    }
};

class PropsSaverTest : public ::testing::Test {
protected:
    // A registry key of its own per test, empty at the start.
    QString key = QStringLiteral("\\Software\\TarvenholmTest\\")
        + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The key is named after the test, so values from an earlier run could still be there and
    // would pass for freshly saved ones. The sync makes the removal visible to stores opened
    // later.
    void SetUp() override
    {
        auto store = settings::SettingsStore::registryKey(key);
        for (const QString& name : store->names())
            store->remove(name);
        store->sync();
    }
    // Opens the key anew at each call, so a check reads what was stored and not the object the
    // saver holds.
    std::shared_ptr<settings::SettingsStore> store() const { return settings::SettingsStore::registryKey(key); }
};

TEST_F(PropsSaverTest, ValuesSurviveARestartAsTheStringsTheRegistryHeld)
{
    // Quotes, comma, semicolon, backslashes and a non-ASCII letter, several of which have a
    // meaning of their own in a settings file and must survive the round trip.
    const QString oddText = QStringLiteral("Señor, \"uno\"; @dos \\ C:\\Tarvenholm\\Fac.gdb");
    {
        OptionsWindow first(store());
        first.saver->load();
        first.window.show();
        // Every control gets a value different from its default, so one that was not saved or not
        // loaded shows up in the second window.
        first.port->setText(oddText);
        first.display->setChecked(false);
        first.local->setChecked(true);
        first.kind->setCurrentIndex(2);
        first.line->setValue(7);
        first.maxTotal->setValue(1500.5);
        first.path->setText(QStringLiteral("192.168.0.9:C:\\Tarvenholm\\Fac.gdb"));
        // The hide is what saves; no save is called by the test.
        first.window.hide();
    }

    auto raw = store();
    EXPECT_EQ(raw->value(QStringLiteral("Textport")), oddText);
    // Stored as words and plain numbers: a check box as True or False, a combo box as its index, a
    // decimal with a point.
    EXPECT_EQ(raw->value(QStringLiteral("Checkdisplay")), QStringLiteral("False"));
    EXPECT_EQ(raw->value(QStringLiteral("Conexionlocal")), QStringLiteral("True"));
    EXPECT_EQ(raw->value(QStringLiteral("itemimpres")), QStringLiteral("2"));
    EXPECT_EQ(raw->value(QStringLiteral("renglon")), QStringLiteral("7"));
    EXPECT_EQ(raw->value(QStringLiteral("ValueMaxTotal")), QStringLiteral("1500.5"));

    OptionsWindow second(store());
    second.saver->load();
    EXPECT_EQ(second.port->text(), oddText);
    EXPECT_FALSE(second.display->isChecked());
    EXPECT_TRUE(second.local->isChecked());
    EXPECT_EQ(second.kind->currentIndex(), 2);
    EXPECT_EQ(second.line->value(), 7);
    EXPECT_DOUBLE_EQ(second.maxTotal->value(), 1500.5);
    EXPECT_EQ(second.path->text(), QStringLiteral("192.168.0.9:C:\\Tarvenholm\\Fac.gdb"));
}

TEST_F(PropsSaverTest, EmptyKeyAndUnreadableValuesKeepTheDefaults)
{
    {
        OptionsWindow empty(store());
        empty.saver->load();
        EXPECT_EQ(empty.port->text(), QStringLiteral("COM1"));
        EXPECT_TRUE(empty.display->isChecked());
        EXPECT_FALSE(empty.local->isChecked());
        EXPECT_EQ(empty.kind->currentIndex(), 0);
        EXPECT_EQ(empty.line->value(), 40);
        EXPECT_DOUBLE_EQ(empty.maxTotal->value(), 1000);
        EXPECT_EQ(empty.path->text(), QStringLiteral("C:\\Tarvenholm\\fac.gdb"));
    }
    auto s = store();
    // None of these three texts converts to the type of its property, not even "12,5x" in part, so
    // the defaults true, 40 and 1000 must remain.
    s->setValue(QStringLiteral("Checkdisplay"), QStringLiteral("quizás"));
    s->setValue(QStringLiteral("renglon"), QStringLiteral("doce"));
    s->setValue(QStringLiteral("ValueMaxTotal"), QStringLiteral("12,5x"));
    s->setValue(QStringLiteral("Textport"), QString()); // an empty text is a value
    s->sync();
    OptionsWindow loaded(store());
    loaded.saver->load();
    EXPECT_TRUE(loaded.display->isChecked());
    EXPECT_EQ(loaded.line->value(), 40);
    EXPECT_DOUBLE_EQ(loaded.maxTotal->value(), 1000);
    // An empty stored text differs from a missing name: it replaces COM1, whereas in the empty key
    // above COM1 stayed.
    EXPECT_EQ(loaded.port->text(), QString());
}

TEST_F(PropsSaverTest, SavedAtEveryHideNotOnlyTheFirst)
{
    OptionsWindow w(store());
    w.saver->load();
    w.window.show();
    w.line->setValue(3);
    w.window.hide();
    EXPECT_EQ(store()->value(QStringLiteral("renglon")), QStringLiteral("3"));
    w.line->setValue(9); // changed while hidden: written at the next hide
    EXPECT_EQ(store()->value(QStringLiteral("renglon")), QStringLiteral("3"));
    // Hiding a window that is already hidden does nothing, so it has to be shown again before the
    // 9 can be written.
    w.window.show();
    w.window.hide();
    EXPECT_EQ(store()->value(QStringLiteral("renglon")), QStringLiteral("9"));
}

TEST_F(PropsSaverTest, LoadedInBindingOrderSoALaterValueWinsOverAChangeHandler)
{
    auto s = store();
    s->setValue(QStringLiteral("kind"), QStringLiteral("1"));
    s->setValue(QStringLiteral("port"), QStringLiteral("COM7"));
    s->sync();
    QWidget window;
    auto* kind = new QComboBox(&window);
    // Filled before the handler is connected, as adding the first item already moves the index
    // from -1 to 0 and would run it.
    kind->addItems({QStringLiteral("a"), QStringLiteral("b")});
    auto* port = new QLineEdit(&window);
    // Loading kind moves the index from 0 to 1 and so puts COM1 into port. As port is bound
    // second, its stored COM7 is set afterwards and stays; with the bindings swapped COM1 would be
    // left.
    QObject::connect(kind, &QComboBox::currentIndexChanged, port, [port] { port->setText(QStringLiteral("COM1")); });
    auto* saver = new settings::PropsSaver(&window, store(),
        {{kind, "currentIndex", QStringLiteral("kind")}, {port, "text", QStringLiteral("port")}});
    saver->load();
    EXPECT_EQ(kind->currentIndex(), 1);
    EXPECT_EQ(port->text(), QStringLiteral("COM7"));
}

TEST_F(PropsSaverTest, ControlDestroyedBeforeTheWindowIsSkipped)
{
    QWidget window;
    auto* edit = new QLineEdit(QStringLiteral("x"), &window);
    auto* check = new QCheckBox(&window);
    // The window is the parent and deletes the saver, so no pointer is kept.
    new settings::PropsSaver(&window, store(),
        {{edit, "text", QStringLiteral("edit")}, {check, "checked", QStringLiteral("check")}});
    window.show();
    // The binding still names this control when the window hides. The saver has to notice that it
    // is gone, write nothing for it and still go on to the check box after it.
    delete edit;
    window.hide();
    EXPECT_FALSE(store()->value(QStringLiteral("edit")).has_value());
    EXPECT_EQ(store()->value(QStringLiteral("check")), QStringLiteral("False"));
}

// Of \Software\SolmarinTest\Config the last two names become organisation and application of a
// native QSettings, and Software is dropped.
TEST(RegistryKeyTest, KeyIsNativeSettingsOfItsLastTwoNames)
{
    auto s = settings::SettingsStore::registryKey(QStringLiteral("\\Software\\SolmarinTest\\Config"));
    s->setValue(QStringLiteral("IPservidor"), QStringLiteral("10.0.0.1"));
    // Writes the value out before a separate QSettings object reads it.
    s->sync();
    QSettings direct(QStringLiteral("SolmarinTest"), QStringLiteral("Config"));
    EXPECT_EQ(direct.value(QStringLiteral("IPservidor")).toString(), QStringLiteral("10.0.0.1"));
    // The store is in the temporary home the tests run in, never the user's.
    EXPECT_TRUE(direct.fileName().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME"))) << direct.fileName().toStdString();
}

} // namespace
