/*
 * Finds an article by the start of its code and adds it, with a quantity, to the combo shown in
 * the TFCOMBO window. Each edit of the code moves the article query through the finder, after
 * which searched() copies the row into found_ or empties it. The label, the ID box and add() all
 * work from found_, never from the query's current row, so they agree with each other. TFCOMBO
 * supplies the combo's ID, does the storing through its components and lists them again.
 */
#include "TFbuscar.h"

#include "ErrorDictionary.h"
#include "TFCOMBO.h"
#include "Tdm.h"
#include "data/FinderEdit.h"
#include "data/QueryDataset.h"
#include "ui/DialogService.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

TFbuscar::TFbuscar(Tdm& dm, TFCOMBO& combos, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , dm_(dm)
    , combos_(combos)
{
    setObjectName(QStringLiteral("Fbuscar"));
    setWindowTitle(QStringLiteral("Buscar Artículo"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    EdBuscar = new data::FinderEdit(this);
    EdBuscar->setObjectName(QStringLiteral("EdBuscar"));
    EdBuscar->setDataset(dm.QArt, QStringLiteral("CODFAB"));
    form->addRow(QStringLiteral("Código"), EdBuscar);
    LabDescripcion = new QLabel(QStringLiteral("Descripción: "), this);
    LabDescripcion->setObjectName(QStringLiteral("LabDescripcion"));
    form->addRow(LabDescripcion);
    EdID = new QLineEdit(this);
    EdID->setObjectName(QStringLiteral("EdID"));
    EdID->setReadOnly(true);
    form->addRow(QStringLiteral("ID"), EdID);
    EdCantidad = new QLineEdit(QStringLiteral("1.00"), this);
    EdCantidad->setObjectName(QStringLiteral("EdCantidad"));
    EdCantidad->setToolTip(QStringLiteral("Indique la cantidad del producto que se incluiran al combo."));
    form->addRow(QStringLiteral("Cantidad"), EdCantidad);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    BtnAgregar = new QPushButton(QStringLiteral("&Agregar"), this);
    BtnAgregar->setObjectName(QStringLiteral("BtnAgregar"));
    BtnCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    BtnCerrar->setObjectName(QStringLiteral("BtnCerrar"));
    buttons->addWidget(BtnAgregar);
    buttons->addWidget(BtnCerrar);
    layout->addLayout(buttons);

    // After the finder's own locate, which it connected first.
    connect(EdBuscar, &QLineEdit::textEdited, this, &TFbuscar::searched);
    // Once the edit is left it shows the found article's whole code.
    connect(EdBuscar, &QLineEdit::editingFinished, this, [this] {
        // With nothing found the typed text stays. setText() does not emit textEdited, so
        // completing the code does not start another search.
        if (found_)
            EdBuscar->setText(found_->code);
    });
    connect(BtnAgregar, &QPushButton::clicked, this, [this] { guarded(this, [this] { add(); }); });
    connect(BtnCerrar, &QPushButton::clicked, this, &QWidget::close);
}

void TFbuscar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // searched() finds nothing on a closed query, so it is opened as soon as the window appears.
    // An open one is left as it is, on its current row.
    guarded(this, [this] {
        dm_.startIfInactive();
        if (!dm_.QArt->active())
            dm_.QArt->open();
    });
}

void TFbuscar::searched(const QString& text)
{
    const data::Dataset* q = dm_.QArt;
    // Emptied first, so an article from an earlier keystroke cannot be added under a code that no
    // longer matches. If "AB1" matched and "AB1X" does not, the label and ID go blank.
    found_.reset();
    if (!text.isEmpty() && q->active() && !q->isEmpty()
        && q->asString(QStringLiteral("CODFAB")).startsWith(text, Qt::CaseInsensitive))
        found_ = FoundArticle{q->asInt(QStringLiteral("ID")), q->asString(QStringLiteral("CODFAB")),
                              q->asString(QStringLiteral("ARTICULO"))};
    showFound();
}

void TFbuscar::showFound()
{
    LabDescripcion->setText(QStringLiteral("Descripción: ") + (found_ ? found_->description : QString()));
    EdID->setText(found_ ? QString::number(found_->id) : QString());
}

// Relies on refusal() for all checks: it gets the combo, the find and the quantity text, and
// returns a reason or nothing. It also fills in the quantity. The dereference of found_ below has
// no test of its own, so a call to refusal() must stay ahead of it.
void TFbuscar::add()
{
    double quantity = 0;
    if (const std::optional<QString> why = ComboComponents::refusal(combos_.comboId(), found_, EdCantidad->text(), &quantity)) {
        ui::DialogService::instance().warning(this, *why);
        return;
    }
    // A key taken meanwhile throws: the error is shown and the picker stays open.
    combos_.components().add(combos_.comboId().toLongLong(), *found_, quantity);
    // Runs the query again, as the open list does not pick up the added row by itself. It comes
    // after the add, so a failed add changes neither list nor window.
    combos_.listComponents();
    close();
}

} // namespace backoffice
