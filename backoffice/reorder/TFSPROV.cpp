/*
 * Lets the user pick a supplier from the shared IBprov dataset and passes the name on when the
 * window hides. Showing the window opens the dataset and puts the current row's name in the search
 * edit; each later row change goes through followRow. The dataset's current row is the selection
 * itself, so no separate choice is stored.
 */
#include "TFSPROV.h"

#include "ErrorDictionary.h"
#include "SupplierList.h"
#include "Tdm.h"
#include "data/DataGrid.h"
#include "data/FinderEdit.h"
#include "ui/UpperCaseValidator.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace backoffice {

TFSPROV::TFSPROV(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , dm_(dm)
{
    setObjectName(QStringLiteral("FSPROV"));
    setWindowTitle(QStringLiteral("SELECCIONAR PROVEEDOR"));
    auto* layout = new QVBoxLayout(this);
    const SupplierList list = addSupplierList(dm, this, layout, QStringLiteral("BUSCAR POR NOMBRE"));
    DBFinder1 = list.finder;
    DBFinder1->setObjectName(QStringLiteral("DBFinder1"));
    DBFinder1->setValidator(new ui::UpperCaseValidator(DBFinder1));
    DBGrid1 = list.grid;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    BitBtn1 = new QPushButton(QStringLiteral("&OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    // The search edit shows the current row's name, also when the row moves by the grid.
    connect(dm.IBprov, &data::Dataset::currentChanged, this, [this] { followRow(); });
    resize(380, 420);
}

// Typing "GAR" on row "GARCIA" leaves the text alone, so the user can go on typing. Moving to
// "LOPEZ" replaces it with the full name, selected so that the next key overwrites it.
void TFSPROV::followRow()
{
    if (!dm_.IBprov->active())
        return;
    const QString name = dm_.IBprov->isEmpty() ? QString() : dm_.IBprov->asString(QStringLiteral("NOMBRE"));
    // The row found by what is being typed keeps the typed text.
    const QString typed = DBFinder1->text();
    if (!typed.isEmpty() && name.startsWith(typed, Qt::CaseInsensitive))
        return;
    // Without the block, setText would signal a text change that could be taken for a new search.
    const QSignalBlocker block(DBFinder1);
    DBFinder1->setText(name);
    DBFinder1->selectAll();
}

void TFSPROV::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    guarded(this, [this] {
        dm_.startIfInactive();
        dm_.IBprov->open();
        // Cleared first, because leftover text that matches the row would make followRow keep it.
        DBFinder1->clear();
        followRow();
    });
    DBFinder1->setFocus();
}

// Runs for OK and for the window's own close button alike, so there is no way to cancel: the
// current row's name is sent each time, or an empty one if the dataset is closed or has no rows.
void TFSPROV::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    const bool any = dm_.IBprov->active() && !dm_.IBprov->isEmpty();
    if (chosen_)
        chosen_(any ? dm_.IBprov->asString(QStringLiteral("NOMBRE")) : QString());
}

} // namespace backoffice
