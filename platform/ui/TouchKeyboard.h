#pragma once
// An on-screen QWERTY keyboard for touch screens. It never takes the focus: each key it shows is sent to
// the control that has the focus, as a typed key. The caps key turns upper case on and off and the
// keyboard shows which; its own key hides it.

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;

namespace ui {

class TouchKeyboard : public QWidget {
    Q_OBJECT
public:
    explicit TouchKeyboard(QWidget* parent = nullptr);

    // Shown at that point of the screen.
    void showAt(const QPoint& at);
    bool capsLock() const { return caps_; }
    void setCapsLock(bool on);

    // The key under that caption ("A", "1", "Espacio", "Borrar", "Enter", "Mayús", "Ocultar").
    QPushButton* key(const QString& caption) const;

private:
    void press(const QString& caption);
    void send(int key, const QString& text);
    void showCaps();

    std::vector<QPushButton*> keys_;
    QLabel* capsState_ = nullptr;
    bool caps_ = true; // a till types its texts in upper case
};

} // namespace ui
