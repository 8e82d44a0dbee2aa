#pragma once
// The back office's start-up: splash, title, the windows in their order (the connection dialog before
// the data module, which opens the database from its path), then the login.

#include "StartupWindows.h"
#include "connection/HostDatabase.h"
#include "settings/SettingsStore.h"

#include <memory>

namespace connection {
class TIBDatabaseEditForm;
}

namespace backoffice {

class TForm2;
class Tdm;
class TSplashForm;

class Startup {
public:
    // A null store uses the connection settings key; the windows are the program's table unless a
    // test gives its own.
    explicit Startup(std::shared_ptr<settings::SettingsStore> connectionStore = nullptr,
                     std::vector<StartupWindow> windowTable = startupWindows());
    ~Startup(); // frees the windows and closes the connection, which commits what is pending

    // Steps 1 to 4. False when no database could be opened (the program ends).
    bool createWindows();
    // Step 5: the login. True when the main window is shown; false ends the program.
    bool login();

    TForm2* mainWindow() const { return main_; }
    connection::TIBDatabaseEditForm* connectionDialog() const { return dialog_; }
    Tdm* dataModule() const { return dm_; }
    connection::HostDatabase& db() { return host_; }

private:
    std::shared_ptr<settings::SettingsStore> store_;
    std::vector<StartupWindow> windowTable_;
    connection::HostDatabase host_;
    TForm2* main_ = nullptr;
    connection::TIBDatabaseEditForm* dialog_ = nullptr;
    Tdm* dm_ = nullptr;
};

} // namespace backoffice
