/*
 * Shows the PROVEED table as a card and a list over one dataset, IBTprov, so the navigator, the
 * edits and the grid follow the same current row. The constructor builds the controls and binds
 * them to DSprov, but leaves the table closed. Choosing an order runs sortBy(), which posts a
 * pending edit before the table is reopened in the new order. Closing the window commits the
 * session, which the window uses but does not own.
 */
#include "TFprov.h"

#include "CardControls.h"
#include "TableOrder.h"
#include "WindowPlacement.h"
#include "data/FieldLinks.h"
#include "ui/DialogService.h"
#include "zones/NavigatorHints.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace basic {

// The session is kept by reference, so it must outlive the window. Qt::Window keeps this a
// top-level window even when a parent is given.
TFprov::TFprov(data::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , session_(session)
{
    setObjectName(QStringLiteral("TFprov"));
    setWindowTitle(QStringLiteral("Proveedores"));
    IBTprov = new data::TableDataset(session, QStringLiteral("IBTprov"), QStringLiteral("PROVEED"), this);
    DSprov = new data::DataSource(IBTprov, this);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    top->addWidget(new QLabel(QStringLiteral("ORDENAR POR:"), this));
    ComboORDEN = new QComboBox(this);
    ComboORDEN->setObjectName(QStringLiteral("ComboORDEN"));
    ComboORDEN->addItems({QStringLiteral("NOMBRE"), QStringLiteral("NUMERO"), QString()});
    // Nothing is selected until the user chooses an order. The third, empty entry has no index
    // behind it.
    ComboORDEN->setCurrentIndex(-1);
    top->addWidget(ComboORDEN);
    Navegador = new data::Navigator(this);
    Navegador->setObjectName(QStringLiteral("Navegador"));
    Navegador->setDataSource(DSprov);
    zones::setRecordHints(*Navegador);
    top->addWidget(Navegador);
    layout->addLayout(top);

    PageControl1 = new QTabWidget(this);
    Ficha = new QWidget(PageControl1);
    auto* form = new QFormLayout(Ficha);
    EditID = new QLineEdit(Ficha);
    EditNOMBRE = new QLineEdit(Ficha);
    EditDOCUMEN = new QLineEdit(Ficha);
    EditDOM = new QLineEdit(Ficha);
    EditCPLOC = new QLineEdit(Ficha);
    EditPROVINCIA = new QLineEdit(Ficha);
    ComboRESPIVA = vatConditionCombo(Ficha);
    ComboTIPODOC = documentTypeCombo(Ficha);
    EditDESCUENTO = new QLineEdit(Ficha);
    EditTEL = new QLineEdit(Ficha);
    MemoOBS = new QPlainTextEdit(Ficha);
    form->addRow(QStringLiteral("Número"), EditID);
    form->addRow(QStringLiteral("Nombre o Razón Social"), EditNOMBRE);
    form->addRow(QStringLiteral("Nº de CUIT/DOC."), EditDOCUMEN);
    form->addRow(QStringLiteral("Domicilio"), EditDOM);
    form->addRow(QStringLiteral("Cod.  Postal"), EditCPLOC);
    form->addRow(QStringLiteral("Provincia"), EditPROVINCIA);
    form->addRow(QStringLiteral("Resp. I.V.A"), ComboRESPIVA);
    form->addRow(QStringLiteral("Tipo de documento"), ComboTIPODOC);
    form->addRow(QStringLiteral("Descuento"), EditDESCUENTO);
    form->addRow(QStringLiteral("Telefono"), EditTEL);
    form->addRow(QStringLiteral("OBSERVACIONES"), MemoOBS);
    PageControl1->addTab(Ficha, QStringLiteral("Ficha"));
    Grid = addListPage(PageControl1, Ficha, DSprov,
                       {{QStringLiteral("ID"), QStringLiteral("Número"), data::FieldKind::WholeNumber},
                        {QStringLiteral("NOMBRE"), QStringLiteral("Nombre o Razón social")},
                        {QStringLiteral("DOCUMEN"), QStringLiteral("Nº de CUIT o Documento")}});
    keepFieldWidths(Grid, {{"NOMBRE", 350}});
    layout->addWidget(PageControl1);

    auto* links = new data::FieldLinks(DSprov, this);
    links->link(EditID, QStringLiteral("ID"), data::FieldKind::WholeNumber, QStringLiteral("Número"));
    linkTexts(*links, {{EditNOMBRE, "NOMBRE"}, {EditDOCUMEN, "DOCUMEN"}, {EditDOM, "DOM"}, {EditCPLOC, "CPLOC"},
                       {EditPROVINCIA, "PROVINCIA"}, {EditTEL, "TEL"}});
    links->link(EditDESCUENTO, QStringLiteral("DESCUENTO"), data::FieldKind::Number, QStringLiteral("Descuento"));
    links->link(ComboRESPIVA, QStringLiteral("RESPIVA"));
    links->link(ComboTIPODOC, QStringLiteral("TIPODOC"));
    links->link(MemoOBS, QStringLiteral("OBS"));

    auto* buttons = new QHBoxLayout();
    BImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    BCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    BCerrar->setObjectName(QStringLiteral("BCerrar"));
    buttons->addWidget(BImprimir);
    buttons->addWidget(BCerrar);
    layout->addLayout(buttons);

    // `activated` is emitted only for a choice the user makes, so setting the index from code does
    // not sort.
    connect(ComboORDEN, &QComboBox::activated, this, &TFprov::sortBy);
    connect(BCerrar, &QPushButton::clicked, this, [this] {
        // If this commit throws, close() is not reached and the window stays open.
        commitRetaining();
        close(); // which commits again, as it always did
    });
}

// Names match in any letter case, so "NUMERO" gives ID. An unknown name gives nullopt.
std::optional<QString> TFprov::indexFields(const QString& indexName)
{
    if (indexName.compare(QLatin1String("nombre2"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("NOMBRE");
    if (indexName.compare(QLatin1String("numero"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ID");
    return std::nullopt;
}

// `item` is the position in ComboORDEN, so indexNames must keep the order of its entries: 0 leads
// to "nombre2" and NOMBRE, 1 to "numero" and ID. The empty entry, 2, returns before the table is
// touched.
void TFprov::sortBy(int item)
{
    static const char* const indexNames[] = {"nombre2", "numero"};
    if (item < 0 || item >= int(std::size(indexNames)))
        return;
    // The result is dereferenced unchecked below, so each name in indexNames must be known to
    // indexFields().
    const std::optional<QString> fields = indexFields(QString::fromLatin1(indexNames[item]));
    // This stays outside the try so that a refused post is not reported as a sorting failure.
    if (IBTprov->active())
        IBTprov->checkBrowseMode(); // a refused post keeps the row in edit and the order
    try {
        reorder(*IBTprov, *fields);
    } catch (const db::DbError&) {
        ui::DialogService::instance().error(this, QStringLiteral("ERROR, no se puede ordenar la columna"),
                                            windowTitle());
        // reorder() closes the table before changing its order, so a failure can leave it closed.
        // It is opened again only while connected, and an error from this open() goes on to the
        // caller.
        if (session_.connected())
            IBTprov->open();
    }
}

void TFprov::commitRetaining()
{
    // Closing the window while disconnected must not attempt a commit. A retaining commit keeps
    // the transaction's context, so work can go on in it.
    if (session_.connected())
        session_.commitRetaining();
}

void TFprov::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // This runs at each show, so a position the user dragged the window to is not kept.
    centreOnScreen(this);
}

void TFprov::closeEvent(QCloseEvent* event)
{
    // This also covers closings that bypass BCerrar, such as the title bar's.
    commitRetaining();
    QWidget::closeEvent(event);
}

} // namespace basic
