/*
 * Builds a keyboard window whose buttons type into whatever control of the application has the
 * focus. A click passes the key's caption to press, which either changes the keyboard itself or
 * hands a key code and text to send. The caption also forms the button's object name, and both key
 * and showCaps read it back from there, because the visible text changes with the caps state. The
 * whole scheme depends on neither the window nor its buttons taking the focus.
 */
#include "ui/TouchKeyboard.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

// These captions serve as button text, as part of the object name and as the values press
// compares, so changing one also changes the name that key() looks for.
const QString kSpace = QStringLiteral("Espacio");
const QString kBack = QStringLiteral("Borrar");
const QString kEnter = QStringLiteral("Enter");
const QString kCaps = QStringLiteral("Mayús");
const QString kHide = QStringLiteral("Ocultar");

const QStringList& rows()
{
    static const QStringList r = {QStringLiteral("1234567890"), QStringLiteral("QWERTYUIOP"),
        QStringLiteral("ASDFGHJKLÑ"), QStringLiteral("ZXCVBNM,.-")};
    return r;
}

} // namespace

TouchKeyboard::TouchKeyboard(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("Touch1"));
    setWindowTitle(QStringLiteral("Teclado"));
    // Showing the window must not activate it, or the edit being typed into would lose the focus
    // that send relies on.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    auto add = [this](const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QStringLiteral("key_") + caption);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(44, 44);
        // The caption is captured by value, since the parameter is gone by the time the button is
        // clicked.
        connect(b, &QPushButton::clicked, this, [this, caption] { press(caption); });
        keys_.push_back(b);
        return b;
    };
    for (int r = 0; r < rows().size(); ++r)
        for (int c = 0; c < rows()[r].size(); ++c)
            grid->addWidget(add(rows()[r].mid(c, 1)), r, c);
    outer->addLayout(grid);
    auto* bottom = new QHBoxLayout();
    bottom->addWidget(add(kCaps));
    capsState_ = new QLabel(this);
    capsState_->setObjectName(QStringLiteral("capsState"));
    bottom->addWidget(capsState_);
    bottom->addWidget(add(kSpace), 1);
    bottom->addWidget(add(kBack));
    bottom->addWidget(add(kEnter));
    bottom->addWidget(add(kHide));
    outer->addLayout(bottom);
    // This comes last because it writes to the caps label and goes through the finished list of
    // keys.
    showCaps();
}

void TouchKeyboard::showAt(const QPoint& at)
{
    move(at);
    show();
    raise();
}

QPushButton* TouchKeyboard::key(const QString& caption) const
{
    for (QPushButton* b : keys_)
        if (b->objectName() == QStringLiteral("key_") + caption)
            return b;
    return nullptr;
}

void TouchKeyboard::setCapsLock(bool on)
{
    caps_ = on;
    showCaps();
}

void TouchKeyboard::showCaps()
{
    capsState_->setText(caps_ ? QStringLiteral("MAYÚSCULAS") : QStringLiteral("minúsculas"));
    for (QPushButton* b : keys_) {
        // Skipping the four characters of "key_" gives the caption back: "key_Q" yields "Q", shown
        // as "q" with caps off, while a longer one such as "Espacio" keeps its text.
        const QString caption = b->objectName().mid(4);
        if (caption.size() == 1)
            b->setText(caps_ ? caption : caption.toLower());
    }
    // The caps key is drawn pressed while upper case is on.
    if (QPushButton* c = key(kCaps))
        c->setDown(caps_);
}

void TouchKeyboard::press(const QString& caption)
{
    if (caption == kHide)
        hide();
    else if (caption == kCaps)
        setCapsLock(!caps_);
    else if (caption == kSpace)
        send(Qt::Key_Space, QStringLiteral(" "));
    else if (caption == kBack)
        send(Qt::Key_Backspace, QString());
    else if (caption == kEnter)
        send(Qt::Key_Return, QStringLiteral("\r"));
    else {
        const QString text = caps_ ? caption : caption.toLower();
        const QChar c = caption.at(0);
        // For ASCII characters Qt's key code equals the upper-case character code, so Q is 81 in
        // either caps state. Ñ (209) lies outside that range and goes out as an unknown key, with
        // the letter carried by the text.
        const int key = c.unicode() < 128 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        send(key, text);
    }
}

void TouchKeyboard::send(int key, const QString& text)
{
    // With no focused control in this application the key press is dropped.
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return;
    // sendEvent delivers before it returns, so both events can live on the stack. The release
    // follows the press as with a real key.
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
}

} // namespace ui
