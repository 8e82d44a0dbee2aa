/*
 * Builds a window for editing the ZONA table, with a form tab for one record and a grid tab for
 * the list. The navigator, the grid and the linked edits share one data source over one dataset,
 * so they work on the same current record. The constructor only wires them together; the data is
 * opened later, when the window is activated with a connected session.
 */
#include "zones/TFzona.h"

#include "data/FieldLinks.h"
#include "zones/NavigatorHints.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zones {

// The session is kept by reference and must outlive the window. The widgets have Qt parents and
// are destroyed with it.
TFzona::TFzona(data::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , session_(session)
{
    setObjectName(QStringLiteral("TFzona"));
    setWindowTitle(QStringLiteral("Zonas"));
    tzona = new data::TableDataset(session, QStringLiteral("tzona"), QStringLiteral("ZONA"), this);
    DSzona = new data::DataSource(tzona, this);

    auto* layout = new QVBoxLayout(this);
    Navegador = new data::Navigator(this);
    Navegador->setObjectName(QStringLiteral("Navegador"));
    Navegador->setDataSource(DSzona);
    setRecordHints(*Navegador);
    layout->addWidget(Navegador);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Ficha = new QWidget(PageControl1);
    auto* form = new QFormLayout(Ficha);
    EditID = new QLineEdit(Ficha);
    EditID->setObjectName(QStringLiteral("EditID"));
    EditZONA = new QLineEdit(Ficha);
    EditZONA->setObjectName(QStringLiteral("EditZONA"));
    // Limits what can be typed in the field to 25 characters.
    EditZONA->setMaxLength(25);
    EditRECARGO = new QLineEdit(Ficha);
    EditRECARGO->setObjectName(QStringLiteral("EditRECARGO"));
    form->addRow(QStringLiteral("N°"), EditID);
    form->addRow(QStringLiteral("Zona"), EditZONA);
    form->addRow(QStringLiteral("Recargo"), EditRECARGO);
    // The three buttons share this parent, so Qt lets only one be checked at a time. They are not
    // passed to the field links below.
    auto* listas = new QGroupBox(Ficha);
    auto* listasLayout = new QVBoxLayout(listas);
    Lista1 = new QRadioButton(QStringLiteral("1 P. Público"), listas);
    Lista2 = new QRadioButton(QStringLiteral("2 Lista 2"), listas);
    Lista3 = new QRadioButton(QStringLiteral("3 Lista 3"), listas);
    for (QRadioButton* r : {Lista1, Lista2, Lista3})
        listasLayout->addWidget(r);
    form->addRow(listas);
    PageControl1->addTab(Ficha, QStringLiteral("Ficha"));

    Lista = new QWidget(PageControl1);
    auto* listaLayout = new QVBoxLayout(Lista);
    Grid = new data::DataGrid(Lista);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDataSource(DSzona);
    // A column without a kind, like ZONA, takes the default; the two numeric columns are given the
    // same kind as their edits in the form.
    Grid->setColumns({{QStringLiteral("ID"), QStringLiteral("N°"), data::FieldKind::WholeNumber},
                      {QStringLiteral("ZONA"), QStringLiteral("Zona")},
                      {QStringLiteral("RECARGO"), QStringLiteral("Recargo"), data::FieldKind::WholeNumber}});
    listaLayout->addWidget(Grid);
    PageControl1->addTab(Lista, QStringLiteral("Lista"));
    layout->addWidget(PageControl1);

    // Ties each edit to a column of the dataset behind DSzona; a new edit in the form needs its
    // own link call here to take part.
    auto* links = new data::FieldLinks(DSzona, this);
    links->link(EditID, QStringLiteral("ID"), data::FieldKind::WholeNumber, QStringLiteral("N°"));
    links->link(EditZONA, QStringLiteral("ZONA"));
    links->link(EditRECARGO, QStringLiteral("RECARGO"), data::FieldKind::WholeNumber, QStringLiteral("Recargo"));

    BCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    BCerrar->setObjectName(QStringLiteral("BCerrar"));
    // WA_DeleteOnClose is not set here, so closing only hides the window by default, and it can be
    // shown again with its dataset as it was.
    connect(BCerrar, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(BCerrar, 0, Qt::AlignRight);
}

void TFzona::openTable()
{
    // Does nothing without a connection, and the next activation tries again. The active test
    // keeps an open table from being reopened each time the user comes back to the window.
    if (session_.connected() && !tzona->active())
        tzona->open();
}

bool TFzona::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        openTable();
    // The event is passed on in every case, since the base class still has its own handling to do.
    return QWidget::event(event);
}

} // namespace zones
