/*
 * Lets the user start the bulk price commands on the article table. Every command button leads to
 * run(), which reads the percentage box belonging to the command, gathers the options and hands
 * them to BulkPriceChange; afterwards() then resets the controls if that succeeded. Two tables tie
 * this together: byCommand_ finds a command's button, and info() finds its box. Editing a box
 * enables the buttons attached to it, so the order of resetting a box and disabling a button
 * matters.
 */
#include "BulkPricePanel.h"

#include "ErrorDictionary.h"
#include "PriceModel.h"
#include "numbers/Rounding.h"
#include "ui/Clock.h"
#include "ui/DialogService.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace backoffice {

using Command = BulkPriceChange::Command;

namespace {

// The starting 0 is set before any signal is connected, so it enables no button. As a percentage
// it means a factor of 1, which leaves a price as it is or copies the base column unchanged.
QLineEdit* percentBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(QStringLiteral("0"), parent);
    box->setObjectName(name);
    box->setMaximumWidth(80);
    return box;
}

} // namespace

BulkPricePanel::BulkPricePanel(data::Dataset& table, QWidget* parent)
    : QWidget(parent)
    , table_(table)
{
    setObjectName(QStringLiteral("PanelPrecios"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* atencion = new QLabel(QStringLiteral("ATENCION:"), this);
    QFont bold = atencion->font();
    bold.setBold(true);
    atencion->setFont(bold);
    top->addWidget(atencion);
    top->addStretch(1);
    BtnCerrar = new QPushButton(QStringLiteral("X"), this);
    BtnCerrar->setObjectName(QStringLiteral("BtnCerrarPrecios"));
    BtnCerrar->setToolTip(QStringLiteral("Cerrar actualización de precios"));
    // Closing only hides the panel, so typed percentages and the list choice are still there when
    // it is shown again.
    connect(BtnCerrar, &QPushButton::clicked, this, &QWidget::hide);
    top->addWidget(BtnCerrar);
    layout->addLayout(top);
    layout->addWidget(new QLabel(QStringLiteral("Se realizarán cambios al listado de precios (Sobre los artículos visibles en este momento), \r\n"
                                                "se recomienda hacer una copia de seguridad de la base de datos, antes de continuar."), this));
    auto* copia = new QLabel(QStringLiteral("COPIE EL ARCHIVO FAC.GDB EN UNA CARPETA DE SEGURIDAD"), this);
    copia->setFont(bold);
    layout->addWidget(copia);
    // This must come before the wiring below, which uses the boxes and the byCommand_ entries
    // created there.
    layout->addWidget(buildBoxes());

    // Each percentage box enables the commands that read it.
    const std::pair<QLineEdit*, QList<Command>> enabling[] = {
        {EdVenta, {Command::SalePrice, Command::SalePriceFromMargin}},
        {EdCostoVenta, {Command::SalePriceFromCost}},
        {EdCosto, {Command::Cost}},
        {EdVentaCosto, {Command::CostFromSalePrice}},
        {EdLista, {Command::ListFromCost, Command::ListFromList1}},
    };
    // The command list is captured by copy because the array is gone when the constructor returns.
    // Every command named in it needs a button from addCommand(), since value() would give null
    // for a missing one and the call would dereference it.
    for (const auto& [box, commands] : enabling)
        connect(box, &QLineEdit::textChanged, this, [this, commands] {
            for (Command c : commands)
                byCommand_.value(int(c))->setEnabled(true);
        });
    // These six wait for a percentage to be typed. SalePriceFromMargin is not among them and can
    // be used at once, as it takes its factor from each article. The buttons for lists 2 and 3 as
    // base also start enabled.
    for (Command c : {Command::SalePrice, Command::SalePriceFromCost, Command::Cost, Command::CostFromSalePrice,
                      Command::ListFromCost, Command::ListFromList1})
        byCommand_.value(int(c))->setEnabled(false);
}

QPushButton* BulkPricePanel::addCommand(const QString& caption, Command command)
{
    auto* b = new QPushButton(caption, this);
    // The object name keeps only unaccented letters and digits of the caption: "Precio Vta. Según
    // Margen" becomes "BtnPrecioVtaSegnMargen". Changing a caption therefore changes the name by
    // which the button can be found. The copy is needed because remove() alters the string it is
    // called on.
    b->setObjectName(QStringLiteral("Btn") + QString(caption).remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]"))));
    buttons_.insert(caption, b);
    byCommand_.insert(int(command), b);
    connect(b, &QPushButton::clicked, this, [this, command] { run(command); });
    return b;
}

// Creates the five percentage boxes first and then places them group by group. Boxes and buttons
// change parent when a group's layout takes them, so the group boxes end up owning them. The order
// of creation is therefore free, but each one must be added to a layout to appear in its group.
QWidget* BulkPricePanel::buildBoxes()
{
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    EdVenta = percentBox(QStringLiteral("EdVenta"), area);
    EdCosto = percentBox(QStringLiteral("EdCosto"), area);
    EdCostoVenta = percentBox(QStringLiteral("EdCostoVenta"), area);
    EdVentaCosto = percentBox(QStringLiteral("EdVentaCosto"), area);
    EdLista = percentBox(QStringLiteral("EdLista"), area);

    auto* venta = new QGroupBox(QStringLiteral("Precio venta público"), area);
    auto* v = new QGridLayout(venta);
    v->addWidget(new QLabel(QStringLiteral("Porcentaje"), venta), 0, 0);
    v->addWidget(EdVenta, 0, 1);
    v->addWidget(new QLabel(QStringLiteral("Si desea realizar un descuento, ingrese el porcentaje anteponiendo el signo (-) menos."), venta), 1, 0, 1, 3);
    v->addWidget(addCommand(QStringLiteral("Modificar precio de venta"), Command::SalePrice), 0, 2);
    QPushButton* margen = addCommand(QStringLiteral("Precio Vta. Según Margen"), Command::SalePriceFromMargin);
    margen->setToolTip(QStringLiteral("El margen es tomado como factor de multiplicación"));
    v->addWidget(margen, 2, 2);
    grid->addWidget(venta, 0, 0);

    auto* costo = new QGroupBox(QStringLiteral("Precio Costo"), area);
    auto* c = new QGridLayout(costo);
    c->addWidget(new QLabel(QStringLiteral("Porcentaje"), costo), 0, 0);
    c->addWidget(EdCosto, 0, 1);
    c->addWidget(addCommand(QStringLiteral("Modificar precios de COSTO"), Command::Cost), 0, 2);
    ActualizarCompara = new QCheckBox(QStringLiteral("Actualizar Compara?"), costo);
    ActualizarCompara->setObjectName(QStringLiteral("ActualizarCompara"));
    ActualizarCompara->setToolTip(QStringLiteral("Atención: esta opción puede llevar un tiempo extra considerable!!!"));
    c->addWidget(ActualizarCompara, 1, 0, 1, 2);
    auto* ayuda = new QPushButton(QStringLiteral("Ayuda"), costo);
    c->addWidget(ayuda, 1, 2);
    grid->addWidget(costo, 0, 1);

    auto* cruce = new QGroupBox(area);
    auto* x = new QGridLayout(cruce);
    x->addWidget(new QLabel(QStringLiteral("Calcular el precio de venta, aplicando un porcentaje al costo del producto, o viceversa."), cruce), 0, 0, 1, 3);
    x->addWidget(new QLabel(QStringLiteral("%"), cruce), 1, 0);
    x->addWidget(EdCostoVenta, 1, 1);
    x->addWidget(addCommand(QStringLiteral("Modificar P. venta, según Costo"), Command::SalePriceFromCost), 1, 2);
    x->addWidget(new QLabel(QStringLiteral("%"), cruce), 2, 0);
    x->addWidget(EdVentaCosto, 2, 1);
    x->addWidget(addCommand(QStringLiteral("Modificar Costo según p. Venta"), Command::CostFromSalePrice), 2, 2);
    grid->addWidget(cruce, 1, 0);

    auto* listas = new QGroupBox(area);
    auto* l = new QGridLayout(listas);
    l->addWidget(new QLabel(QStringLiteral("Calcular el precio de lista 2 o 3, aplicando un porcentaje al COSTO O PRECIO LISTA 1, del producto."), listas), 0, 0, 1, 4);
    auto* lista = new QGroupBox(QStringLiteral("Lista"), listas);
    auto* lr = new QVBoxLayout(lista);
    Lista2 = new QRadioButton(QStringLiteral("Lista 2"), lista);
    Lista3 = new QRadioButton(QStringLiteral("Lista 3"), lista);
    // One list is checked from the start, and the two radio buttons exclude each other because
    // they share a parent. run() can therefore look at Lista3 alone and take list 2 otherwise.
    Lista2->setChecked(true);
    lr->addWidget(Lista2);
    lr->addWidget(Lista3);
    l->addWidget(lista, 1, 0, 3, 1);
    l->addWidget(new QLabel(QStringLiteral("Porcentaje"), listas), 1, 1);
    l->addWidget(EdLista, 1, 2);
    l->addWidget(addCommand(QStringLiteral("X COSTO"), Command::ListFromCost), 1, 3);
    l->addWidget(addCommand(QStringLiteral("X PRECIO LISTA 1"), Command::ListFromList1), 2, 3);
    auto* mas = new QPushButton(QStringLiteral("Mas Opciones..."), listas);
    l->addWidget(mas, 3, 3);
    l->addWidget(addCommand(QStringLiteral("Quitar decimales"), Command::ListWithoutDecimals), 2, 1);
    l->addWidget(addCommand(QStringLiteral("Redondear"), Command::ListRounded), 2, 2);

    // Holds the two commands that start from list 2 or 3. It stays hidden until "Mas Opciones..."
    // is pressed. They use the same EdLista percentage and the same target list as the buttons
    // above, so base and target may be the same list.
    PanelBase = new QGroupBox(QStringLiteral("Tomar como base la lista"), listas);
    PanelBase->setObjectName(QStringLiteral("PanelBase"));
    auto* b = new QHBoxLayout(PanelBase);
    b->addWidget(addCommand(QStringLiteral("2"), Command::ListFromList2));
    b->addWidget(addCommand(QStringLiteral("3"), Command::ListFromList3));
    auto* cerrarBase = new QPushButton(QStringLiteral("Cerrar"), PanelBase);
    b->addWidget(cerrarBase);
    PanelBase->hide();
    l->addWidget(PanelBase, 4, 0, 1, 4);
    connect(mas, &QPushButton::clicked, PanelBase, &QWidget::show);
    connect(cerrarBase, &QPushButton::clicked, PanelBase, &QWidget::hide);
    grid->addWidget(listas, 1, 1);

    PanelAyuda = new QGroupBox(area);
    PanelAyuda->setObjectName(QStringLiteral("PanelAyuda"));
    auto* h = new QVBoxLayout(PanelAyuda);
    auto* texto = new QLabel(QStringLiteral(
        "Actualizar Compara?: con esta opción tildada, al modificar los precios de costo se actualizan también "
        "los costos de las referencias de la comparación de precios entre proveedores que tienen el mismo código "
        "de artículo, con la fecha de hoy."), PanelAyuda);
    texto->setWordWrap(true);
    h->addWidget(texto);
    auto* cerrarAyuda = new QPushButton(QStringLiteral("Cerrar Ayuda"), PanelAyuda);
    h->addWidget(cerrarAyuda);
    PanelAyuda->hide();
    grid->addWidget(PanelAyuda, 2, 0, 1, 2);
    connect(ayuda, &QPushButton::clicked, PanelAyuda, &QWidget::show);
    connect(cerrarAyuda, &QPushButton::clicked, PanelAyuda, &QWidget::hide);
    return area;
}

// The commands that fall to the default have no box, and they must be the ones for which
// takesPercent() is false. A percentage command missing here would run with the default of 0
// without a message. The name is the one shown to the user when the number cannot be read.
BulkPricePanel::CommandInfo BulkPricePanel::info(Command command) const
{
    switch (command) {
    case Command::SalePrice: return {command, EdVenta, QStringLiteral("Precio venta público")};
    case Command::SalePriceFromCost: return {command, EdCostoVenta, QStringLiteral("Modificar P. venta, según Costo")};
    case Command::Cost: return {command, EdCosto, QStringLiteral("Precio Costo")};
    case Command::CostFromSalePrice: return {command, EdVentaCosto, QStringLiteral("Modificar Costo según p. Venta")};
    case Command::ListFromCost:
    case Command::ListFromList1:
    case Command::ListFromList2:
    case Command::ListFromList3: return {command, EdLista, QStringLiteral("Lista")};
    default: return {command, nullptr, {}};
    }
}

void BulkPricePanel::run(Command command)
{
    const CommandInfo ci = info(command);
    QPushButton* own = byCommand_.value(int(command));
    // Disabled before the number is even checked, so after a bad entry or a failed run the button
    // comes back only when the text in its box changes. The commands based on lists 2 and 3 are
    // left out because no box enables them again; disabling them here would be final.
    if (BulkPriceChange::takesPercent(command) && command != Command::ListFromList2 && command != Command::ListFromList3)
        own->setEnabled(false);
    BulkPriceChange::Options options;
    if (ci.box) {
        // Checked once, before any row is touched.
        const std::optional<double> p = numbers::parseNumber(ci.box->text());
        if (!p) {
            ui::DialogService::instance().error(window(), PriceModel::notANumber(QStringLiteral("Porcentaje (%1)").arg(ci.boxName), ci.box->text()));
            return;
        }
        options.percent = *p;
    }
    // The options are a snapshot taken at the click, so the whole run writes to one list and
    // stamps every reference with the same date, even if it passes midnight.
    options.list = Lista3->isChecked() ? BulkPriceChange::List::Three : BulkPriceChange::List::Two;
    options.updateReferences = ActualizarCompara->isChecked();
    options.today = ui::Clock::instance().today();
    // Qt stacks override cursors, so each set needs exactly one restore, on failure as well as on
    // success. That is why the result is kept and looked at only after the cursor is back.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = guarded(window(), [&] { BulkPriceChange(table_).run(command, options); });
    QApplication::restoreOverrideCursor();
    // After a failure the panel stays open with the typed percentage still in its box.
    if (ok)
        afterwards(command);
}

// Resets the controls after a successful command. setText() emits textChanged at once when the
// text differs, and the constructor's handler then enables the buttons of that box; a box already
// at 0 emits nothing.
void BulkPricePanel::afterwards(Command command)
{
    const CommandInfo ci = info(command);
    switch (command) {
    case Command::SalePrice:
        hide();
        EdVenta->setText(QStringLiteral("0"));
        break;
    case Command::SalePriceFromMargin:
        hide();
        EdVenta->setText(QStringLiteral("0"));
        break;
    case Command::Cost:
        EdCosto->setText(QStringLiteral("0"));
        // This has to follow the setText() above. With 15 in the box, the change to 0 enables the
        // button through the signal, and only then is it disabled; the other way round it would
        // end up enabled.
        byCommand_.value(int(Command::Cost))->setEnabled(false);
        break;
    case Command::ListFromCost:
        EdLista->setText(QStringLiteral("0"));
        byCommand_.value(int(Command::ListFromCost))->setEnabled(false);
        break;
    case Command::ListFromList1:
        EdLista->setText(QStringLiteral("0"));
        byCommand_.value(int(Command::ListFromCost))->setEnabled(false);
        break;
    case Command::ListFromList2:
    case Command::ListFromList3:
        EdLista->setText(QStringLiteral("0"));
        // Closes just the extra options; the panel itself stays open for another command.
        PanelBase->hide();
        break;
    case Command::SalePriceFromCost:
    case Command::CostFromSalePrice:
        // info() gives both of these commands a box, so the pointer is not null here. A command
        // without one must not be added to this case.
        ci.box->setText(QStringLiteral("0"));
        break;
    // No percentage was read, so there is nothing to reset, and the panel stays visible.
    case Command::ListWithoutDecimals:
    case Command::ListRounded:
        break;
    }
}

} // namespace backoffice
