/*
 * Shows a window where the user picks an operation and a source, then runs the matching dialog and
 * reports the outcome. The radio button ids are the source numbers of ListExchange, which does the
 * actual work. One click handler starts both paths: each builds its dialog from the columns
 * ListExchange offers, stops if the user cancels, and passes the dialog's options back for the
 * run. Errors thrown anywhere along either path end up in that handler.
 */
#include "TFexp_imp.h"

#include "ExportDialog.h"
#include "ImportWizard.h"
#include "exchange/ExchangeError.h"
#include "exchange/ExportFormats.h"
#include "settings/WinPath.h"
#include "ui/DialogService.h"

#include "db/Database.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace backoffice {

TFexp_imp::TFexp_imp(Tdm& dm, QWidget* parent) : QWidget(parent, Qt::Window), exchange_(dm)
{
    build();
}

void TFexp_imp::build()
{
    setObjectName(QStringLiteral("TFexp_imp"));
    setWindowTitle(QStringLiteral("Exportar/Importar"));
    setProperty("helpContext", 250);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Que operación desea realizar?"), this));
    Coperacion = new QComboBox(this);
    Coperacion->setObjectName(QStringLiteral("Coperacion"));
    Coperacion->addItems({QStringLiteral("Exportar"), QStringLiteral("Importar")});
    Coperacion->setPlaceholderText(QStringLiteral("Elija aquí..."));
    // Index -1 shows the placeholder and means no operation chosen; BAsistenteClick then does
    // nothing.
    Coperacion->setCurrentIndex(-1);
    layout->addWidget(Coperacion);

    RGfuente = new QGroupBox(QStringLiteral("Seleccione la fuente de datos"), this);
    RGfuente->setObjectName(QStringLiteral("RGfuente"));
    auto* items = new QVBoxLayout(RGfuente);
    fuentes = new QButtonGroup(this);
    const auto& sources = ListExchange::sources();
    for (int i = 0; i < int(sources.size()); ++i) {
        auto* b = new QRadioButton(sources[size_t(i)].name, RGfuente);
        // The explicit id makes checkedId() the index into ListExchange::sources(). Without it Qt
        // would hand out negative ids, starting at -2.
        fuentes->addButton(b, i);
        items->addWidget(b);
    }
    // An exclusive group cannot be unchecked by clicking, so with one button checked from the
    // start checkedId() is a valid source number.
    fuentes->button(0)->setChecked(true);
    layout->addWidget(RGfuente);

    auto* buttons = new QHBoxLayout;
    BAsistente = new QPushButton(QStringLiteral("&Asistente..."), this);
    BAsistente->setObjectName(QStringLiteral("BAsistente"));
    BCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    BCerrar->setObjectName(QStringLiteral("BCerrar"));
    buttons->addWidget(BAsistente);
    buttons->addWidget(BCerrar);
    layout->addLayout(buttons);
    connect(BAsistente, &QPushButton::clicked, this, &TFexp_imp::BAsistenteClick);
    connect(BCerrar, &QPushButton::clicked, this, &QWidget::close);
}

void TFexp_imp::BAsistenteClick()
{
    const int source = fuentes->checkedId();
    // Both exception types are caught here because Qt does not support exceptions leaving a slot.
    // runExport and runImport can therefore throw at any step without handling it themselves.
    try {
        if (Coperacion->currentIndex() == 0)
            runExport(source);
        else if (Coperacion->currentIndex() == 1)
            runImport(source);
    } catch (const exchange::ExchangeError& e) {
        ui::DialogService::instance().error(this, e.message());
    } catch (const db::DbError& e) {
        ui::DialogService::instance().error(this, e.message());
    }
}

void TFexp_imp::runExport(int source)
{
    auto& dialogs = ui::DialogService::instance();
    // Getting the columns may open the dataset, so a database error can surface before the dialog
    // appears.
    ExportDialog dialog(ListExchange::sources()[size_t(source)].name, exchange_.offeredColumns(source), this);
    if (dialogs.execDialog(&dialog) != QDialog::Accepted)
        return;
    const exchange::ExportOptions options = dialog.options();
    const exchange::ExportFormat* format = exchange::ExportFormats::find(options.format);
    QString path;
    // Only a format with a file suffix asks for a path. Otherwise the path stays empty, which
    // below also selects the clipboard message.
    if (format && !format->suffix.isEmpty()) {
        path = dialogs.saveFileName(this, QStringLiteral("Exportar a"), settings::installFolder(), format->filter);
        if (path.isEmpty())
            return;
        if (!path.contains(u'.'))
            path += u'.' + format->suffix;
    }
    const exchange::WriteResult result = exchange_.exportList(source, options, path);
    QString text = path.isEmpty() ? QStringLiteral("Se copiaron %1 filas al portapapeles.").arg(result.rows)
                                  : QStringLiteral("Se exportaron %1 filas a %2.").arg(result.rows).arg(path);
    // The notes name texts that were cut; the export still counts as done, so they are appended to
    // the success message.
    if (!result.notes.isEmpty())
        text += QStringLiteral("\n\nTextos cortados:\n") + result.notes.join(u'\n');
    dialogs.info(this, text);
}

void TFexp_imp::runImport(int source)
{
    // Also rejects a source number out of range, before sources() is indexed with it.
    exchange_.checkImportable(source); // before any file is chosen or read
    auto& dialogs = ui::DialogService::instance();
    ImportWizard wizard(ListExchange::sources()[size_t(source)].name, exchange_.importTargets(source), this);
    if (dialogs.execDialog(&wizard) != QDialog::Accepted)
        return;
    const exchange::ImportResult result = exchange_.importFile(source, wizard.options(), wizard.fileName());
    // Nothing stored is not an exception but a normal result carrying the refused rows and the log
    // path, so it is reported here and not in the click handler.
    if (!result.stored()) {
        dialogs.error(this, QStringLiteral("No se importó ninguna fila: %1 %2 rechazadas. El detalle está en %3")
                                .arg(result.refused.size())
                                .arg(result.refused.size() == 1 ? QStringLiteral("fila fue") : QStringLiteral("filas fueron"))
                                .arg(result.logPath));
        return;
    }
    dialogs.info(this, QStringLiteral("Importación terminada: %1 filas nuevas, %2 actualizadas.").arg(result.inserted).arg(result.updated));
}

} // namespace backoffice
