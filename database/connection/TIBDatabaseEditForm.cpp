/*
 * Lets the user edit, test and save the connection settings, and applies them to the program's own
 * connection. The constructor builds the controls, then PropsSaver loads the stored values into
 * them; text signals carry user and password on into the parameter memo. The memo shows a mask in
 * place of the password, whose real value stays in password_, and connectionParams() joins the two
 * for connecting. Testing attaches a temporary connection and then reconnects the host, while
 * saving switches the host to the chosen database. Testing, saving and cancelling can each
 * disconnect the host, which commits its open transaction.
 */
#include "connection/TIBDatabaseEditForm.h"

#include "connection/ConnectionSettings.h"
#include "connection/ConnectionString.h"
#include "connection/ProtectedPassword.h"
#include "settings/PropsSaver.h"
#include "settings/WinPath.h"
#include "ui/DialogService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace connection {

namespace {

const QString kConnected = QStringLiteral("Se ha conectado a la base de datos");
const QLatin1String kPasswordParam("password");

// Stands between the password edit and the settings: the stored value is always the protected form;
// a plain value from an earlier version is read as it is and goes back protected.
class ProtectedPasswordValue : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString stored READ stored WRITE setStored)
public:
    ProtectedPasswordValue(QLineEdit* edit, QWidget* window) : QObject(window), edit_(edit), window_(window) {}

    // Tried in order: the loaded text, a fresh encryption, the loaded text again. Comparing with
    // loadedPlain_ matters because a fresh encryption of the same password would differ each time,
    // and because an unreadable value shows as an empty edit that must not replace it.
    QString stored() const
    {
        // Unchanged and already protected: written back as it was (also when this key cannot open it).
        if (loaded_ && isProtected(*loaded_) && edit_->text() == loadedPlain_)
            return *loaded_;
        if (const std::optional<QString> protectedText = protectPassword(edit_->text()))
            return *protectedText;
        // No usable key: keep whatever was stored rather than write the password in clear.
        return loaded_ && isProtected(*loaded_) ? *loaded_ : QString();
    }

    void setStored(const QString& value)
    {
        // Both remembered values are set before setText(), whose textChanged signal runs other
        // code, among it the lambda that passes the password to the memo.
        loaded_ = value;
        const std::optional<QString> plain = revealPassword(value);
        loadedPlain_ = plain.value_or(QString());
        edit_->setText(loadedPlain_);
        if (!plain)
            ui::DialogService::instance().warning(window_,
                QStringLiteral("La contraseña guardada de la base de datos no se puede leer con la clave de este usuario (%1). "
                               "Se conserva guardada sin cambios.")
                    .arg(passwordKeyPath()));
    }

private:
    QLineEdit* edit_;
    QWidget* window_;
    std::optional<QString> loaded_;
    QString loadedPlain_;
};

} // namespace

TIBDatabaseEditForm::TIBDatabaseEditForm(HostDatabase& host, DialogHost kind, QWidget* parent,
    std::shared_ptr<settings::SettingsStore> store)
    : QDialog(parent), host_(host)
{
    setObjectName(QStringLiteral("IBDatabaseEditForm"));
    setWindowTitle(QStringLiteral("Configurar base de datos"));
    createControls(kind);

    reportError_ = [](QWidget* p, const db::DbError& e) { ui::DialogService::instance().error(p, e.message()); };

    // The settings bind to this object's "stored" property, not to the edit's text, so the
    // password is encrypted on the way out and decrypted on the way in.
    auto* password = new ProtectedPasswordValue(Password, this);
    saver_ = new settings::PropsSaver(this, store ? std::move(store) : configStore(),
        {
            {DatabaseName, "text", QString::fromLatin1(value::databaseName)},
            {LocalRbtn, "checked", QString::fromLatin1(value::localConnection)},
            {RemoteRbtn, "checked", QString::fromLatin1(value::remoteConnection)},
            {ServerName, "text", QString::fromLatin1(value::server)},
            {Protocol, "currentIndex", QString::fromLatin1(value::protocol)},
            {UserName, "text", QString::fromLatin1(value::user)},
            {password, "stored", QString::fromLatin1(value::password)},
            {LoginPrompt, "checked", QString::fromLatin1(value::loginPrompt)},
            {Label10, "text", QString::fromLatin1(value::startupPath)},
        });
    saver_->load();
    // Called by hand because toggled fires only on a change: LocalRbtn starts checked, so loading
    // a local choice sends no signal.
    updateConnectionKind();
}

void TIBDatabaseEditForm::createControls(DialogHost kind)
{
    // Returns the widget it names, with its own type, so creation and assignment fit in one
    // expression. The object names differ from the members in places, such as Label2 for
    // LabelServerName and OKBtn for SaveButton.
    auto named = [](auto* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    LabelDatabaseName = named(new QLabel(QStringLiteral("Base de &Datos:"), this), "Label1");
    DatabaseName = named(new QLineEdit(defaultDatabaseName(), this), "DatabaseName");
    LabelDatabaseName->setBuddy(DatabaseName);
    Browse = named(new QPushButton(QStringLiteral("&Buscar..."), this), "Browse");
    Browse->setVisible(kind == DialogHost::BackOffice);
    // Push buttons in a QDialog are auto-default, so Enter in a field could press one; this turns
    // that off, as the loop below does for the other three.
    Browse->setAutoDefault(false);

    LocalRbtn = named(new QRadioButton(QStringLiteral("&Local"), this), "LocalRbtn");
    RemoteRbtn = named(new QRadioButton(QStringLiteral("&Remota"), this), "RemoteRbtn");
    LocalRbtn->setChecked(true);

    LabelServerName = named(new QLabel(QStringLiteral("&Servidor:"), this), "Label2");
    ServerName = named(new QLineEdit(this), "ServerName");
    LabelServerName->setBuddy(ServerName);
    LabelProtocol = named(new QLabel(QStringLiteral("&Protocolo:"), this), "Label3");
    Protocol = named(new QComboBox(this), "Protocol");
    Protocol->addItems({QStringLiteral("TCP"), QStringLiteral("NamedPipe"), QStringLiteral("SPX")});
    // -1 means no protocol chosen; a remote connection then gives no connection string until the
    // user picks one.
    Protocol->setCurrentIndex(-1);
    LabelProtocol->setBuddy(Protocol);

    LabelUserName = named(new QLabel(QStringLiteral("&Usuario:"), this), "Label4");
    UserName = named(new QLineEdit(defaultUser(), this), "UserName");
    UserName->setReadOnly(true);
    LabelUserName->setBuddy(UserName);
    LabelPassword = named(new QLabel(QStringLiteral("Pass&word:"), this), "Label5");
    Password = named(new QLineEdit(defaultPassword(), this), "Password");
    Password->setReadOnly(true);
    Password->setEchoMode(QLineEdit::Password);
    LabelPassword->setBuddy(Password);
    LoginPrompt = named(new QCheckBox(QStringLiteral("Preguntar Lo&gin"), this), "LoginPrompt");
    // Hidden, yet its state is loaded from the settings and read for the connections this dialog
    // makes.
    LoginPrompt->setVisible(false);

    LabelConnected = named(new QLabel(QStringLiteral("Actualmente está conectado en:"), this), "Label9");
    Label10 = named(new QLabel(defaultStartupPath(), this), "Label10");
    Label10->setTextFormat(Qt::PlainText); // a path is never markup
    Label10->setTextInteractionFlags(Qt::TextSelectableByMouse);

    LabelParams = named(new QLabel(QStringLiteral("P&arametros:"), this), "Label6");
    DatabaseParams = named(new QPlainTextEdit(this), "DatabaseParams");
    // The memo is filled by hand here because the signals that keep it in step are connected
    // further down. The password goes through SetDatabaseParam() so that a non-blank one is
    // masked.
    DatabaseParams->setPlainText(QStringLiteral("user_name=%1").arg(defaultUser()));
    SetDatabaseParam(QStringLiteral("password"), defaultPassword());
    DatabaseParams->setTabChangesFocus(true);
    LabelParams->setBuddy(DatabaseParams);

    TestButton = named(new QPushButton(QStringLiteral("&Probar conexión"), this), "Test");
    SaveButton = named(new QPushButton(QStringLiteral("Grabar y salir"), this), "OKBtn");
    CancelButton = named(new QPushButton(QStringLiteral("Cancelar"), this), "CancelBtn");
    for (QPushButton* b : {TestButton, SaveButton, CancelButton})
        b->setAutoDefault(false);

    auto* database = new QGroupBox(QStringLiteral("Base de datos"), this);
    auto* dbGrid = new QGridLayout(database);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(LocalRbtn);
    kindRow->addWidget(RemoteRbtn);
    kindRow->addStretch();
    dbGrid->addLayout(kindRow, 0, 0, 1, 3);
    dbGrid->addWidget(LabelServerName, 1, 0);
    dbGrid->addWidget(ServerName, 1, 1, 1, 2);
    dbGrid->addWidget(LabelProtocol, 2, 0);
    dbGrid->addWidget(Protocol, 2, 1, 1, 2);
    dbGrid->addWidget(LabelDatabaseName, 3, 0);
    dbGrid->addWidget(DatabaseName, 3, 1);
    dbGrid->addWidget(Browse, 3, 2);

    auto* login = new QGroupBox(QStringLiteral("Conexión"), this);
    auto* loginGrid = new QGridLayout(login);
    loginGrid->addWidget(LabelUserName, 0, 0);
    loginGrid->addWidget(UserName, 0, 1);
    loginGrid->addWidget(LabelPassword, 1, 0);
    loginGrid->addWidget(Password, 1, 1);
    loginGrid->addWidget(LoginPrompt, 2, 1);
    loginGrid->addWidget(LabelParams, 3, 0, Qt::AlignTop);
    loginGrid->addWidget(DatabaseParams, 3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(TestButton);
    buttons->addStretch();
    buttons->addWidget(SaveButton);
    buttons->addWidget(CancelButton);

    auto* root = new QVBoxLayout(this);
    root->addWidget(database);
    root->addWidget(login);
    root->addWidget(LabelConnected);
    root->addWidget(Label10);
    root->addLayout(buttons);

    // The memo follows the user and password edits, also when the settings load them.
    auto syncUser = [this] { SetDatabaseParam(QStringLiteral("user_name"), UserName->text()); };
    auto syncPassword = [this] { SetDatabaseParam(QStringLiteral("password"), Password->text()); };
    connect(UserName, &QLineEdit::textChanged, this, syncUser);
    connect(UserName, &QLineEdit::editingFinished, this, syncUser);
    connect(Password, &QLineEdit::textChanged, this, syncPassword);
    connect(Password, &QLineEdit::editingFinished, this, syncPassword);
    connect(LocalRbtn, &QRadioButton::toggled, this, &TIBDatabaseEditForm::updateConnectionKind);
    connect(RemoteRbtn, &QRadioButton::toggled, this, &TIBDatabaseEditForm::updateConnectionKind);
    connect(Browse, &QPushButton::clicked, this, &TIBDatabaseEditForm::browse);
    connect(TestButton, &QPushButton::clicked, this, [this] { testConnection(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { saveAndLeave(); });
    connect(CancelButton, &QPushButton::clicked, this, &TIBDatabaseEditForm::cancel);
}

void TIBDatabaseEditForm::updateConnectionKind()
{
    // Server and protocol apply to a remote database alone, browsing to a local one. DatabaseName
    // stays enabled for both.
    const bool local = LocalRbtn->isChecked();
    Browse->setEnabled(local);
    for (QWidget* w : {static_cast<QWidget*>(LabelServerName), static_cast<QWidget*>(ServerName),
             static_cast<QWidget*>(LabelProtocol), static_cast<QWidget*>(Protocol)})
        w->setEnabled(!local);
}

QStringList TIBDatabaseEditForm::databaseParams() const
{
    QStringList lines;
    for (const QString& line : DatabaseParams->toPlainText().split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line;
    return lines;
}

QStringList TIBDatabaseEditForm::connectionParams() const
{
    QStringList lines = databaseParams();
    if (!password_)
        return lines;
    for (QString& line : lines) {
        const int eq = line.indexOf(QLatin1Char('='));
        // With password_ "abc", the line "password=********" has eq = 8; left(9) keeps "password="
        // and the result is "password=abc". A line without "=" or with another value passes
        // through as typed.
        if (eq >= 0 && databaseParamName(line) == kPasswordParam && line.mid(eq + 1).trimmed() == QLatin1String(kPasswordMask))
            line = line.left(eq + 1) + *password_;
    }
    return lines;
}

void TIBDatabaseEditForm::setParamLines(const QStringList& lines)
{
    DatabaseParams->setPlainText(lines.join(QLatin1Char('\n'))); // also drops the undo history
}

void TIBDatabaseEditForm::SetDatabaseParam(const QString& name, const QString& value)
{
    // Despite the near-identical name, setDatabaseParam() is the free function that edits the
    // list; this method also keeps password_ in step with the masked line. The password is
    // recognised by the given name or by the name on the line that was found.
    QStringList lines = databaseParams();
    const int i = findDatabaseParam(lines, name);
    const bool password = name == kPasswordParam || (i >= 0 && databaseParamName(lines[i]) == kPasswordParam);
    if (password && !value.trimmed().isEmpty()) {
        // Shown masked, kept here for the connection.
        password_ = value;
        setDatabaseParam(lines, name, QString::fromLatin1(kPasswordMask));
    } else {
        // A blank password is written as it is and the kept one forgotten, or connectionParams()
        // would put the old password in place of a mask typed later.
        if (password)
            password_.reset();
        setDatabaseParam(lines, name, value);
    }
    setParamLines(lines);
}

void TIBDatabaseEditForm::RemoveDatabaseParam(const QString& name)
{
    QStringList lines = databaseParams();
    const int i = findDatabaseParam(lines, name);
    // The kept password goes with its line. This is checked before the removal, while lines[i]
    // still names the parameter.
    if (i >= 0 && databaseParamName(lines[i]) == kPasswordParam)
        password_.reset();
    removeDatabaseParam(lines, name);
    setParamLines(lines);
}

std::optional<QString> TIBDatabaseEditForm::connectionString() const
{
    return buildConnectionString(LocalRbtn->isChecked(), DatabaseName->text(), ServerName->text(), Protocol->currentIndex());
}

QString TIBDatabaseEditForm::startupPath() const
{
    return Label10->text();
}

void TIBDatabaseEditForm::report(const db::DbError& error)
{
    reportError_(this, error);
}

bool TIBDatabaseEditForm::testConnection()
{
    TestButton->setEnabled(false);
    const std::optional<QString> target = connectionString();
    if (!target) {
        ui::DialogService::instance().warning(this, QStringLiteral("Elija el protocolo de la conexión remota."));
        TestButton->setEnabled(true);
        return false;
    }
    // Set before the attach, so startupPath() returns this string even when the test fails.
    Label10->setText(*target);

    // Errors are held back until the host has been reconnected and the button enabled, then shown,
    // the test's own first.
    std::optional<db::DbError> failure;
    try {
        // With the login prompt on, this asks for user and password, and cancelling throws, which
        // counts as a failed test. The host's reconnect below asks again.
        std::unique_ptr<db::Connection> temporary = attachWith(*target, connectionParams(), LoginPrompt->isChecked());
        ui::DialogService::instance().info(this, kConnected);
        temporary->detach();
    } catch (const db::DbError& e) {
        failure = e;
    }

    // The host goes back to its own database with the parameters as they now stand.
    std::optional<db::DbError> hostFailure;
    // A host without a database name is left alone. Otherwise it gets a new connection and
    // transaction object, so references taken earlier are void, and the transaction is not started
    // again here.
    if (!host_.databaseName().isEmpty()) {
        try {
            host_.disconnect();
            host_.setParams(connectionParams());
            host_.setLoginPrompt(LoginPrompt->isChecked());
            host_.connect();
        } catch (const db::DbError& e) {
            hostFailure = e;
        }
    }
    TestButton->setEnabled(true);
    if (failure)
        report(*failure);
    if (hostFailure)
        report(*hostFailure);
    return !failure;
}

bool TIBDatabaseEditForm::saveAndLeave()
{
    // With no database name the dialog closes as if cancelled, without touching the host; true
    // means closed, not saved.
    if (DatabaseName->text().trimmed().isEmpty()) {
        reject();
        return true;
    }
    try {
        host_.disconnect();
        // For a remote choice without protocol there is no string, and the host reconnects to the
        // name it had.
        if (const std::optional<QString> target = connectionString())
            host_.setDatabaseName(*target);
        host_.setParams(connectionParams());
        host_.setLoginPrompt(LoginPrompt->isChecked());
        host_.connect();
    } catch (const db::DbError& e) {
        report(e);
        // The dialog stays open for another try, but the host's earlier connection is already
        // closed.
        return false;
    }
    ui::DialogService::instance().info(this, kConnected);
    try {
        // The connection already works at this point, so a transaction that fails to start is
        // reported and the dialog still closes as accepted.
        host_.startTransaction();
    } catch (const db::DbError& e) {
        report(e);
    }
    accept();
    return true;
}

void TIBDatabaseEditForm::cancel()
{
    try {
        // Cancelling also ends the host's connection, and disconnect() commits rather than rolls
        // back. An error is reported and the dialog closes all the same.
        host_.disconnect();
    } catch (const db::DbError& e) {
        report(e);
    }
    reject();
}

void TIBDatabaseEditForm::browse()
{
    const QString current = settings::mapWindowsPath(DatabaseName->text());
    const QString chosen = ui::DialogService::instance().openFileName(this, QString(), QFileInfo(current).absolutePath(),
        QStringLiteral("Database Files (*.gdb)|*.gdb|All files (*.*)|*.*"));
    // An empty result keeps the current name. Label10 is not touched, so a chosen file reaches
    // startupPath() only through a test.
    if (!chosen.isEmpty())
        DatabaseName->setText(chosen);
}

} // namespace connection

#include "TIBDatabaseEditForm.moc"
