/*
 * Builds the customers window around one CLIENTES table. The finder works on the table itself,
 * while the navigator, the list grid and the card's edits go through DSclientes, so they all
 * follow the same current customer. The constructor only prepares the table; it has to be opened
 * from outside before rows appear. The radio buttons change the table's order, and the save button
 * commits on the session, which other windows may share.
 */
#include "TFACLI.h"

#include "CardControls.h"
#include "TableOrder.h"
#include "WindowPlacement.h"
#include "data/FieldLinks.h"
#include "zones/NavigatorHints.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWhatsThis>

namespace basic {

TFACLI::TFACLI(data::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , session_(session)
{
    setObjectName(QStringLiteral("TFACLI"));
    setWindowTitle(QStringLiteral("ALTAS, BAJAS y MODIFICACIONES \"CLIENTES\""));
    IBTclientes = new data::TableDataset(session, QStringLiteral("IBTclientes"), QStringLiteral("CLIENTES"), this);
    // Must agree with the radio button checked at the start, PorNombre, or the window would show
    // one order and use another.
    IBTclientes->setIndexFieldNames(QStringLiteral("NOMBRE"));
    DSclientes = new data::DataSource(IBTclientes, this);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    top->addWidget(new QLabel(QStringLiteral("BUSCAR POR NOMBRE"), this));
    DBFinderNombre = new data::FinderEdit(this);
    DBFinderNombre->setObjectName(QStringLiteral("DBFinderNombre"));
    DBFinderNombre->setDataset(IBTclientes, QStringLiteral("NOMBRE"));
    top->addWidget(DBFinderNombre);
    Navegador = new data::Navigator(this);
    Navegador->setObjectName(QStringLiteral("Navegador"));
    Navegador->setDataSource(DSclientes);
    zones::setRecordHints(*Navegador);
    top->addWidget(Navegador);
    auto* ordenar = new QGroupBox(QStringLiteral("Ordenar"), this);
    auto* ordenarLayout = new QHBoxLayout(ordenar);
    PorNombre = new QRadioButton(QStringLiteral("Por Nombre"), ordenar);
    PorNombre->setObjectName(QStringLiteral("PorNombre"));
    // Radio buttons with the same parent exclude each other, so checking one here or in the error
    // path below clears the other.
    PorNombre->setChecked(true);
    PorNumero = new QRadioButton(QStringLiteral("Por Número"), ordenar);
    PorNumero->setObjectName(QStringLiteral("PorNumero"));
    ordenarLayout->addWidget(PorNombre);
    ordenarLayout->addWidget(PorNumero);
    top->addWidget(ordenar);
    layout->addLayout(top);

    PageControl1 = new QTabWidget(this);
    // The card is made before the list page because addListPage needs it as the target of the
    // double click; adding its tab first also makes it the page shown at the start.
    Ficha = new QWidget(PageControl1);
    auto* form = new QFormLayout(Ficha);
    EditID = new QLineEdit(Ficha);
    EditNOMBRE = new QLineEdit(Ficha);
    EditDOCUMEN = new QLineEdit(Ficha);
    EditDOM = new QLineEdit(Ficha);
    ComboTIPODOC = documentTypeCombo(Ficha);
    ComboRESPIVA = vatConditionCombo(Ficha);
    EditTEL = new QLineEdit(Ficha);
    MemoOBS = new QPlainTextEdit(Ficha);
    MemoOBS->setToolTip(QStringLiteral("Ingresar notas recordatorias."));
    form->addRow(QStringLiteral("Número"), EditID);
    form->addRow(QStringLiteral("Nombre o Razón Social"), EditNOMBRE);
    form->addRow(QStringLiteral("Nº de CUIT/DOC."), EditDOCUMEN);
    form->addRow(QStringLiteral("Domicilio"), EditDOM);
    form->addRow(QStringLiteral("Tipo de documento"), ComboTIPODOC);
    form->addRow(QStringLiteral("Resp. I.V.A"), ComboRESPIVA);
    form->addRow(QStringLiteral("Telefono"), EditTEL);
    form->addRow(QStringLiteral("Observaciones"), MemoOBS);
    PageControl1->addTab(Ficha, QStringLiteral("Ficha"));
    // Columns without a kind take the default of GridColumn; only ID is marked as a whole number.
    Grid = addListPage(PageControl1, Ficha, DSclientes,
                       {{QStringLiteral("ID"), QStringLiteral("Nº"), data::FieldKind::WholeNumber},
                        {QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE")},
                        {QStringLiteral("DOCUMEN"), QStringLiteral("DOCUMENTO")}});
    Grid->setToolTip(QStringLiteral("Datos principales del cliente"));
    // Widths go by field name, so they hold if the columns are put in another order.
    keepFieldWidths(Grid, {{"ID", 76}, {"NOMBRE", 309}, {"DOCUMEN", 121}});
    layout->addWidget(PageControl1);

    // Made once all the edits exist, since each link takes the finished control. The combos are
    // linked by their text fields TIPODOC and RESPIVA, the notes by OBS.
    auto* links = new data::FieldLinks(DSclientes, this);
    // Linked apart from the plain texts because it carries a kind and the caption "Número".
    links->link(EditID, QStringLiteral("ID"), data::FieldKind::WholeNumber, QStringLiteral("Número"));
    linkTexts(*links, {{EditNOMBRE, "NOMBRE"}, {EditDOCUMEN, "DOCUMEN"}, {EditDOM, "DOM"}, {EditTEL, "TEL"}});
    links->link(ComboTIPODOC, QStringLiteral("TIPODOC"));
    links->link(ComboRESPIVA, QStringLiteral("RESPIVA"));
    links->link(MemoOBS, QStringLiteral("OBS"));

    auto* buttons = new QHBoxLayout();
    BGuardar = new QPushButton(QStringLiteral("&GUARDAR"), this);
    BGuardar->setObjectName(QStringLiteral("BGuardar"));
    BGuardar->setToolTip(QStringLiteral("Almacenar los cambios realizados.| Forzar la escritura de los cambios al disco rigido."));
    BExportar = new QPushButton(QStringLiteral("E&XPORTAR"), this);
    BAyuda = new QPushButton(QStringLiteral("?"), this);
    BCerrar = new QPushButton(QStringLiteral("&CERRAR"), this);
    BCerrar->setObjectName(QStringLiteral("BCerrar"));
    BCerrar->setToolTip(QStringLiteral("Cerrar la ficha de clientes."));
    for (QPushButton* b : {BGuardar, BExportar, BAyuda, BCerrar})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    // A retaining commit writes the work done so far and keeps the transaction going, so the open
    // tables stay usable afterwards.
    connect(BGuardar, &QPushButton::clicked, this, [this] { session_.commitRetaining(); });
    connect(BAyuda, &QPushButton::clicked, this, [] { QWhatsThis::enterWhatsThisMode(); });
    // Closing only hides the window, as it is not set to delete itself; the same object can be
    // shown again with its table still open.
    connect(BCerrar, &QPushButton::clicked, this, &QWidget::close);
    // Takes the new index fields and the button to go back to. If moving from name to number
    // fails, PorNombre is checked again and the error passes on to the caller. The buttons are
    // connected by clicked, which setChecked does not emit, so going back starts no second
    // reorder.
    auto order = [this](const QString& fields, QRadioButton* before) {
        try {
            reorder(*IBTclientes, fields);
        } catch (...) {
            before->setChecked(true); // still in the order shown before
            throw;
        }
    };
    connect(PorNombre, &QRadioButton::clicked, this, [order, this] { order(QStringLiteral("NOMBRE"), PorNumero); });
    connect(PorNumero, &QRadioButton::clicked, this, [order, this] { order(QStringLiteral("ID"), PorNombre); });
}

// Centres the window each time it is shown, not just the first.
void TFACLI::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    centreOnScreen(this);
}

} // namespace basic
