#pragma once
// Every message box, confirmation and file chooser of the programs goes through this service, so that
// tests can script the answers and read what was shown.

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace ui {

enum class MessageKind { Information, Warning, Error, Question };

struct ShownMessage {
    MessageKind kind;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton answer;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual QMessageBox::StandardButton message(QWidget* parent, MessageKind kind, const QString& title,
        const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) = 0;
    // Returns an empty string when cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) = 0;
    // Text prompt; `masked` hides what is typed. Returns false when cancelled.
    virtual bool inputText(QWidget* parent, const QString& title, const QString& label, QString& value, bool masked) = 0;
    // Runs a modal window; tests may answer it without showing it.
    virtual int execDialog(class QDialog* dialog) = 0;

    // Shorthands.
    void info(QWidget* parent, const QString& text, const QString& title = QString());
    void warning(QWidget* parent, const QString& text, const QString& title = QString());
    void error(QWidget* parent, const QString& text, const QString& title = QString());
    bool confirm(QWidget* parent, const QString& text, const QString& title = QString()); // Yes/No

    static DialogService& instance();
    static void setInstance(std::unique_ptr<DialogService> service); // tests install the scripted one
};

// Real dialogs.
class WidgetDialogService : public DialogService { /* implemented in DialogService.cpp */
public:
    QMessageBox::StandardButton message(QWidget*, MessageKind, const QString&, const QString&,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override;
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override;
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override;
    bool inputText(QWidget*, const QString&, const QString&, QString&, bool) override;
    int execDialog(QDialog* dialog) override;
};

// Scripted answers for tests: each call takes the next queued answer (or a default) and is recorded.
class ScriptedDialogService : public DialogService {
public:
    std::deque<QMessageBox::StandardButton> answers; // default when empty: the default button, else Ok/Yes
    std::deque<QString> fileNames;
    std::deque<std::pair<bool, QString>> inputs;
    std::function<int(QDialog*)> dialogHandler; // default: reject
    // Runs while a message box is "open", before it is answered, as a real box's event loop would run
    // keys, timers and other windows; not again for a box shown from inside it.
    std::function<void(const ShownMessage&)> whileOpen;
    std::vector<ShownMessage> shown;
    std::vector<QString> prompts; // captions of file choosers, labels of text prompts
    struct FileRequest {
        QString caption;
        QString dir;
        QString filter;
    };
    std::vector<FileRequest> fileRequests;

    QMessageBox::StandardButton message(QWidget*, MessageKind, const QString&, const QString&,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override;
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override;
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override;
    bool inputText(QWidget*, const QString&, const QString&, QString&, bool) override;
    int execDialog(QDialog* dialog) override;
    QString lastText() const { return shown.empty() ? QString() : shown.back().text; }

private:
    bool open_ = false;
};

} // namespace ui
