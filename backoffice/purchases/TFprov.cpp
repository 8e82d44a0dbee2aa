/*
 * Shows suppliers as a card and as a list, both bound to dm.DSprov together with the navigator, so
 * they share one current record. Changes are made permanent by commitRetaining(), called from the
 * save button and again whenever the window closes. Printing passes a SQL text to the TQRproveedor
 * report, and two optional callbacks link the window to others: one opens the payments, the other
 * receives the chosen supplier's name.
 */
#include "TFprov.h"

#include "ErrorDictionary.h"
#include "TQRproveedor.h"
#include "Tdm.h"
#include "TfrmPreview.h"
#include "WindowRegistry.h"
#include "data/DataGrid.h"
#include "data/FieldLinks.h"
#include "data/Navigator.h"
#include "data/TableDataset.h"
#include "ui/DialogService.h"
#include "zones/NavigatorHints.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace backoffice {

TFprov::TFprov(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , dm_(dm)
{
    setObjectName(QStringLiteral("Fprov"));
    setWindowTitle(QStringLiteral("Proveedores"));
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    layout->addWidget(PageControl1, 1);

    links_ = new data::FieldLinks(dm.DSprov, this);
    auto* card = new QWidget(PageControl1);
    auto* form = new QFormLayout(card);
    // Creates an edit on the card, stores it in the member passed by reference and binds it to a
    // supplier field. Fields are plain text unless a kind is given, as for ID and DESCUENTO. The
    // order of the calls sets the order of the rows.
    const auto edit = [&](QLineEdit*& e, const char* name, const QString& caption, const QString& field,
                          data::FieldKind kind = data::FieldKind::Text) {
        e = new QLineEdit(card);
        e->setObjectName(QString::fromLatin1(name));
        form->addRow(caption, e);
        links_->link(e, field, kind, caption);
    };
    edit(DBEdit6, "DBEdit6", QStringLiteral("Número"), QStringLiteral("ID"), data::FieldKind::WholeNumber);
    edit(DBEdit7, "DBEdit7", QStringLiteral("Nombre o Razón Social"), QStringLiteral("NOMBRE"));
    edit(DBEdit1, "DBEdit1", QStringLiteral("Domicilio"), QStringLiteral("DOM"));
    edit(DBEdit2, "DBEdit2", QStringLiteral("Cod.  Postal"), QStringLiteral("CPLOC"));
    edit(DBEdit3, "DBEdit3", QStringLiteral("Provincia"), QStringLiteral("PROVINCIA"));
    DBComboBox1 = new QComboBox(card);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->addItems({"1  Resp. Inscripto", "2  Resp. No Inscripto", "3  Exento", "4  No Responsable",
        "5  Consumidor Final", "6  Resp. No I. v.b.u.", "7  Resp. Monotributo", "8  No categorizado"});
    form->addRow(QStringLiteral("Resp. I.V.A"), DBComboBox1);
    links_->link(DBComboBox1, QStringLiteral("RESPIVA"));
    DBComboBox2 = new QComboBox(card);
    DBComboBox2->setObjectName(QStringLiteral("DBComboBox2"));
    DBComboBox2->addItems({"1  CUIT", "2  Libreta de E.", "3  Libreta Cívica", "4  D. N. I", "5  Pasaporte",
        "6  Cédula de Id.", "7  Sin calificador"});
    form->addRow(QStringLiteral("Tipo de documento"), DBComboBox2);
    links_->link(DBComboBox2, QStringLiteral("TIPODOC"));
    edit(DBEdit8, "DBEdit8", QStringLiteral("Nº de CUIT/DOC."), QStringLiteral("DOCUMEN"));
    edit(DBEdit4, "DBEdit4", QStringLiteral("Descuento"), QStringLiteral("DESCUENTO"), data::FieldKind::Number);
    edit(DBEdit5, "DBEdit5", QStringLiteral("Telefono"), QStringLiteral("TEL"));
    DBMemo1 = new QPlainTextEdit(card);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    form->addRow(QStringLiteral("OBSERVACIONES"), DBMemo1);
    links_->link(DBMemo1, QStringLiteral("OBS"));
    edit(RzDBEdit1, "RzDBEdit1", QStringLiteral("Correo electrónico"), QStringLiteral("EMAIL"));
    PageControl1->addTab(card, QStringLiteral("Ficha"));

    DBGrid1 = new data::DataGrid(dm.DSprov,
        {{QStringLiteral("ID"), QStringLiteral("Número")}, {QStringLiteral("NOMBRE"), QStringLiteral("Nombre o Razón social")},
            {QStringLiteral("DOCUMEN"), QStringLiteral("Nº de CUIT o Documento")}},
        PageControl1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Column 1 is NOMBRE, counted from 0 in the field list above, so reordering that list means
    // changing this index too.
    DBGrid1->setColumnWidth(1, 350);
    PageControl1->addTab(DBGrid1, QStringLiteral("Lista"));
    // Tab 0 is the card because it was added first. No record has to be passed over, since the
    // grid and the card follow the same data source.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { PageControl1->setCurrentIndex(0); });

    DBNavigator1 = new data::Navigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(dm.DSprov);
    zones::setRecordHints(*DBNavigator1);
    layout->addWidget(DBNavigator1);

    auto* bar = new QHBoxLayout;
    ComboORDEN = new QComboBox(this);
    ComboORDEN->setObjectName(QStringLiteral("ComboORDEN"));
    // sortBy() works with the position, not the text: 0 is the name and 1 the number, so the order
    // of these items must match it.
    ComboORDEN->addItems({QStringLiteral("NOMBRE"), QStringLiteral("NUMERO")});
    bar->addWidget(new QLabel(QStringLiteral("ORDENAR POR:"), this));
    bar->addWidget(ComboORDEN);
    SpeedButton2 = new QPushButton(QStringLiteral("&Imprimir"), this);
    RzMenuButton1 = new QToolButton(this);
    RzMenuButton1->setText(QStringLiteral("Imprimir"));
    // The button has no action of its own; pressing it opens the menu straight away.
    RzMenuButton1->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(RzMenuButton1);
    // The menu entries carry their own sort order, so the printed list does not depend on what
    // ComboORDEN shows.
    menu->addAction(QStringLiteral("Ordenado por Nombre"), this,
        [this] { print(QStringLiteral("select * from PROVEED Order by nombre")); });
    menu->addAction(QStringLiteral("Ordenado por Número"), this,
        [this] { print(QStringLiteral("select * from PROVEED Order by ID")); });
    RzMenuButton1->setMenu(menu);
    SpeedButton1 = new QPushButton(QStringLiteral("Ver Cuenta Cte"), this);
    SpeedButton3 = new QPushButton(QStringLiteral("&GUARDAR"), this);
    SpeedButton3->setToolTip(QStringLiteral("Almacenar los cambios realizados."));
    BitBtn1 = new QPushButton(QStringLiteral("&Cerrar"), this);
    // The element type is spelled out because the list mixes QPushButton and QToolButton pointers,
    // from which no common type can be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton2, RzMenuButton1, SpeedButton1, SpeedButton3, BitBtn1})
        bar->addWidget(w);
    layout->addLayout(bar);

    // activated is emitted only when the user picks an item, so setting the combo box in code does
    // not sort the dataset.
    connect(ComboORDEN, &QComboBox::activated, this, &TFprov::sortBy);
    // Reads the SQL of IBQPRO at the moment of the click, so the report follows whatever query is
    // set there by then.
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { print(dm_.IBQPRO->sql()); });
    // Does nothing while no callback has been set.
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { if (openPayments_) openPayments_(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { guarded(this, [this] { dm_.commitRetaining(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        // The name is handed over before close(), while the record is still current, and only if
        // there is one. Closing the window by its frame skips this step, so the callback is not
        // called then.
        if (putSupplier_ && dm_.IBprov->active() && !dm_.IBprov->isEmpty())
            putSupplier_(dm_.IBprov->asString(QStringLiteral("NOMBRE")));
        close();
    });
}

// An index other than 1 sorts by name, so that is the fallback as well as item 0.
void TFprov::sortBy(int index)
{
    try {
        dm_.IBprov->setIndexFieldNames(index == 1 ? QStringLiteral("ID") : QStringLiteral("NOMBRE"));
    } catch (const std::exception&) {
        ui::DialogService::instance().error(this, QStringLiteral("ERROR, no se puede ordenar la columna"));
        // The failed change may have left the dataset closed, so it is opened again, in a guarded
        // call of its own because this can fail too.
        guarded(this, [this] { dm_.IBprov->open(); });
    }
}

void TFprov::print(const QString& sql)
{
    guarded(this, [&] {
        // The report reads through the session's transaction, so one must be active before it is
        // passed to fill(). The report is filled before the preview opens, and an exception while
        // filling skips the preview.
        dm_.startIfInactive();
        auto* list = windows().find<TQRproveedor>(QStringLiteral("TQRproveedor"));
        list->fill(dm_.session().transaction(), sql);
        TfrmPreview::showPreview(*list, 1);
    });
}

// Also runs for the close button, as close() sends this event, so pending work is committed
// without a question whichever way the window is closed. The event is accepted after the commit
// attempt without looking at its outcome.
void TFprov::closeEvent(QCloseEvent* event)
{
    guarded(this, [this] { dm_.commitRetaining(); });
    event->accept();
}

} // namespace backoffice
