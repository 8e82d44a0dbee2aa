#pragma once
// Tessaly's application object: an error that escapes a window's handler reaches one handler, which
// shows it in a Spanish box with the server's reason, and the program goes on.

#include <QApplication>

#include <exception>

namespace basic {

class TessalyApplication : public QApplication {
    Q_OBJECT
public:
    TessalyApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The one handler of errors no window handled.
void reportError(QWidget* parent, std::exception_ptr error);

} // namespace basic
