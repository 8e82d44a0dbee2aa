/*
 * Runs user actions behind a catch-all and passes what they throw to one program-wide handler, or
 * to a message box while that handler is empty.
 */
#include "data/ErrorHandler.h"

#include "ui/DialogService.h"
#include "ui/ErrorText.h"

namespace data {

namespace {
ErrorHandler& handler()
{
    // Built on first use, so a handler can be set even during static initialization.
    static ErrorHandler h;
    return h;
}
} // namespace

void setErrorHandler(ErrorHandler h)
{
    handler() = std::move(h);
}

bool runReported(QWidget* parent, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (...) {
        if (handler())
            handler()(parent, std::current_exception());
        else
            ui::DialogService::instance().error(parent, ui::errorText(std::current_exception()));
        return false;
    }
}

} // namespace data
