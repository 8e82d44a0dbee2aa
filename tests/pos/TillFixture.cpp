#include "TillFixture.h"
#include "TestSupport.h"

#include "SaleFlow.h"

#include "db/Database.h"
#include "printers/EpsonObject.h"
#include "schema/Schema.h"
#include "settings/WinPath.h"
#include "ui/Clock.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTest>

// Each override notes the call and then passes it on, so the window really changes and tests can
// check both the calls and the resulting size.
void RecordingDisplay::saveMode(QWidget* w)
{
    calls << QStringLiteral("save");
    WindowDisplayMode::saveMode(w);
}

bool RecordingDisplay::changeResolution(QWidget* w, QSize size)
{
    calls << QStringLiteral("resolution %1x%2").arg(size.width()).arg(size.height());
    return WindowDisplayMode::changeResolution(w, size);
}

void RecordingDisplay::restoreMode(QWidget* w)
{
    calls << QStringLiteral("restore");
    WindowDisplayMode::restoreMode(w);
}

void RecordingDisplay::setTaskbarVisible(bool visible)
{
    calls << (visible ? QStringLiteral("taskbar on") : QStringLiteral("taskbar off"));
    WindowDisplayMode::setTaskbarVisible(visible);
}

void TillFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    qputenv("TARVENHOLM_DRIVES", dir.filePath(QStringLiteral("drives")).toLocal8Bit());
    QDir().mkpath(dir.filePath(QStringLiteral("drives/c/Tarvenholm")));
    config()->names(); // the key exists and is empty for each test
    // The key has a fixed name shared by all tests, so values left by an earlier one would
    // otherwise steer this start-up.
    for (const QString& n : config()->names())
        config()->remove(n);
    config()->sync();

    auto d = std::make_unique<ui::ScriptedDialogService>();
    // The pointer is taken before the move, which leaves the unique_ptr empty. The same goes for
    // the printers and the display below.
    dialogs = d.get();
    ui::DialogService::setInstance(std::move(d));
    auto p = std::make_unique<fiscal::VirtualPrinters>(dir.filePath(QStringLiteral("Impresora")));
    printers = p.get();
    fiscal::PrinterProvider::setInstance(std::move(p));
    auto disp = std::make_unique<RecordingDisplay>();
    display = disp.get();
    ui::DisplayMode::setInstance(std::move(disp));
    // Tests compare against this moment, such as 09:30:15 as the login time, so changing it
    // changes their expected texts.
    ui::Clock::setInstance(std::make_unique<ui::FixedClock>(QDateTime(QDate(2026, 12, 21), QTime(9, 30, 15))));
}

// The windows go first, while the services they use are still installed. The dialogs and printers
// stay in place until the next SetUp() replaces them.
void TillFixture::TearDown()
{
    pos::destroyWindows();
    printers::ImpresoraEpson().release(); // the next test's Epson printer starts afresh
    ui::DisplayMode::setInstance(nullptr);
}

QString TillFixture::createDatabase(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    schema::CreateOptions o;
    o.database = path;
    o.password = QStringLiteral("masterkey");
    o.adminCode = QLatin1String(kAdminCode);
    // Detached at once, so the till and the helpers each open the file with a connection of their
    // own.
    schema::createDatabase(o)->detach();
    return path;
}

QString TillFixture::localFile() const
{
    return settings::mapWindowsPath(QStringLiteral("c:\\Tarvenholm\\Fac.gdb"));
}

std::shared_ptr<settings::SettingsStore> TillFixture::config() const
{
    return settings::SettingsStore::registryKey(QStringLiteral("\\Software\\Solmarin\\Config"));
}

void TillFixture::storeValue(const QString& name, const QString& value)
{
    auto c = config();
    c->setValue(name, value);
    c->sync();
}

void TillFixture::answerLogin(const QString& name, const QString& code, bool opening)
{
    // Stays installed for later dialogs too, and holds copies of the name and code, so the
    // caller's strings need not outlive this call. A dialog that is not the login is answered as
    // rejected.
    dialogs->dialogHandler = [this, name, code, opening](QDialog* d) {
        auto* login = qobject_cast<pos::TFentrar*>(d);
        if (!login)
            return int(QDialog::Rejected);
        ++loginsShown;
        // Typed, so that the fields' own rules apply.
        login->En->clear();
        QTest::keyClicks(login->En, name);
        login->Ecod->clear();
        QTest::keyClicks(login->Ecod, code);
        login->CHKAbre->setChecked(opening);
        login->BitBtn2->click();
        return login->result();
    };
}

// Call it before start(). Kind 4, for example, stores "4" twice, then "0", "True" and "False";
// kind 2 stores "2" twice, then "1", "False" and "True".
void TillFixture::useKind(int kind)
{
    const bool plain = kind == 2;
    storeValue(QStringLiteral("itemimpres"), QString::number(kind));
    storeValue(QStringLiteral("Imp_fiscal_x_defecto"), QString::number(kind));
    storeValue(QStringLiteral("ItemRimpre"), plain ? QStringLiteral("1") : QStringLiteral("0"));
    storeValue(QStringLiteral("Checked1"), plain ? QStringLiteral("False") : QStringLiteral("True"));
    storeValue(QStringLiteral("Checked"), plain ? QStringLiteral("True") : QStringLiteral("False"));
}

// Does not check that the till came up: with no database to open the form is returned already
// ended, so callers test ended() first.
pos::TForm1* TillFixture::start()
{
    pos::createWindows();
    pos::hideOptionsAtStartup();
    pos::TForm1* form = pos::windows().Form1;
    form->show();
    return form;
}

QString TillFixture::tillDatabase()
{
    const QString file = createDatabase(dir.filePath(QStringLiteral("till.fdb")));
    storeValue(QStringLiteral("Captionruta"), file);
    return file;
}

QString TillFixture::saleDatabase()
{
    const QString file = tillDatabase();
    execSql(file, QStringLiteral("INSERT INTO ARTICULOS (ID, CODFAB, ARTICULO, PRUN, PIVA) VALUES (1, '1001', 'YERBA', 10, 21)"));
    loginAsAdministrator();
    return file;
}

// The printer stays the caller's and must live as long as the till may print. A failed check
// returns only from this function, so a test that must stop there wraps the call in
// ASSERT_NO_FATAL_FAILURE.
void TillFixture::startTill(QPrinter* ticket)
{
    form = start();
    ASSERT_FALSE(form->ended()) << messages().join('\n').toStdString();
    if (ticket) {
        ticket->setOutputFormat(QPrinter::PdfFormat);
        ticket->setOutputFileName(dir.filePath(QStringLiteral("ticket.pdf")));
        form->saleFlow().setTicketPrinter(ticket);
    }
    focusSaleScreen();
}

void TillFixture::focusSaleScreen()
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->Ecod->setFocus();
    QApplication::processEvents();
}

// Up to five attempts. The 50 ms pause lets events that take the activation away arrive before the
// second look; failure is returned, so the caller decides whether it ends the test.
bool TillFixture::keepActive(QWidget* window)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!window->isActiveWindow()) {
            window->activateWindow();
            if (!QTest::qWaitForWindowActive(window))
                continue;
        }
        QTest::qWait(50);
        if (window->isActiveWindow())
            return true;
    }
    return false;
}

void TillFixture::press(int key, Qt::KeyboardModifiers mods)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), mods);
}

void TillFixture::enter(QWidget* field, const QString& text)
{
    field->setFocus();
    // Lets the handlers of the focus change run before the first key arrives.
    QApplication::processEvents();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// Counts what the grid shows, while saleLines() counts what the sale state holds; comparing the
// two reveals a grid out of step with the sale.
int TillFixture::lines() const
{
    int n = 0;
    for (int r = 0; r < form->Grid1->model()->rowCount(); ++r)
        n += form->FilaConDescripcion(r) ? 1 : 0;
    return n;
}

int TillFixture::saleLines() const
{
    int n = 0;
    for (const auto& l : form->saleState().Grid1)
        n += l.isLine() ? 1 : 0;
    return n;
}

QStringList TillFixture::messages() const
{
    return testsupport::messages(*dialogs);
}

void TillFixture::execSql(const QString& path, const QString& sql)
{
    db::ConnectParams p;
    p.database = path;
    p.password = QStringLiteral("masterkey");
    auto c = db::Connection::attach(p);
    c->executeImmediate(sql);
    c->detach();
}

qint64 TillFixture::number(const QString& path, const QString& sql)
{
    db::ConnectParams p;
    p.database = path;
    p.password = QStringLiteral("masterkey");
    auto c = db::Connection::attach(p);
    // Stays -1 for no row or NULL, so it cannot be mistaken for a COUNT(*) of 0.
    qint64 n = -1;
    {
        // The inner block ends the query and then the transaction before the connection they use
        // is detached.
        db::Transaction t(*c, db::LockWait::Wait);
        db::Query q(t, sql);
        q.exec();
        if (q.next() && !q.isNull(0))
            n = q.value(0).toLongLong();
    }
    c->detach();
    return n;
}
