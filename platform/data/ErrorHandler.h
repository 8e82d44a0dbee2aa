#pragma once
// Where the widgets of this layer send the errors of what they do for the user outside a handler of
// the window's own (a row posted because the grid left it, a value typed into a cell, a picture
// pasted): the program's error handler. Until a program sets one, the error's text in a message box.

#include <exception>
#include <functional>

class QWidget;

namespace data {

using ErrorHandler = std::function<void(QWidget* parent, std::exception_ptr error)>;
void setErrorHandler(ErrorHandler handler); // empty: back to the message box

// Runs `action`; what it throws goes to the error handler. False when it threw.
bool runReported(QWidget* parent, const std::function<void()>& action);

} // namespace data
