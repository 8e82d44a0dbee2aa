#pragma once
// The back office words database errors from "diccio.ini", section [Constraints]: the violated
// constraint's name is looked up there, else the server's codes and text are shown.

#include "db/Database.h"

#include <QHash>
#include <QString>

#include <exception>

class QWidget;

namespace backoffice {

class Diccionario {
public:
    // Reads every name=value line of [Constraints], replacing what was held; a missing file gives none.
    void CargarDiccionario(const QString& path);
    QString text(const QString& constraint) const; // names match without regard to case; empty if none
    int size() const { return int(texts_.size()); }

    static Diccionario& instance(); // filled once by the main window

private:
    QHash<QString, QString> texts_; // upper-case name -> text
};

// The first string argument of the error's status vector: the constraint or index name.
QString NombreRestriccion(const db::DbError& error);

// The text shown for a server error: the dictionary's entry, else the codes and the server's text.
QString serverErrorText(const db::DbError& error, const Diccionario& dictionary);

// Only server errors are handled (those that carry a Firebird error code); they are shown here.
bool TraducirErrorIB(QWidget* parent, const std::exception& error);

// The application-wide handler of errors no window handled: the dictionary first, else the standard box.
void AppException(QWidget* parent, const std::exception& error);
void AppException(QWidget* parent, std::exception_ptr error);

// Runs a window's action; whatever it throws goes to AppException. Returns false when it threw.
template <class F>
bool guarded(QWidget* parent, F&& action)
{
    try {
        action();
        return true;
    } catch (...) {
        AppException(parent, std::current_exception());
        return false;
    }
}

} // namespace backoffice
