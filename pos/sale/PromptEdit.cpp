/*
 * Builds the amount edit and moves the focus into it.
 */
#include "sale/PromptEdit.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>

namespace sale {

QDoubleSpinBox* newPromptEdit(QWidget* parent, const char* name, double maximum)
{
    auto* e = new QDoubleSpinBox(parent);
    e->setObjectName(QLatin1String(name));
    // Fixed locale, so the system language does not matter: 1234.5 shows as "1234.50".
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    e->setLocale(c);
    e->setDecimals(2);
    e->setRange(0, maximum);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setAlignment(Qt::AlignRight);
    return e;
}

void focusSelected(QDoubleSpinBox* edit)
{
    edit->setFocus(Qt::OtherFocusReason);
    // With everything selected, the first key typed replaces the old amount.
    edit->selectAll();
}

} // namespace sale
