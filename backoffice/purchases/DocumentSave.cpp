/*
 * Runs the caller's save with the supplier box disabled, and turns its standard exceptions into
 * messages and a false result.
 */
#include "DocumentSave.h"

#include "DocumentWriter.h"
#include "ErrorDictionary.h"
#include "ui/DialogService.h"

#include <QWidget>

namespace backoffice {

bool saveDocument(QWidget* window, QWidget* supplierBox, const std::function<void()>& save)
{
    supplierBox->setEnabled(false);
    bool stored = false;
    try {
        save();
        stored = true;
    } catch (const BadCellError& e) {
        // Caught ahead of std::exception, its base, to show the cell message directly.
        ui::DialogService::instance().error(window, e.message());
    } catch (const std::exception& e) {
        AppException(window, e);
    }
    supplierBox->setEnabled(true);
    return stored;
}

} // namespace backoffice
