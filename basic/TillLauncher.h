#pragma once
// Starts the till Solmarin from its fixed path, mapped like every drive path: no arguments, no shell,
// no start folder, no wait.

#include <QString>

namespace basic {

class TillLauncher {
public:
    static QString windowsPath(); // "C:\Tarvenholm\Solmarin\Solmarin.exe"
    static QString mappedPath();
    // False when the program could not be started; `error` then names the path.
    static bool start(QString* error);
};

} // namespace basic
