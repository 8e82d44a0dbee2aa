/*
 * Builds a small information dialog: a title with the version text, one label for each supported
 * printer family, and a close button. The static version() and printerModels() supply the wording
 * and can be called without opening a window.
 */
#include "manual/TForm2.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace manual {

TForm2::TForm2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("INFORMACION"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Solmarin - ") + version(), this);
    QFont f = title->font();
    f.setPointSize(14);
    f.setBold(true);
    title->setFont(f);
    layout->addWidget(title);
    layout->addWidget(new QLabel(QStringLiteral("Impresoras fiscales y no fiscales soportadas:"), this));
    for (const QString& m : printerModels())
        layout->addWidget(new QLabel(QStringLiteral("  - ") + m, this));
    BitBtn1 = new QPushButton(QStringLiteral("&Cerrar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    layout->addWidget(BitBtn1);
    // accept() hides the dialog and gives Accepted to an exec() caller; it does not destroy the
    // object, so its parent or creator still has to.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

QString TForm2::version() { return QStringLiteral("Punto de Venta 11.9 - 2013"); }

QStringList TForm2::printerModels()
{
    return {QStringLiteral("Ostrak (OT-1, OT-2, OT-4)"), QStringLiteral("Epson (TMU-220 AF, TM-300+, TM-2000)"),
        QStringLiteral("Bematech"), QStringLiteral("Olivetti"), QStringLiteral("Samsung"),
        QStringLiteral("Impresoras de tickets no fiscales")};
}

} // namespace manual
