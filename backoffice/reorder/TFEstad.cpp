/*
 * Shows the marked articles of a date range in a grid and hands the same rows to a report for
 * printing. The four buttons end in list(), which reads the date boxes, starts the data module if
 * needed, runs the selection into QMarcados and sets the grid's columns. Printing goes through
 * list() first, so paper and grid come from one selection. The supplier box is filled by typing or
 * by the picker window, which calls back when it hides. Picker and report are set from outside and
 * held in QPointers, so each can be absent or destroyed earlier.
 */
#include "TFEstad.h"

#include "ErrorDictionary.h"
#include "MarkedList.h"
#include "TFSPROV.h"
#include "TfrmPreview.h"
#include "Tdm.h"
#include "TrepMARCADOS.h"
#include "data/DataGrid.h"
#include "data/QueryDataset.h"
#include "ui/DialogService.h"
#include "ui/ShowWindow.h"
#include "ui/UpperCaseValidator.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace backoffice {

namespace {
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// A null cost stays blank instead of reading as 0.00; 2.5 is shown as "2.50".
QString twoDecimals(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 2);
}
} // namespace

TFEstad::TFEstad(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , dm_(dm)
{
    setObjectName(QStringLiteral("FEstad"));
    setWindowTitle(QStringLiteral("Estadísticas"));
    QMarcados = new data::QueryDataset(dm.session(), QStringLiteral("QMarcados"), this);
    MarkedList::addQuantityField(*QMarcados);
    source_ = new data::DataSource(QMarcados, this);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("NOMBRE PROVEEDOR"), this));
    EProv = new QLineEdit(this);
    EProv->setObjectName(QStringLiteral("EProv"));
    // The validator acts on typed text only; names set by code have to be upper-cased separately,
    // as setPicker does.
    EProv->setValidator(new ui::UpperCaseValidator(EProv));
    top->addWidget(EProv, 1);
    SBProv = new QToolButton(this);
    SBProv->setObjectName(QStringLiteral("SBProv"));
    SBProv->setText(QStringLiteral("..."));
    SBProv->setToolTip(QStringLiteral("Seleccionar Proveedor"));
    top->addWidget(SBProv);
    BCerrar = new QPushButton(QStringLiteral("Cerrar &Marcados"), this);
    BCerrar->setObjectName(QStringLiteral("BCerrar"));
    top->addWidget(BCerrar);
    layout->addLayout(top);

    Paginas = new QTabWidget(this);
    Paginas->setObjectName(QStringLiteral("Paginas"));
    auto* page = new QWidget(Paginas);
    auto* pageLayout = new QVBoxLayout(page);
    auto* dates = new QHBoxLayout;
    Desde = new QLineEdit(page);
    Desde->setObjectName(QStringLiteral("Desde"));
    Desde->setPlaceholderText(kDateFormat);
    Hasta = new QLineEdit(page);
    Hasta->setObjectName(QStringLiteral("Hasta"));
    Hasta->setPlaceholderText(kDateFormat);
    dates->addWidget(new QLabel(QStringLiteral("Desde"), page));
    dates->addWidget(Desde);
    dates->addWidget(new QLabel(QStringLiteral("Hasta"), page));
    dates->addWidget(Hasta);
    dates->addStretch(1);
    pageLayout->addLayout(dates);

    DBGrid1 = new data::DataGrid(source_, {}, page);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pageLayout->addWidget(DBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    BTodos = new QPushButton(QStringLiteral("Todos los Marcados"), page);
    BProvActual = new QPushButton(QStringLiteral("Marcados Prov. Actual"), page);
    BImprimirTodos = new QPushButton(QStringLiteral("Imprimir todos"), page);
    BImprimirProv = new QPushButton(QStringLiteral("Imprimir Solo Prov. Actual"), page);
    for (QPushButton* b : {BTodos, BProvActual, BImprimirTodos, BImprimirProv})
        buttons->addWidget(b);
    pageLayout->addLayout(buttons);
    Paginas->addTab(page, QStringLiteral("Productos Marcados"));
    layout->addWidget(Paginas, 1);

    connect(BCerrar, &QPushButton::clicked, this, &QWidget::close);
    // Each button is paired with a member function, and a single lambda runs it through guarded.
    // The lambda copies the pointer, because the loop variable is gone by the time of the click.
    for (auto [button, command] : {std::pair{BTodos, &TFEstad::listAll}, std::pair{BProvActual, &TFEstad::listSupplier},
                                   std::pair{BImprimirTodos, &TFEstad::printAll},
                                   std::pair{BImprimirProv, &TFEstad::printSupplier}})
        connect(button, &QPushButton::clicked, this, [this, command] { guarded(this, [this, command] { (this->*command)(); }); });
    // The picker is tested at each click, not here, since setPicker runs after construction;
    // without a picker the button does nothing.
    connect(SBProv, &QToolButton::clicked, this, [this] {
        if (picker_) {
            ui::showWindow(picker_);
        }
    });
    resize(820, 520);
}

TFEstad::~TFEstad() = default;

// The picker must not be null, as it is used at once. Its callback keeps a plain pointer to this
// window, so the window has to be alive whenever the picker hides. A picker hidden with no
// supplier row sends an empty name, which clears the box and so selects every supplier.
void TFEstad::setPicker(TFSPROV* picker)
{
    picker_ = picker;
    picker->setChosen([this](const QString& name) { EProv->setText(name.toUpper()); });
}

// Checks Desde before Hasta and stops at the first bad text, with a warning and the focus put on
// that box. A 31st of February parses to an invalid date and is refused like plain letters. On
// false, the first date may already have been written, so callers must not use either one.
bool TFEstad::readDates(QDate& from, QDate& to)
{
    // An empty date is no date (the list stays empty); a text that is no date is refused.
    for (auto [edit, date] : {std::pair{Desde, &from}, std::pair{Hasta, &to}}) {
        const QString text = edit->text().trimmed();
        *date = text.isEmpty() ? QDate() : QDate::fromString(text, kDateFormat);
        if (!text.isEmpty() && !date->isValid()) {
            ui::DialogService::instance().warning(this, QStringLiteral("Fecha inválida: %1 (use dd/mm/aaaa)").arg(text));
            edit->setFocus();
            return false;
        }
    }
    return true;
}

// Returns false only when a date is refused, and then the previous rows stay in the grid. True
// says nothing about the number of rows: a selection that finds none also returns true.
bool TFEstad::list(const QString& supplier)
{
    QDate from, to;
    if (!readDates(from, to))
        return false;
    // The data module has to be started before the selection uses its session.
    dm_.startIfInactive();
    MarkedList::select(*QMarcados, supplier, from, to);
    DBGrid1->setColumns({
        {QStringLiteral("ARTICULO"), QStringLiteral("DESCRIPCION")},
        {QStringLiteral("CANT_MIN"), QStringLiteral("CANT. MIN")},
        {QStringLiteral("STOCK"), QStringLiteral("CANT.ACTUAL")},
        {QStringLiteral("COSTO"), QStringLiteral("COSTO"), data::FieldKind::Number, {}, twoDecimals},
        {QStringLiteral("NOMBREPRO"), QStringLiteral("PROVEEDOR")},
        {QStringLiteral("CANT_V_PEDIDO"), QStringLiteral("CANT. V. PED")},
    });
    return true;
}

void TFEstad::listAll() { list(QString()); }

// A box holding only spaces is trimmed to empty and lists the same as listAll.
void TFEstad::listSupplier() { list(EProv->text().trimmed()); }

// Selects again before printing, so the report follows the boxes as they are now and not what the
// grid showed earlier. A refused date stops here; with no report set, the grid is still refreshed
// but no preview opens.
void TFEstad::print(bool oneSupplier)
{
    const QString supplier = oneSupplier ? EProv->text().trimmed() : QString();
    if (!list(supplier) || !report_)
        return;
    // With an empty box every supplier is listed, so it prints the every-supplier layout.
    report_->fill(dm_.DB.transaction(), *QMarcados, !supplier.isEmpty());
    TfrmPreview::showPreview(*report_, 1);
}

void TFEstad::printAll() { print(false); }

void TFEstad::printSupplier() { print(true); }

} // namespace backoffice
