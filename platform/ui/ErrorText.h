#pragma once
// The text a user is shown for an error: a database error's own (already decoded) message, else the
// exception's text, which our code always writes as UTF-8.

#include <QString>

#include <exception>

namespace ui {

QString errorText(const std::exception& error);
QString errorText(std::exception_ptr error); // "Error desconocido." for what is not a std::exception

} // namespace ui
