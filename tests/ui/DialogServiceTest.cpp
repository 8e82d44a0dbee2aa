/*
 * Tests both kinds of dialog service and the switch between them. The scripted one answers from
 * queues that a test fills beforehand and records what it was asked, so code that shows dialogs
 * can run without a user. The widget one opens a real message box, which a timer has to press. The
 * shared instance is replaced through setInstance, and null brings the widget service back.
 */
#include "ui/DialogService.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

namespace {

using ui::MessageKind;
using ui::ScriptedDialogService;

TEST(ScriptedDialogTest, AnswersQueuedFirstThenTheDefaultButtonThenOkOrYes)
{
    ScriptedDialogService s;
    // One answer for five calls: the first call uses it up, and the other four fall back to the
    // default button, Ok, Yes and the lowest button in turn. Abort beats Retry because its flag
    // value in Qt is smaller, not because of the order written.
    s.answers = {QMessageBox::No};
    const struct {
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::StandardButton expected;
    } cases[] = {
        {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No}, // the queued answer
        {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel, QMessageBox::Cancel},
        {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton, QMessageBox::Ok},
        {QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, QMessageBox::Yes},
        {QMessageBox::Retry | QMessageBox::Abort, QMessageBox::NoButton, QMessageBox::Abort}, // the lowest button
    };
    for (const auto& c : cases)
        EXPECT_EQ(s.message(nullptr, MessageKind::Question, QStringLiteral("t"), QStringLiteral("q"), c.buttons, c.defaultButton),
            c.expected);
    ASSERT_EQ(s.shown.size(), 5u);
    EXPECT_EQ(s.shown[0].answer, QMessageBox::No);
    EXPECT_EQ(s.shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
}

TEST(ScriptedDialogTest, ShorthandsRecordKindAndTextAndConfirmFollowsTheAnswer)
{
    ScriptedDialogService s;
    s.error(nullptr, QStringLiteral("Error de conexión"));
    s.answers = {QMessageBox::No, QMessageBox::Yes};
    EXPECT_FALSE(s.confirm(nullptr, QStringLiteral("¿Borrar?")));
    EXPECT_TRUE(s.confirm(nullptr, QStringLiteral("¿Seguro?")));
    s.info(nullptr, QStringLiteral("Listo"), QStringLiteral("Aviso"));
    // One error, two confirms and one info make four records, so index 3 is the info call.
    ASSERT_EQ(s.shown.size(), 4u);
    EXPECT_EQ(s.shown[0].kind, MessageKind::Error);
    EXPECT_EQ(s.shown[0].text, QStringLiteral("Error de conexión"));
    EXPECT_EQ(s.shown[1].kind, MessageKind::Question);
    EXPECT_EQ(s.shown[3].title, QStringLiteral("Aviso"));
    EXPECT_EQ(s.lastText(), QStringLiteral("Listo"));
}

// With its queue empty a prompt returns false and a file request returns an empty name, as if the
// user had cancelled.
TEST(ScriptedDialogTest, PromptsFilesAndDialogsTakeTheirScriptOrCancel)
{
    ScriptedDialogService s;
    s.inputs = {{true, QStringLiteral("1234")}};
    s.fileNames = {QStringLiteral("/tmp/a.gdb")};
    QString value = QStringLiteral("previo");
    EXPECT_TRUE(s.inputText(nullptr, QStringLiteral("Clave"), QStringLiteral("Código:"), value, true));
    EXPECT_EQ(value, QStringLiteral("1234"));
    EXPECT_FALSE(s.inputText(nullptr, QStringLiteral("Clave"), QStringLiteral("Otra vez:"), value, true));
    EXPECT_EQ(value, QStringLiteral("1234")); // a cancelled prompt leaves the value alone
    EXPECT_EQ(s.openFileName(nullptr, QStringLiteral("Abrir"), QStringLiteral("/tmp"), QStringLiteral("*.gdb")),
        QStringLiteral("/tmp/a.gdb"));
    EXPECT_EQ(s.openFileName(nullptr, QStringLiteral("Abrir"), QStringLiteral("/tmp"), QString()), QString());
    // Input prompts are recorded by their label and file requests by their title, cancelled ones
    // included.
    EXPECT_EQ(s.prompts, (std::vector<QString>{QStringLiteral("Código:"), QStringLiteral("Otra vez:"),
                             QStringLiteral("Abrir"), QStringLiteral("Abrir")}));
    EXPECT_EQ(s.fileRequests[0].dir, QStringLiteral("/tmp"));

    QDialog dialog;
    EXPECT_EQ(s.execDialog(&dialog), QDialog::Rejected);
    // Without a handler a dialog is rejected; once one is set, its return value is the result.
    s.dialogHandler = [](QDialog* d) { return d == nullptr ? -1 : int(QDialog::Accepted); };
    EXPECT_EQ(s.execDialog(&dialog), QDialog::Accepted);
}

TEST(WidgetDialogTest, RealMessageBoxShowsTheTextAndReturnsTheButtonPressed)
{
    ui::WidgetDialogService real;
    QString seen;
    // message blocks until a button is pressed, so the click must be queued before the call. The
    // timer fires once the box runs its event loop.
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = box->text();
        // No is not the default button, so getting it back proves that the click decided the
        // result.
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(real.message(nullptr, MessageKind::Question, QStringLiteral("Solmarin"), QStringLiteral("¿Cerrar la caja?"),
                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes),
        QMessageBox::No);
    EXPECT_EQ(seen, QStringLiteral("¿Cerrar la caja?"));
}

TEST(DialogServiceTest, InstanceIsReplacedAndRestored)
{
    auto scripted = std::make_unique<ScriptedDialogService>();
    // Ownership moves to the service below, and this pointer is not used after the reset to null.
    ScriptedDialogService* raw = scripted.get();
    ui::DialogService::setInstance(std::move(scripted));
    ui::DialogService::instance().warning(nullptr, QStringLiteral("Cuidado"));
    EXPECT_EQ(raw->lastText(), QStringLiteral("Cuidado"));
    ui::DialogService::setInstance(nullptr);
    EXPECT_NE(dynamic_cast<ui::WidgetDialogService*>(&ui::DialogService::instance()), nullptr);
}

} // namespace
