#pragma once
// The back office's application object: every error that escapes a window's handler reaches the
// application-wide handler (AppException) instead of ending the program.

#include <QApplication>

namespace backoffice {

class BackofficeApplication : public QApplication {
    Q_OBJECT
public:
    BackofficeApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace backoffice
