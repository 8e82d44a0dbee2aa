#pragma once
// A document window's save: the supplier box is off while it runs; a bad cell or any other failure is
// shown to the user, and nothing in the window is cleared. True when the document was stored.

#include <functional>

class QWidget;

namespace backoffice {

bool saveDocument(QWidget* window, QWidget* supplierBox, const std::function<void()>& save);

} // namespace backoffice
