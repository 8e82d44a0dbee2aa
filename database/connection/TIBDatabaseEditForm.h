#pragma once
// "Configurar base de datos": chooses the database a program opens and keeps the choice under the
// connection settings key. Works on the host's connection, which it never owns.

#include "connection/HostDatabase.h"
#include "settings/SettingsStore.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace settings {
class PropsSaver;
}

namespace connection {

// What the parameter memo shows on its password line: the real password is kept by the dialog.
inline constexpr char kPasswordMask[] = "********";

enum class DialogHost { PointOfSale, BackOffice }; // the back office shows "&Buscar..."

class TIBDatabaseEditForm : public QDialog {
    Q_OBJECT
public:
    TIBDatabaseEditForm(HostDatabase& host, DialogHost kind, QWidget* parent = nullptr,
        std::shared_ptr<settings::SettingsStore> store = nullptr); // null store: the connection settings key

    void SetDatabaseParam(const QString& name, const QString& value);
    void RemoveDatabaseParam(const QString& name);
    QStringList databaseParams() const; // the memo's non-empty lines, as shown
    // The lines to connect with: a password line showing the mask carries the kept password; one
    // typed with another value is used as typed.
    QStringList connectionParams() const;

    // The string the controls give; nothing for a remote choice without protocol.
    std::optional<QString> connectionString() const;
    QString startupPath() const; // Label10: the string last tested, opened at start-up

    // How connection errors reach the user (the back office words them from its dictionary).
    using ErrorReporter = std::function<void(QWidget* parent, const db::DbError& error)>;
    void setErrorReporter(ErrorReporter reporter) { reportError_ = std::move(reporter); }

    // The three buttons.
    bool testConnection();  // "&Probar conexión": true when the test connected
    bool saveAndLeave();    // "Grabar y salir": true when the dialog closed
    void cancel();          // "Cancelar"
    void browse();          // "&Buscar..."

    HostDatabase& host() { return host_; }

    // Controls, under the names the hosts and the settings use.
    QLabel* LabelDatabaseName;
    QLineEdit* DatabaseName;
    QPushButton* Browse;
    QRadioButton* LocalRbtn;
    QRadioButton* RemoteRbtn;
    QLabel* LabelServerName;
    QLineEdit* ServerName;
    QLabel* LabelProtocol;
    QComboBox* Protocol;
    QLabel* LabelUserName;
    QLineEdit* UserName;
    QLabel* LabelPassword;
    QLineEdit* Password;
    QCheckBox* LoginPrompt;
    QLabel* LabelConnected;
    QLabel* Label10;
    QLabel* LabelParams;
    QPlainTextEdit* DatabaseParams;
    QPushButton* TestButton;
    QPushButton* SaveButton;
    QPushButton* CancelButton;

private:
    void createControls(DialogHost kind);
    void updateConnectionKind();
    void report(const db::DbError& error);
    void setParamLines(const QStringList& lines);

    HostDatabase& host_;
    settings::PropsSaver* saver_ = nullptr;
    ErrorReporter reportError_;
    std::optional<QString> password_; // what the masked password line stands for
};

} // namespace connection
