/*
 * Routes message boxes, file choosers, text prompts and modal windows through one replaceable
 * service. The shorthands info, warning, error and confirm all end in the virtual message call, so
 * whichever service is installed sees them too. The widget service opens real Qt dialogs, filling
 * in empty titles and converting filters on the way. The scripted service shows nothing itself: it
 * takes answers from the front of its queues, falls back to a default when a queue is empty, and
 * records what it was asked. Answers must therefore be queued before the code under test asks for
 * them.
 */
#include "ui/DialogService.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>

namespace ui {

namespace {

// The service is created on first use and is a real one by default; setInstance writes through the
// returned reference to swap it.
std::unique_ptr<DialogService>& current()
{
    static std::unique_ptr<DialogService> service = std::make_unique<WidgetDialogService>();
    return service;
}

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QString titleOr(const QString& title)
{
    // Applied by the real dialogs alone; the scripted service records the title as passed, so an
    // untitled message is recorded with an empty title.
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}

// Dialog filters come as "Text (*.x)|*.x|Text2|*.*" from the forms; Qt wants "Text (*.x);;...".
QString qtFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        out << (parts[i].contains(QLatin1Char('(')) ? parts[i] : parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace

DialogService& DialogService::instance()
{
    return *current();
}

void DialogService::setInstance(std::unique_ptr<DialogService> service)
{
    // A null service brings the real dialogs back, so instance() has an object to return. The old
    // service is destroyed here, and references to it end with it.
    current() = service ? std::move(service) : std::make_unique<WidgetDialogService>();
}

void DialogService::info(QWidget* parent, const QString& text, const QString& title)
{
    message(parent, MessageKind::Information, title, text, QMessageBox::Ok);
}

void DialogService::warning(QWidget* parent, const QString& text, const QString& title)
{
    message(parent, MessageKind::Warning, title, text, QMessageBox::Ok);
}

void DialogService::error(QWidget* parent, const QString& text, const QString& title)
{
    message(parent, MessageKind::Error, title, text, QMessageBox::Ok);
}

bool DialogService::confirm(QWidget* parent, const QString& text, const QString& title)
{
    // Yes is the default button, so a scripted service with no queued answer confirms. Any result
    // other than Yes counts as a refusal.
    return message(parent, MessageKind::Question, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes;
}

// --- real dialogs

QMessageBox::StandardButton WidgetDialogService::message(QWidget* parent, MessageKind kind, const QString& title,
    const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(iconOf(kind), titleOr(title), text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    const int result = box.exec();
    // With standard buttons alone in the box, exec() returns the value of the button chosen, which
    // makes the cast valid.
    return static_cast<QMessageBox::StandardButton>(result);
}

QString WidgetDialogService::openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, qtFilter(filter));
}

QString WidgetDialogService::saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, qtFilter(filter));
}

bool WidgetDialogService::inputText(QWidget* parent, const QString& title, const QString& label, QString& value, bool masked)
{
    bool ok = false;
    const QString typed = QInputDialog::getText(parent, titleOr(title), label,
        masked ? QLineEdit::Password : QLineEdit::Normal, value, &ok);
    // On cancel the caller's value keeps what it held before the prompt.
    if (ok)
        value = typed;
    return ok;
}

int WidgetDialogService::execDialog(QDialog* dialog)
{
    return dialog->exec();
}

// --- scripted answers

QMessageBox::StandardButton ScriptedDialogService::message(QWidget*, MessageKind kind, const QString& title,
    const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    QMessageBox::StandardButton answer;
    // A queued answer is taken as it is, without checking that the box offers that button. With an
    // empty queue the default button comes first, then Ok, then Yes, then the loop below.
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    } else if (defaultButton != QMessageBox::NoButton) {
        answer = defaultButton;
    } else if (buttons.testFlag(QMessageBox::Ok)) {
        answer = QMessageBox::Ok;
    } else if (buttons.testFlag(QMessageBox::Yes)) {
        answer = QMessageBox::Yes;
    } else {
        answer = QMessageBox::Ok; // no buttons given: the box shows Ok
        // Each standard button is one bit, so shifting left visits them from the lowest value up.
        // For Save and Cancel without a default, Save (0x800) is met before Cancel (0x400000) and
        // becomes the answer.
        for (uint b = QMessageBox::FirstButton; b <= QMessageBox::LastButton; b <<= 1)
            if (buttons.testFlag(static_cast<QMessageBox::StandardButton>(b))) {
                answer = static_cast<QMessageBox::StandardButton>(b);
                break;
            }
    }
    // The answer is already chosen and recorded before whileOpen runs, so an answer queued from
    // inside it serves a later box, and a box opened inside it is listed after this one.
    shown.push_back(ShownMessage{kind, title, text, buttons, answer});
    if (whileOpen && !open_) {
        // This must be a copy: a box shown from inside whileOpen appends to the vector, which may
        // move its elements and leave a reference dangling.
        const ShownMessage box = shown.back();
        open_ = true;
        whileOpen(box);
        open_ = false;
    }
    return answer;
}

QString ScriptedDialogService::openFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter)
{
    prompts.push_back(caption);
    fileRequests.push_back(FileRequest{caption, dir, filter});
    // The request is recorded even when no name is queued, and the empty string then reads as a
    // cancelled chooser.
    if (fileNames.empty())
        return QString();
    QString name = fileNames.front();
    fileNames.pop_front();
    return name;
}

QString ScriptedDialogService::saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    // Save and open requests share one queue of names and one record, so tests queue names in the
    // order the choosers appear.
    return openFileName(parent, caption, dir, filter);
}

bool ScriptedDialogService::inputText(QWidget*, const QString&, const QString& label, QString& value, bool)
{
    prompts.push_back(label);
    if (inputs.empty())
        return false;
    // The pair is copied out because pop_front destroys the queued element. A queued false stands
    // for a cancelled prompt and its text is ignored.
    const auto [ok, text] = inputs.front();
    inputs.pop_front();
    if (ok)
        value = text;
    return ok;
}

int ScriptedDialogService::execDialog(QDialog* dialog)
{
    return dialogHandler ? dialogHandler(dialog) : int(QDialog::Rejected);
}

} // namespace ui
