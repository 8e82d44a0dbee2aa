/*
 * Edits the print settings kept in one INI file. The constructor loads them into the widgets,
 * settings() builds them back from the widgets, and accept() saves that result before closing. The
 * widgets hold the only working copy, so the caller can still call settings() after the dialog has
 * closed, as long as the object exists.
 */
#include "GridPrintDialog.h"

#include "ui/DialogService.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace backoffice {

namespace {
// Range and decimals are set before the value, because the box fits a value to them: a stored 150
// appears as 100 and 12.34 as 12.3, and OK then saves the fitted number.
QDoubleSpinBox* millimetres(QWidget* parent, double value)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(0, 100);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" mm"));
    box->setValue(value);
    return box;
}
} // namespace

GridPrintDialog::GridPrintDialog(QString windowsPath, QWidget* parent)
    : QDialog(parent)
    , path_(std::move(windowsPath))
{
    setObjectName(QStringLiteral("GridPrintDialog"));
    setWindowTitle(QStringLiteral("Impresion preliminar"));
    // Uses path_, since windowsPath was moved from in the initialiser list.
    const GridPrintSettings s = GridPrintSettings::load(path_);
    auto* form = new QFormLayout(this);
    Titulo = new QLineEdit(s.title, this);
    form->addRow(QStringLiteral("Título"), Titulo);
    MargenIzquierdo = millimetres(this, s.marginsMm.left());
    form->addRow(QStringLiteral("Margen izquierdo"), MargenIzquierdo);
    MargenSuperior = millimetres(this, s.marginsMm.top());
    form->addRow(QStringLiteral("Margen superior"), MargenSuperior);
    MargenDerecho = millimetres(this, s.marginsMm.right());
    form->addRow(QStringLiteral("Margen derecho"), MargenDerecho);
    MargenInferior = millimetres(this, s.marginsMm.bottom());
    form->addRow(QStringLiteral("Margen inferior"), MargenInferior);
    Horizontal = new QCheckBox(QStringLiteral("Hoja horizontal"), this);
    Horizontal->setChecked(s.landscape);
    form->addRow(Horizontal);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    form->addRow(buttons);
    // accept is virtual, so this connection reaches the override below and saves; Cancel closes
    // without writing.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

GridPrintSettings GridPrintDialog::settings() const
{
    GridPrintSettings s;
    s.title = Titulo->text();
    // QMarginsF takes left, top, right, bottom, in that order.
    s.marginsMm = QMarginsF(MargenIzquierdo->value(), MargenSuperior->value(), MargenDerecho->value(),
                            MargenInferior->value());
    s.landscape = Horizontal->isChecked();
    return s;
}

// A failed save is reported but does not keep the dialog open: it still ends as accepted, and the
// caller can print with the settings from the widgets.
void GridPrintDialog::accept()
{
    if (!settings().save(path_))
        ui::DialogService::instance().error(this, QStringLiteral("No se pudo guardar la configuración de impresión."));
    QDialog::accept();
}

} // namespace backoffice
