/*
 * Builds one check box per column of the article list and shows or hides the columns to match. The
 * order of kBoxes ties everything together: a box's index in Casillas is the position of its
 * column, so adding or moving an entry must follow the list itself. PropsSaver carries the ticks
 * to and from the settings, and applyColumns() carries them to the grid.
 */
#include "TFgrilla.h"

#include "data/DataGrid.h"
#include "settings/PropsSaver.h"
#include "settings/SettingsStore.h"
#include "settings/WinPath.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

namespace {

struct ColumnBox {
    // UTF-8 text, because of its accents, and decoded as such; the name is read as Latin-1.
    const char* caption;
    const char* name; // the control; its key is "Checked" + name
};

// By the position of their column in the article list.
const ColumnBox kBoxes[] = {
    {"ID = Nº de Ficha", "ID"}, {"Código de barras", "codfab"}, {"Código Extra", "barcode"},
    {"Descripción Artículo Larga", "Articulo"}, {"Descripcion Artículo Abreviada", "artzip"}, {"Rubro", "rubro"},
    {"Costo", "costo"}, {"Precio Público", "precio"}, {"IVA", "iva"}, {"Fecha Actualización", "Fecha"},
    {"Stock", "Stock"}, {"Marca", "marca"}, {"Grupo/Familia", "familia"}, {"Ingresos Brutos", "IB"},
    {"Margen L1", "margen1"}};

} // namespace

TFgrilla::TFgrilla(data::DataGrid& articleList, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , list_(articleList)
{
    setObjectName(QStringLiteral("Fgrilla"));
    setWindowTitle(QStringLiteral("Personalizar."));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Seleccione las columnas que aparecerán en la rejilla."), this));
    layout->addWidget(new QLabel(QStringLiteral("Tilde el casillero para activar la columna:"), this));
    QVector<settings::PropBinding> bindings;
    for (const ColumnBox& b : kBoxes) {
        auto* box = new QCheckBox(QString::fromUtf8(b.caption), this);
        box->setObjectName(QString::fromLatin1(b.name));
        layout->addWidget(box);
        Casillas.push_back(box);
        // The name is part of the stored key: "codfab" is kept under "Checkedcodfab". Renaming an
        // entry would lose the user's saved choice for it.
        bindings.push_back({box, "checked", QStringLiteral("Checked") + QString::fromLatin1(b.name)});
    }
    Casillas.front()->setChecked(true);
    Casillas.front()->setEnabled(false);
    BtnGuardar = new QPushButton(QStringLiteral("&Guardar Preferencias y Cerrar"), this);
    BtnGuardar->setObjectName(QStringLiteral("BtnGuardar"));
    layout->addWidget(BtnGuardar);
    // Ticking a box changes nothing in the list by itself; the columns follow on this click.
    connect(BtnGuardar, &QPushButton::clicked, this, [this] {
        applyColumns();
        close();
    });

    saver_ = new settings::PropsSaver(this,
        settings::SettingsStore::iniSection(settings::mapWindowsPath(QStringLiteral("C:\\Tarvenholm\\grid.ini")),
                                            QStringLiteral("GRID")),
        bindings);
    // Needs the boxes to exist, and must come before applyColumns() so that the saved choice
    // reaches the list as soon as the window is built.
    saver_->load();
    // The ID column is always shown, whatever the file says.
    Casillas.front()->setChecked(true);
    applyColumns();
}

void TFgrilla::applyColumns()
{
    // Starts at 1 because position 0 is the ID column, which is left alone. Position 3, for
    // example, is the long description, "Articulo".
    for (std::size_t position = 1; position < Casillas.size(); ++position)
        list_.setPositionShown(int(position), Casillas[position]->isChecked());
}

} // namespace backoffice
