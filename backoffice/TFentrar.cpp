/*
 * Asks for a user and a code, after opening the tables the program works on. prepare comes first:
 * it makes sure a connection path is set, then repeats openTables until the tables open or the
 * user declines to configure the connection. logIn then judges the current row of dm.IBcajero, the
 * dataset the combo is bound to, and ends the dialog with a result. The data module is held by
 * reference and must outlive the dialog.
 */
#include "TFentrar.h"

#include "ErrorDictionary.h"
#include "Tdm.h"
#include "FixedTexts.h"
#include "connection/TIBDatabaseEditForm.h"
#include "data/FinderCombo.h"
#include "ui/DialogService.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

TFentrar::TFentrar(Tdm& dm, std::function<void()> depositMode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , dm_(dm)
    , enterDepositMode_(std::move(depositMode))
{
    setObjectName(QStringLiteral("Fentrar"));
    setWindowTitle(QStringLiteral("Seleccione un usuario y clave"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    DBFinderCombo1 = new data::FinderCombo(this);
    DBFinderCombo1->setObjectName(QStringLiteral("DBFinderCombo1"));
    DBFinderCombo1->setDataset(dm.IBcajero, QStringLiteral("NOMBRE"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Usuario"), DBFinderCombo1);
    form->addRow(QStringLiteral("Contraseña"), Edit1);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    BitBtnEntrar = new QPushButton(QStringLiteral("&Entrar"), this);
    BitBtnEntrar->setObjectName(QStringLiteral("BitBtnEntrar"));
    BitBtnEntrar->setDefault(true);
    BitBtnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    BitBtnSalir->setObjectName(QStringLiteral("BitBtnSalir"));
    buttons->addWidget(BitBtnEntrar);
    buttons->addWidget(BitBtnSalir);
    layout->addLayout(buttons);
    connect(BitBtnEntrar, &QPushButton::clicked, this, [this] { guarded(this, [this] { logIn(); }); });
    connect(BitBtnSalir, &QPushButton::clicked, this, &QDialog::reject);
}

// True means that the tables are open, false that the connection dialog was shown and the caller
// should try again; a DbError leaves the method when the user answers No.
bool TFentrar::openTables()
{
    try {
        dm_.startIfInactive();
        dm_.Tmarcas->open();
        // The casts give tables and queries one element type, which the braced list needs. Closing
        // before opening makes each dataset read its rows afresh, also when a retry finds some
        // still open from a failed attempt.
        for (data::Dataset* d : {static_cast<data::Dataset*>(dm_.IBcajero), static_cast<data::Dataset*>(dm_.QArt),
                 static_cast<data::Dataset*>(dm_.IBTAC_ART), static_cast<data::Dataset*>(dm_.Fac),
                 static_cast<data::Dataset*>(dm_.Det), static_cast<data::Dataset*>(dm_.CLI),
                 static_cast<data::Dataset*>(dm_.IBQclientes), static_cast<data::Dataset*>(dm_.IBprov),
                 static_cast<data::Dataset*>(dm_.IBQDetcompras), static_cast<data::Dataset*>(dm_.IBQcompras),
                 static_cast<data::Dataset*>(dm_.IBTEmpre), static_cast<data::Dataset*>(dm_.IBDetOcompras),
                 static_cast<data::Dataset*>(dm_.IBOcompras)}) {
            d->close();
            d->open();
            d->first();
        }
        dm_.TMINIFAC->open();
        dm_.TMINIFAC->last();
        dm_.TMINIDET->open();
        dm_.IBTSUBR1->open();
        dm_.IBTSUBR2->open();
        return true;
    } catch (const db::DbError& e) {
        // Said here, once, with the way out: the connection dialog.
        const QString text = QStringLiteral("No se pudo abrir la base de datos:\n%1\n\n¿Desea configurar la conexión?")
                                 .arg(e.message());
        if (ui::DialogService::instance().message(this, ui::MessageKind::Question, applicationTitle(), text,
                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes) {
            // The dialog's outcome is not looked at: cancelling it also leads to another attempt,
            // and the question returns if that fails.
            ui::DialogService::instance().execDialog(&dm_.connectionDialog);
            return false;
        }
        throw;
    }
}

bool TFentrar::prepare()
{
    Edit1->clear();
    if (dm_.connectionDialog.startupPath().isEmpty()) {
        ui::DialogService::instance().execDialog(&dm_.connectionDialog);
        // Without a path there is nothing to open, so the tables are left alone.
        if (dm_.connectionDialog.startupPath().isEmpty())
            return false;
    }
    try {
        while (!openTables()) {
        }
    } catch (const db::DbError&) {
        // The user chose not to configure: the list stays as it can be read.
        try {
            // A second failure is swallowed and prepare still returns true, because logIn itself
            // checks for an inactive or empty user list.
            dm_.IBcajero->close();
            dm_.IBcajero->open();
            dm_.IBcajero->first();
        } catch (const db::DbError&) {
        }
    }
    return true;
}

void TFentrar::logIn()
{
    auto& dialogs = ui::DialogService::instance();
    data::Dataset& users = *dm_.IBcajero;
    if (!users.active() || users.isEmpty()) {
        dialogs.warning(this, QStringLiteral("No hay usuarios para elegir: revise la conexión con la base de datos."),
                        applicationTitle());
        return;
    }
    // A refusal closes the dialog at once, with no second try inside it. No is 2, apart from
    // Rejected (0) and Accepted (1), so the caller can tell a refusal from "&Salir".
    switch (admit(users.asString(QStringLiteral("TIPO")), users.asString(QStringLiteral("CODIGO")), Edit1->text())) {
    case Admission::WrongCode:
        dialogs.warning(this, QStringLiteral("La contraseña no es correcta."), applicationTitle());
        done(No);
        return;
    case Admission::RoleNotAdmitted:
        dialogs.warning(this, QStringLiteral("El usuario %1 no puede entrar al sistema de gestión.")
                                  .arg(users.asString(QStringLiteral("NOMBRE"))), applicationTitle());
        done(No);
        return;
    case Admission::Deposit:
        // The callback is optional; it runs before accept, so the mode is already switched when
        // the dialog ends.
        if (enterDepositMode_)
            enterDepositMode_();
        accept();
        return;
    case Admission::Full:
        accept();
        return;
    }
}

} // namespace backoffice
