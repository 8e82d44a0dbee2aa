#pragma once
// The till's program-wide windows, one instance each, reached through windows(). They are created in
// the order of startupWindows(); a window whose part of the till is not built yet stays null.

#include <QStringList>

namespace connection {
class TIBDatabaseEditForm;
}

namespace pos {

class TForm1;
class TFopciones;

struct Windows {
    TForm1* Form1 = nullptr;
    connection::TIBDatabaseEditForm* IBDatabaseEditForm = nullptr;
    TFopciones* Fopciones = nullptr;
};

Windows& windows();

// Start-up step 3: creates the windows that exist, in order, and wires them to each other; returns the
// class names in the order they were created.
QStringList createWindows();
// Start-up step 4 (for the options): hidden, which writes its kept values.
void hideOptionsAtStartup();
// Frees them all, last created first.
void destroyWindows();

} // namespace pos
