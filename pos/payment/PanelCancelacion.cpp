/*
 * Runs the cancel prompt over the sale screen. Cancelar1Click() shows the panel, eventFilter()
 * turns Enter and Esc into calls, and EditCODEnter() has CancelAuthorisation judge the code before
 * SaleCancellation touches the sale; saleCancelled() follows a cancel that succeeded. v_ is the
 * panel's own TillSale object, while autorizacion_ is borrowed and must outlive the panel.
 */
#include "payment/PanelCancelacion.h"
#include "ui/UpperCaseValidator.h"

#include "db/Database.h"
#include "ui/DialogService.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace payment {

// The widgets and this object are children of the panel and are deleted with it. The panel has to
// arrive without a layout, as one is installed here.
PanelCancelacion::PanelCancelacion(QFrame* panel, const document::TillSale& sale, CancelAuthorisation& autorizacion)
    : QObject(panel), Panel3(panel), v_(sale), autorizacion_(autorizacion)
{
    auto* grid = new QGridLayout(Panel3);
    Titulo = new QLabel(QStringLiteral("DEBE INGRESAR EL CODIGO DE CANCELACION"), Panel3);
    Titulo->setObjectName(QStringLiteral("Label_cancelacion"));
    Titulo->setAlignment(Qt::AlignCenter);
    grid->addWidget(Titulo, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("NOMBRE ENCARGADO"), Panel3), 1, 0);
    En = new QLineEdit(QStringLiteral("DRAVIK"), Panel3);
    En->setObjectName(QStringLiteral("En"));
    En->setValidator(new ui::UpperCaseValidator(En));
    grid->addWidget(En, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("CODIGO"), Panel3), 2, 0);
    EditCOD = new QLineEdit(Panel3);
    EditCOD->setObjectName(QStringLiteral("EditCOD"));
    EditCOD->setEchoMode(QLineEdit::Password);
    grid->addWidget(EditCOD, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Presione ESC. para cerrar."), Panel3), 3, 0, 1, 2);
    En->installEventFilter(this);
    EditCOD->installEventFilter(this);
    // Drawn opaque over the sale grid, which stays beneath it.
    Panel3->setAutoFillBackground(true);
    Panel3->hide();
}

// Returning true keeps the key from the edit. Enter counts only in EditCOD; in En it goes on to
// the base class.
bool PanelCancelacion::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == En || watched == EditCOD)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            hidePanel();
            return true;
        }
        if (watched == EditCOD && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            EditCODEnter();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void PanelCancelacion::Cancelar1Click()
{
    v_.run([this] { v_.state.Ecod.clear(); });
    // The panel sits outside the screen's layouts: it takes the size its captions need, centred
    // over the sale.
    Panel3->adjustSize();
    if (const QWidget* over = Panel3->parentWidget()) {
        // Relies on adjustSize() above for the panel's final size. A parent 800 wide and a panel
        // of 300 give x = 250; a parent smaller than the panel gives 0 rather than a negative
        // position.
        const QSize room = over->size() - Panel3->size();
        Panel3->move(std::max(0, room.width() / 2), std::max(0, room.height() / 2));
    }
    Panel3->show();
    Panel3->raise();
    EditCOD->clear();
    En->setFocus();
    En->selectAll();
}

void PanelCancelacion::hidePanel()
{
    EditCOD->clear();
    Panel3->hide();
}

bool PanelCancelacion::EditCODEnter()
{
    auto& dialogs = ui::DialogService::instance();
    CancelAuthorisation::Result r;
    // check() already turns its query's DbError into Failed; this catch serves v_.transaction(),
    // evaluated before check() starts.
    try {
        r = autorizacion_.check(v_.transaction(), En->text().toUpper(), EditCOD->text());
    } catch (const db::DbError& e) {
        r.outcome = CancelAuthorisation::Outcome::Failed;
        r.error = e.message();
    }
    // Done before the outcome is looked at, so the code is gone and the panel closed after a
    // refusal too; another try means opening it again.
    EditCOD->clear();
    Panel3->hide();
    switch (r.outcome) {
    case CancelAuthorisation::Outcome::Authorised: break;
    case CancelAuthorisation::Outcome::Refused:
        dialogs.warning(v_.parent, SaleCancellation::noCodeMessage());
        return false;
    case CancelAuthorisation::Outcome::Wait:
        dialogs.warning(v_.parent,
            QStringLiteral("Demasiados códigos incorrectos. Espere %1 segundos para volver a intentar.").arg(r.seconds));
        return false;
    case CancelAuthorisation::Outcome::Failed:
        dialogs.error(v_.parent, r.error);
        return false;
    }
    bool hecho = false;
    // hecho is captured by reference and read right after, so run() has to finish the lambda
    // before it returns.
    v_.run([this, &hecho] { hecho = SaleCancellation(v_).cancel(); });
    if (hecho)
        emit saleCancelled();
    return hecho;
}

} // namespace payment
