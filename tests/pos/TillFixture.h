#pragma once
// A till on its own: the settings key and the C: drive folder of the test, scripted dialogs, virtual
// printers, a recording display and a fixed clock. Databases are created fresh from database/sql.

#include "TFentrar.h"
#include "TFopciones.h"
#include "TForm1.h"
#include "Till.h"

#include "fiscal/PrinterProvider.h"
#include "fiscal/VirtualOstrak.h"
#include "settings/SettingsStore.h"
#include "ui/DialogService.h"
#include "ui/DisplayMode.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class QPrinter;

// Records what the sale screen asks of the display.
class RecordingDisplay : public ui::WindowDisplayMode {
public:
    QStringList calls;
    void saveMode(QWidget* w) override;
    bool changeResolution(QWidget* w, QSize size) override;
    void restoreMode(QWidget* w) override;
    void setTaskbarVisible(bool visible) override;
};

class TillFixture : public ::testing::Test {
protected:
    static constexpr const char* kAdminCode = "4321";

    void SetUp() override;
    void TearDown() override;

    // A new database with its administrator ("ADMINISTRADOR", kAdminCode).
    QString createDatabase(const QString& path);
    // The file "c:\Tarvenholm\Fac.gdb" stands for.
    QString localFile() const;
    std::shared_ptr<settings::SettingsStore> config() const;
    void storeValue(const QString& name, const QString& value);
    // The login answers with this name and code (and the opening box ticked or not).
    void answerLogin(const QString& name, const QString& code, bool opening = true);
    // A till whose default printer is that kind; a fiscal kind is in use, kind 2 is the plain printer.
    void useKind(int kind);
    // Start-up as the program runs it: the windows, the options hidden, the sale screen shown.
    pos::TForm1* start();
    pos::TFopciones* options() const { return pos::windows().Fopciones; }
    // A new database "till.fdb" in the test's folder, the one the till opens.
    QString tillDatabase();
    // That database with the article "1001" YERBA at 10; the administrator logs in.
    QString saleDatabase();
    void loginAsAdministrator() { answerLogin(QStringLiteral("ADMINISTRADOR"), QLatin1String(kAdminCode)); }
    // start() with the sale screen active and its code field focused; with a printer, the tickets go to
    // "ticket.pdf" in the test's folder through it.
    void startTill(QPrinter* ticket = nullptr);
    void focusSaleScreen();
    // The window active, and still active a moment later: a busy display may hand the activation back to
    // the window in front before it.
    static bool keepActive(QWidget* window);
    // A key on the focused widget.
    static void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // Typed into the field, then Enter.
    static void enter(QWidget* field, const QString& text);
    // Rows of the sale grid holding a line, and the lines of the sale state.
    int lines() const;
    int saleLines() const;
    QStringList messages() const;
    qint64 count(const QString& sql) { return number(path, sql); }
    // A connection of the test's own to the database the till opened.
    void execSql(const QString& path, const QString& sql);
    // The first column of the first row of a query on that database; -1 when none or NULL.
    qint64 number(const QString& path, const QString& sql);

    QTemporaryDir dir;
    ui::ScriptedDialogService* dialogs = nullptr;
    fiscal::VirtualPrinters* printers = nullptr;
    RecordingDisplay* display = nullptr;
    int loginsShown = 0;
    QString path;                 // the database the till opens
    pos::TForm1* form = nullptr;  // set by startTill
};
