/*
 * Asks for confirmation and then deletes all sales. The dialog does the work itself and reports it
 * through its result, so a caller that gets Accepted knows the deletion is already committed.
 */
#include "TFconfirm.h"

#include "ErrorDictionary.h"
#include "SaleCorrections.h"
#include "Tdm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

TFconfirm::TFconfirm(Tdm& dm, QWidget* parent)
    : QDialog(parent)
    , dm_(dm)
{
    setObjectName(QStringLiteral("Fconfirm"));
    setWindowTitle(QStringLiteral("Confirme"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("ATENCION:\n\nSe eliminarán todos los registros, de ventas.\nEsta Ud. completamente seguro?"), this);
    layout->addWidget(Label1);
    auto* row = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Cancelar"), this);
    // Cancel is the default button, so pressing Enter on the freshly opened dialog deletes
    // nothing.
    BitBtn2->setDefault(true);
    row->addStretch();
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn2);
    layout->addLayout(row);
    connect(BitBtn1, &QPushButton::clicked, this, &TFconfirm::deleteAll);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFconfirm::deleteAll()
{
    const bool deleted = guarded(this, [this] {
        // The transaction must be running before deleteAllSales sets its savepoint. The commit is
        // inside the guarded block too: a step that throws skips those after it, and the dialog
        // then ends as rejected.
        dm_.startIfInactive();
        SaleCorrections::deleteAllSales(dm_.session().transaction());
        dm_.commitAndReopen();
    });
    deleted ? accept() : reject();
}

} // namespace backoffice
