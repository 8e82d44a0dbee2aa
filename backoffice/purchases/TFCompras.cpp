/*
 * Runs the window where a supplier's invoice is entered line by line and then stored. The articles
 * table and the supplier table IBprov drive the entry boxes through their current rows, so moving
 * either row refills what the user sees. addLine turns the boxes into a line in lines_, the model
 * behind the grid, and adds that line's VAT to vat_; refreshTotals then redraws the footer from
 * both. savePurchase copies the header into an InvoiceHeader, hands it with lines_ to
 * PurchaseInvoice, and empties the grid only once the invoice is stored. build must run before the
 * slots are used, because they read the widget pointers it fills.
 */
#include "TFCompras.h"

#include "DepositMode.h"
#include "DocumentSave.h"
#include "ErrorDictionary.h"
#include "EscapeBack.h"
#include "PriceModel.h"
#include "PurchaseInvoice.h"
#include "TCargaRap.h"
#include "TFsinfinder1.h"
#include "Tdm.h"
#include "WindowRegistry.h"
#include "data/FinderEdit.h"
#include "data/TableDataset.h"
#include "numbers/Rounding.h"
#include "settings/PropsSaver.h"
#include "settings/SettingsStore.h"
#include "ui/Clock.h"
#include "ui/DialogService.h"
#include "ui/ShowWindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace backoffice {

namespace {

// The object name is set along with the widget so that lookups by name, such as findChild, can
// reach it. The parent owns the widget, so the returned pointer must not be deleted by the caller.
QLineEdit* lineEdit(QWidget* parent, const char* name, const QString& text = {})
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QLabel* label(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Rounds half away from zero before formatting, so the two decimals come from the shared rounding
// rule and not from how QString::number treats the binary value. For example, 12.5 becomes "$
// 12.50".
QString money(double value)
{
    return QStringLiteral("$ %1").arg(QString::number(numbers::roundHalfAway(value, 2), 'f', 2));
}

// Same rounding as money but without the sign, for boxes whose text is parsed again as a number:
// 12.5 becomes "12.50".
QString plain(double value)
{
    return QString::number(numbers::roundHalfAway(value, 2), 'f', 2);
}

// A box's number, or nothing after telling the user which box holds no number.
std::optional<double> boxNumber(QWidget* parent, QLineEdit* box, const QString& caption)
{
    // Works on a copy of the text, so dropping the "$" leaves the box untouched and the message
    // below can quote exactly what was typed. "$12.50" is parsed as "12.50".
    QString text = box->text();
    text.remove(u'$');
    if (const auto n = numbers::parseNumber(text))
        return n;
    ui::DialogService::instance().error(parent,
        QStringLiteral("El valor de \"%1\" no es un número válido: \"%2\".").arg(caption, box->text()));
    // The focus goes to the offending box so the user can correct it at once. The caller must stop
    // on nullopt, since the user has already been told.
    box->setFocus();
    return std::nullopt;
}

} // namespace

// The order of the steps matters. lines_ exists before build because the grid takes it as its
// model, and the saved settings load after build because they are written into EP2. Qt::Window
// keeps this a top-level window even when a parent is given.
TFCompras::TFCompras(Tdm& dm, data::TableDataset& articles, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , dm_(dm)
    , articles_(articles)
    , lines_(PurchaseInvoice::makeLines())
{
    setObjectName(QStringLiteral("FCompras"));
    setWindowTitle(QStringLiteral("Compras"));
    TCOMPRAS = new data::TableDataset(dm.session(), QStringLiteral("TCOMPRAS"), QStringLiteral("COMPRAS"), this);
    // With ID as the index, the last row is the one with the highest ID, which is what
    // showLastInvoice relies on.
    TCOMPRAS->setIndexFieldNames(QStringLiteral("ID"));
    TCOMPRAS->setReadOnly(true);
    build();

    // EP2 is passed by pointer, so it has to be created already. Only its text is listed here,
    // under the name Text2; the other boxes start from the defaults given in build.
    auto* saver = new settings::PropsSaver(this, settings::SettingsStore::registryKey(QStringLiteral("\\Software\\Brenwick\\Dravik")),
        {{EP2, "text", QStringLiteral("Text2")}});
    saver->load();

    connect(&articles_, &data::Dataset::currentChanged, this, &TFCompras::articleMoved);
    // Shows the current supplier's ID beside the finder, and goes blank when the table is closed
    // so that no field is read from an inactive dataset.
    connect(dm_.IBprov, &data::Dataset::currentChanged, this, [this] {
        DBText2->setText(dm_.IBprov->active() ? dm_.IBprov->asString(QStringLiteral("ID")) : QString());
    });
    // The connection above reports later moves only, so the row that is already current has to be
    // loaded by hand.
    articleMoved();
    // In deposit mode the margin and sale price cannot be edited, and addLine matches this by not
    // reading the price box.
    if (depositMode()) {
        CUMARGEN->setEnabled(false);
        PRventa->setEnabled(false);
    }
    guarded(this, [this] { showLastInvoice(); });
}

// The search window can outlive this one and would keep a pointer to it as receiver, so the
// pointer is withdrawn here. search_ is a QPointer and reads as null if the search window was
// destroyed first.
TFCompras::~TFCompras()
{
    if (search_)
        search_->setReceiver(nullptr);
}

// Builds the widgets from top to bottom and connects them at the end. The header comes before the
// line entry although its handlers use bart, EditIVA2 and Ec; that works because the lambdas
// capture this and read those members only when an event arrives.
void TFCompras::build()
{
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    BNUEVA = button(this, "BNUEVA", QStringLiteral("&Nueva"));
    SpeedButton6 = button(this, "SpeedButton6", QStringLiteral("&Guardar"));
    SpeedButton6->setToolTip(QStringLiteral("Guardar Compra F5"));
    // setShortcut has to follow the caption: the "&" in a button's text already sets an Alt
    // shortcut, and this call replaces it. Calling setText later would in turn overwrite F5. The
    // same holds for the other buttons given a key here.
    SpeedButton6->setShortcut(Qt::Key_F5);
    SpeedButton7 = button(this, "SpeedButton7", QStringLiteral("&Borrar"));
    SpeedButton7->setToolTip(QStringLiteral("Borrar factura de compra SHIFT+Del"));
    SpeedButton7->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    SpeedButton1 = button(this, "SpeedButton1", QStringLiteral("&Consultar"));
    SpeedButton1->setToolTip(QStringLiteral("Consultar facturas guardadas F6"));
    SpeedButton1->setShortcut(Qt::Key_F6);
    SpeedButton2 = button(this, "SpeedButton2", QStringLiteral("&Pagos"));
    SpeedButton2->setToolTip(QStringLiteral("Pago a proveedores F7"));
    SpeedButton2->setShortcut(Qt::Key_F7);
    SpeedButton3 = button(this, "SpeedButton3", QStringLiteral("Nuevo &Artículo"));
    LISTA = button(this, "LISTA", QStringLiteral("Buscar"));
    LISTA->setToolTip(QStringLiteral("Lista de productos"));
    SpeedButton10 = button(this, "SpeedButton10", QStringLiteral("&Salir de Compras"));
    Binstr = button(this, "Binstr", QStringLiteral("Ins&trucciones"));
    // Both stay disabled until setOpeners supplies something to open.
    SpeedButton1->setEnabled(false);
    SpeedButton2->setEnabled(false);
    for (QPushButton* b : {BNUEVA, SpeedButton6, SpeedButton7, SpeedButton1, SpeedButton2, SpeedButton3, LISTA,
             SpeedButton10, Binstr})
        bar->addWidget(b);
    layout->addLayout(bar);

    PanInst = new QLabel(QStringLiteral(
        "Instrucciones\n1. Pulse \"Nueva\"\n2. Ingrese el número de factura, tomando como referencia la última "
        "factura ingresada.\n3. Utilice el cuadro \"Proveedor\" para buscar el proveedor correspondiente, ingrese "
        "las primeras letras del nombre, y pulse \"Enter\" para buscarlo.\n4. Elija la letra de la factura y la "
        "tasa de I.V.A.\n5. Busque los productos por descripción o por código de fabricante.\n6. Cambie el "
        "\"Nuevo P. Costo\" si es necesario, pulse \"Enter\" para indicar la Cantidad o Escape para volver a "
        "buscar; Puede modificar manualmente el precio de venta del producto asignando 0 al \"Margen de "
        "ganancia\"\n7. Indique la cantidad y pulse \"Enter\"; repita los pasos 5 a 7 y, al terminar, pulse "
        "\"Guardar\"."), this);
    PanInst->setObjectName(QStringLiteral("PanInst"));
    PanInst->hide();
    layout->addWidget(PanInst);
    connect(Binstr, &QPushButton::clicked, PanInst, [this] { PanInst->setVisible(!PanInst->isVisible()); });

    layout->addWidget(buildHeader());
    layout->addWidget(buildLineEntry());

    Grid11 = new QTableView(this);
    Grid11->setObjectName(QStringLiteral("Grid11"));
    Grid11->setModel(lines_.get());
    Grid11->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid11->setSelectionMode(QAbstractItemView::SingleSelection);
    // Shows the columns up to Vat plus Amount and Code. The rest are hidden in the view only;
    // their values remain in the model.
    for (int c = 0; c < PurchaseInvoice::ColumnCount; ++c)
        Grid11->setColumnHidden(c, !(c <= PurchaseInvoice::Vat || c == PurchaseInvoice::Amount || c == PurchaseInvoice::Code));
    Grid11->setColumnWidth(PurchaseInvoice::Description, 300);
    layout->addWidget(Grid11, 1);

    auto* foot = new QHBoxLayout;
    BOLINEA = button(this, "BOLINEA", QStringLiteral("Borrar Línea Seccionada"));
    foot->addWidget(BOLINEA);
    foot->addStretch(1);
    Totalcom = label(this, "Totalcom");
    CUIVA = label(this, "CUIVA");
    CuNETO = label(this, "CuNETO");
    foot->addWidget(new QLabel(QStringLiteral("SUBTOTAL NETO:"), this));
    foot->addWidget(CuNETO);
    foot->addWidget(new QLabel(QStringLiteral("IVA"), this));
    foot->addWidget(CUIVA);
    foot->addWidget(new QLabel(QStringLiteral("TOTAL"), this));
    foot->addWidget(Totalcom);
    layout->addLayout(foot);
    layout->addWidget(new QLabel(QStringLiteral(
        "Nota: Utilice \"Enter\" para avanzar entre los cuadros, o \"Escape\" para retroceder."), this));
    // Fills the three footer labels for an empty invoice. It must come after they are created,
    // since refreshTotals writes to them without a null check.
    refreshTotals();

    auto* menuBar = new QMenuBar(this);
    // Several entries click the matching button instead of calling the method, so they share its
    // handler. click() does nothing on a disabled button, which keeps the query and payments
    // entries inert until setOpeners has enabled their buttons.
    QMenu* menu = menuBar->addMenu(QStringLiteral("&Compras"));
    menu->addAction(QStringLiteral("&Nueva factura de compras"), BNUEVA, &QPushButton::click);
    menu->addAction(QStringLiteral("&Guardar Factura"), this, [this] { savePurchase(); });
    menu->addAction(QStringLiteral("Borrar &Todo"), SpeedButton7, &QPushButton::click);
    menu->addAction(QStringLiteral("&Consultar Facturas guardadas"), SpeedButton1, &QPushButton::click);
    menu->addAction(QStringLiteral("&Pago a proveedores..."), SpeedButton2, &QPushButton::click);
    menu->addAction(QStringLiteral("&Salir de Compras"), this, &QWidget::close);
    layout->setMenuBar(menuBar);

    // Database work started from a button runs inside guarded, so an error is dealt with there and
    // not thrown through Qt's signal delivery. savePurchase is connected without it because it
    // wraps its own steps in saveDocument and guarded.
    connect(BNUEVA, &QPushButton::clicked, this, [this] { guarded(this, [this] { newPurchase(); }); });
    connect(SpeedButton6, &QPushButton::clicked, this, [this] { savePurchase(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [] { showNewArticleWindow(); });
    connect(LISTA, &QPushButton::clicked, this, &TFCompras::searchArticle);
    connect(SpeedButton7, &QPushButton::clicked, this, [this] { guarded(this, [this] { clearAll(); }); });
    connect(SpeedButton10, &QPushButton::clicked, this, &QWidget::close);
    connect(BOLINEA, &QPushButton::clicked, this, &TFCompras::deleteLine);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { if (openQuery_) openQuery_(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { if (openPayments_) openPayments_(); });
}

// Creates the header panel hidden; newPurchase shows it, and choosing a supplier, picking an
// invoice letter or pressing Enter in the VAT box hides it again. Hiding does not clear the
// fields, so savePurchase can still read them.
QWidget* TFCompras::buildHeader()
{
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* form = new QFormLayout(Panel3);
    FF1 = new QDateEdit(ui::Clock::instance().today(), Panel3);
    FF1->setObjectName(QStringLiteral("FF1"));
    FF1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    FF1->setCalendarPopup(true);
    form->addRow(QStringLiteral("FECHA FACTURA"), FF1);
    Enumfac1 = lineEdit(Panel3, "Enumfac1", QStringLiteral("0001"));
    Enumfac2 = lineEdit(Panel3, "Enumfac2", QStringLiteral("0001"));
    ENumFac = lineEdit(Panel3, "ENumFac", QStringLiteral("0001"));
    auto* number = new QHBoxLayout;
    number->addWidget(new QLabel(QStringLiteral("Sucursal"), Panel3));
    number->addWidget(Enumfac1);
    number->addWidget(new QLabel(QStringLiteral("- Nº PV"), Panel3));
    number->addWidget(Enumfac2);
    number->addWidget(new QLabel(QStringLiteral("- Nº FACTURA"), Panel3));
    number->addWidget(ENumFac);
    form->addRow(number);
    Edit4 = lineEdit(Panel3, "Edit4", QStringLiteral("001- 0000001"));
    form->addRow(QStringLiteral("Nº REMITO"), Edit4);
    CC = new QComboBox(Panel3);
    CC->setObjectName(QStringLiteral("CC"));
    CC->addItems({QStringLiteral("CONTADO"), QStringLiteral("CTA. CORRIENTE"), QStringLiteral("CHEQUE"), QStringLiteral("OTROS ")});
    form->addRow(QStringLiteral("CONDICIÓN"), CC);
    np = new data::FinderEdit(Panel3);
    np->setObjectName(QStringLiteral("np"));
    np->setDataset(dm_.IBprov, QStringLiteral("NOMBRE"));
    DBText2 = label(Panel3, "DBText2");
    auto* supplier = new QHBoxLayout;
    supplier->addWidget(np, 1);
    supplier->addWidget(DBText2);
    form->addRow(QStringLiteral("Proveedor"), supplier);
    tf = new QComboBox(Panel3);
    tf->setObjectName(QStringLiteral("tf"));
    tf->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    form->addRow(QStringLiteral("TIPO FAC."), tf);
    DBEdit3 = lineEdit(Panel3, "DBEdit3");
    form->addRow(QStringLiteral("I.V.A. %"), DBEdit3);
    CEstado = new QComboBox(Panel3);
    CEstado->setObjectName(QStringLiteral("CEstado"));
    CEstado->addItems({QStringLiteral("PAGADO"), QStringLiteral("DEBE")});
    form->addRow(QStringLiteral("ESTADO"), CEstado);
    DBEdit1 = label(Panel3, "DBEdit1");
    form->addRow(QStringLiteral("ULTIMA FAC. INGRESADA"), DBEdit1);
    btook = button(Panel3, "btook", QStringLiteral("Ok"));
    form->addRow(btook);
    Panel3->hide();

    for (QLineEdit* e : {Enumfac1, Enumfac2, ENumFac}) {
        connect(e, &QLineEdit::returnPressed, np, [this] { np->setFocus(); });
        // editingFinished fires on Enter and also when the box loses focus, so the duplicate check
        // runs even if the user leaves with the mouse.
        connect(e, &QLineEdit::editingFinished, this, [this] { guarded(this, [this] { checkDuplicateNumber(); }); });
    }
    connect(Edit4, &QLineEdit::returnPressed, CC, [this] { CC->setFocus(); });
    // activated is emitted only when the user picks an entry, even the one already selected, so
    // accepting the default "A" from the list also moves on to the article search.
    connect(tf, &QComboBox::activated, this, [this] {
        Panel3->hide();
        bart->setFocus();
    });
    connect(np, &data::FinderEdit::notFound, this, [this] {
        ui::DialogService::instance().warning(this, QStringLiteral("No se encontró el PROVEEDOR solicitado"));
    });
    // Enter in the supplier box goes through the button, so keyboard and mouse both end in
    // supplierChosen.
    connect(np, &QLineEdit::returnPressed, btook, &QPushButton::click);
    connect(btook, &QPushButton::clicked, this, &TFCompras::supplierChosen);
    // The header's rate is the lines' default: it goes to the line's VAT box, never into an article.
    connect(DBEdit3, &QLineEdit::textEdited, this, [this](const QString& text) { EditIVA2->setText(text); });
    connect(DBEdit3, &QLineEdit::returnPressed, this, [this] { Panel3->hide(); Ec->setFocus(); });
    return Panel3;
}

// Creates the boxes for one line and chains them with Enter: code, cost, margin, VAT, quantity,
// then the add button. Both finders work on the same articles_ table, so they share one current
// row, and that row is the article addLine uses.
QWidget* TFCompras::buildLineEntry()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel6"));
    auto* form = new QFormLayout(panel);
    busca = new data::FinderEdit(panel);
    busca->setObjectName(QStringLiteral("busca"));
    busca->setDataset(&articles_, QStringLiteral("CODFAB"));
    form->addRow(QStringLiteral("Buscar x CODIGO"), busca);
    bart = new data::FinderEdit(panel);
    bart->setObjectName(QStringLiteral("bart"));
    bart->setDataset(&articles_, QStringLiteral("ARTICULO"));
    form->addRow(QStringLiteral("Descripción del artículo:"), bart);
    RzDBLabel1 = label(panel, "RzDBLabel1");
    form->addRow(RzDBLabel1);
    DBText3 = label(panel, "DBText3");
    form->addRow(QStringLiteral("Cantidad Actual en Stock"), DBText3);
    DBText4 = label(panel, "DBText4");
    form->addRow(QStringLiteral("Cantidad Minima: "), DBText4);
    DBEdit4 = label(panel, "DBEdit4");
    form->addRow(QStringLiteral("Nº"), DBEdit4);
    CuCOSTOANT = label(panel, "CuCOSTOANT");
    form->addRow(QStringLiteral("Referencia Ultimo Costo"), CuCOSTOANT);
    costo = lineEdit(panel, "costo");
    form->addRow(QStringLiteral("Nuevo Costo"), costo);
    CUMARGEN = lineEdit(panel, "CUMARGEN", QStringLiteral("0"));
    form->addRow(QStringLiteral("Margen de ganancia"), CUMARGEN);
    PRventa = lineEdit(panel, "PRventa");
    form->addRow(QStringLiteral("Nuevo P. Venta"), PRventa);
    EditIVA2 = lineEdit(panel, "EditIVA2", QStringLiteral("0"));
    form->addRow(QStringLiteral("Cambiar I.V.A."), EditIVA2);
    Ec = lineEdit(panel, "Ec", QStringLiteral("1"));
    form->addRow(QStringLiteral("Indique en este cuadro la cantidad comprada"), Ec);
    EP2 = lineEdit(panel, "EP2");
    form->addRow(QStringLiteral("Que porcentaje se le aplicará a la Lista 2"), EP2);
    agregar = button(panel, "agregar", QStringLiteral("Agregar"));
    OK = button(panel, "OK", QStringLiteral("OK"));
    // OK is not placed in the layout and stays hidden. It serves as a trigger: Enter in bart and
    // articleChosen both click it to run fillFromDescription, which works because click() needs an
    // enabled button, not a visible one.
    OK->hide();
    form->addRow(agregar);

    connect(busca, &data::FinderEdit::notFound, this, [this] {
        ui::DialogService::instance().warning(this, QStringLiteral("No se encontró el producto solicitado"));
        busca->setFocus();
    });
    connect(busca, &QLineEdit::returnPressed, costo, [this] { costo->setFocus(); });
    connect(bart, &QLineEdit::returnPressed, OK, &QPushButton::click);
    connect(OK, &QPushButton::clicked, this, [this] { fillFromDescription(); });
    // textEdited reports typing only, not setText. Code that fills costo or CUMARGEN therefore has
    // to call costChanged itself, as articleMoved and fillFromDescription do.
    connect(costo, &QLineEdit::textEdited, this, &TFCompras::costChanged);
    connect(CUMARGEN, &QLineEdit::textEdited, this, &TFCompras::costChanged);
    // A disabled box cannot take the focus, so in deposit mode, where CUMARGEN is disabled, Enter
    // goes straight to the VAT box.
    connect(costo, &QLineEdit::returnPressed, this, [this] { (CUMARGEN->isEnabled() ? CUMARGEN : EditIVA2)->setFocus(); });
    connect(CUMARGEN, &QLineEdit::returnPressed, EditIVA2, [this] { EditIVA2->setFocus(); });
    connect(PRventa, &QLineEdit::returnPressed, EditIVA2, [this] { EditIVA2->setFocus(); });
    connect(EditIVA2, &QLineEdit::returnPressed, Ec, [this] { Ec->setFocus(); });
    connect(Ec, &QLineEdit::returnPressed, this, [this] {
        agregar->click();
        busca->setFocus();
    });
    // Esc goes back to look for another article.
    auto* escape = new EscapeBack(this);
    // Each pair is the box where Esc is pressed and the box it returns to. From the quantity the
    // way back is VAT, cost, code; it passes over the margin, which may be disabled.
    escape->add(costo, busca);
    escape->add(CUMARGEN, costo);
    escape->add(PRventa, CUMARGEN);
    escape->add(EditIVA2, costo);
    escape->add(Ec, EditIVA2);
    connect(agregar, &QPushButton::clicked, this, &TFCompras::addLine);
    return panel;
}

// Stores the two callbacks and enables each button only if its function is not empty. Passing an
// empty function disables that button again.
void TFCompras::setOpeners(std::function<void()> query, std::function<void()> payments)
{
    openQuery_ = std::move(query);
    openPayments_ = std::move(payments);
    SpeedButton1->setEnabled(bool(openQuery_));
    SpeedButton2->setEnabled(bool(openPayments_));
}

// Reloads the line boxes from the current article. With the table closed or empty, the texts go
// blank and the cost becomes 0.00, so nothing from the previous article remains on show. Whatever
// the user had typed as cost or VAT is replaced.
void TFCompras::articleMoved()
{
    const bool has = articles_.active() && !articles_.isEmpty();
    const auto text = [&](const char* field) { return has ? articles_.asString(QString::fromLatin1(field)) : QString(); };
    RzDBLabel1->setText(text("ARTICULO"));
    DBText3->setText(text("STOCK"));
    DBText4->setText(text("CANT_MIN"));
    DBEdit4->setText(text("ID"));
    // The new cost starts as the last one.
    const double last = has ? articles_.asDouble(QStringLiteral("COSTO")) : 0;
    CuCOSTOANT->setText(DocumentLines::amountText(last));
    costo->setText(plain(last));
    // Needed because setText on costo does not emit textEdited; without it the sale price would
    // still belong to the previous article.
    costChanged();
    // Only a null PIVA, or no article at all, falls back to 21. A stored rate of 0 is not null and
    // is kept as it is.
    EditIVA2->setText(has && !articles_.value(QStringLiteral("PIVA")).isNull() ? text("PIVA") : QStringLiteral("21"));
}

// Recomputes the sale price from cost and margin, with an empty margin counting as 0. While either
// box holds text that is not a number, the price is left alone, so half-typed input does not wipe
// it. A price typed by hand lasts until the next call.
void TFCompras::costChanged()
{
    const auto cost = numbers::parseNumber(costo->text());
    const auto margin = numbers::parseNumber(CUMARGEN->text().isEmpty() ? QStringLiteral("0") : CUMARGEN->text());
    if (cost && margin)
        PRventa->setText(plain(PriceModel::priceFromMargin(*cost, *margin)));
}

// Hands this window to the registered search window as its receiver; the article picked there
// comes back through articleChosen. If no such window is registered, nothing happens.
void TFCompras::searchArticle()
{
    search_ = windows().find<TFsinfinder1>(QStringLiteral("TFsinfinder1"));
    if (!search_)
        return;
    search_->setReceiver(this);
    // Modality only takes effect on a hidden window.
    search_->hide();
    search_->setWindowModality(Qt::ApplicationModal);
    ui::showWindow(search_);
}

void TFCompras::articleChosen(const QString& artzip, const QString& codfab)
{
    // Both texts are set before OK is clicked because fillFromDescription looks the cost up by the
    // text in bart. addLine later takes them as the line's description and code.
    bart->setText(artzip);
    busca->setText(codfab);
    // The chosen article itself, not the first one whose code merely starts the same.
    const bool found = articles_.active()
        && (codfab.isEmpty() ? articles_.locate(QStringLiteral("ARTZIP"), artzip)
                             : articles_.locate(QStringLiteral("CODFAB"), codfab));
    if (!found)
        ui::DialogService::instance().warning(this, QStringLiteral("No se encontró el producto solicitado"));
    OK->click();
}

// Fetches the cost of the article whose ARTZIP equals the text in bart and recomputes the sale
// price from it. No matching row gives a cost of 0.00.
void TFCompras::fillFromDescription()
{
    // The focus moves first, so the user lands in the VAT box whether or not the query succeeds.
    EditIVA2->setFocus();
    try {
        db::Query q(dm_.session().transaction(),
            QStringLiteral("select COSTO from ARTICULOS where ARTZIP = :a order by ARTZIP"));
        q.setParam(QStringLiteral("a"), bart->text());
        q.exec();
        costo->setText(plain(q.next() ? q.asDouble(QStringLiteral("COSTO")) : 0));
        costChanged();
    } catch (const std::exception&) {
        // A failed query is not reported; cost and price both show 0.00. The price is set
        // explicitly because the exception may have skipped costChanged.
        costo->setText(plain(0));
        PRventa->setText(plain(0));
    }
}

// Opens the header for entry with today's date and an up-to-date last invoice number, which the
// on-screen instructions tell the user to go by. Lines already in the grid and the other header
// fields are left as they are.
void TFCompras::newPurchase()
{
    Panel3->show();
    showLastInvoice();
    FF1->setDate(ui::Clock::instance().today());
    ENumFac->setFocus();
}

void TFCompras::supplierChosen()
{
    Panel3->hide();
    busca->setFocus();
}

// Checks the boxes one after another and adds the line only when they have all passed, so a
// refused entry changes neither lines_ nor vat_. The article's ID and present price come from the
// current row of articles_, not from the boxes.
void TFCompras::addLine()
{
    if (!articles_.active() || articles_.isEmpty()) {
        ui::DialogService::instance().warning(this, QStringLiteral("No se encontró el producto solicitado"));
        return;
    }
    const auto cost = boxNumber(this, costo, QStringLiteral("Nuevo Costo"));
    if (!cost)
        return;
    const auto quantity = boxNumber(this, Ec, QStringLiteral("Cantidad"));
    if (!quantity)
        return;
    // In deposit mode the short circuit skips the price box and the line carries 0. Otherwise the
    // parsed price is assigned, and an unreadable one ends the method.
    std::optional<double> price = 0.0;
    if (!depositMode() && !(price = boxNumber(this, PRventa, QStringLiteral("Nuevo P. Venta"))))
        return;
    InvoiceLineInput line;
    line.articleId = articles_.asInt(QStringLiteral("ID"));
    // What stands in the finder boxes takes precedence; the table's own description and code are
    // used only when a box is empty.
    line.description = bart->text().isEmpty() ? articles_.asString(QStringLiteral("ARTICULO")) : bart->text();
    line.code = busca->text().isEmpty() ? articles_.asString(QStringLiteral("CODFAB")) : busca->text();
    line.quantity = *quantity;
    line.cost = *cost;
    line.vatRate = EditIVA2->text();
    line.salePrice = *price;
    line.currentPrice = articles_.asDouble(QStringLiteral("PRUN"));
    line.margin = CUMARGEN->text();
    // Without a current supplier the line gets ID 0 and the name as typed in np.
    line.supplierId = dm_.IBprov->active() && !dm_.IBprov->isEmpty() ? dm_.IBprov->asInt(QStringLiteral("ID")) : 0;
    line.supplierName = dm_.IBprov->active() && !dm_.IBprov->isEmpty() ? dm_.IBprov->asString(QStringLiteral("NOMBRE")) : np->text();
    // The selected grid row goes along with the line, or -1 when no row is selected.
    const QModelIndex selected = Grid11->currentIndex();
    PurchaseInvoice::addLine(*lines_, selected.isValid() ? selected.row() : -1, line, depositMode());
    const double rate = numbers::parseNumber(EditIVA2->text()).value_or(0);
    // VAT is rounded to cents per line before it is added, so the footer is a sum of rounded
    // amounts. For example, 3 units at 0.33 with 21 % give 0.99 * 21 / 100 = 0.2079, and 0.21 is
    // added. A rate that is not a number counts as 0 here.
    vat_ += numbers::roundHalfAway(*quantity * *cost * rate / 100, 2);
    refreshTotals();
    // Back to one unit, so the next article does not inherit this quantity.
    Ec->setText(QStringLiteral("1"));
}

void TFCompras::deleteLine()
{
    const QModelIndex selected = Grid11->currentIndex();
    if (!selected.isValid())
        return;
    lines_->removeLine(selected.row());
    refreshTotals();
}

// Redraws the footer from the lines and vat_. The net figure is obtained by subtraction: a total
// of 363.00 with 63.00 of VAT shows 300.00.
void TFCompras::refreshTotals()
{
    const double total = PurchaseInvoice::total(*lines_);
    // An empty grid starts the VAT sum afresh. Code that clears lines_ relies on this and must
    // call refreshTotals afterwards, or the next invoice would begin with the old VAT.
    if (lines_->rowCount() == 0)
        vat_ = 0;
    Totalcom->setText(money(total));
    CUIVA->setText(money(vat_));
    CuNETO->setText(money(total - vat_));
}

// Collects the header, stores it with the lines, and then resets the window for the next invoice.
// On failure it returns before the lines are cleared, so the user can correct something and save
// again without retyping.
bool TFCompras::savePurchase()
{
    InvoiceHeader h;
    if (dm_.IBprov->active() && !dm_.IBprov->isEmpty()) {
        h.supplierId = dm_.IBprov->asInt(QStringLiteral("ID"));
        h.supplierName = dm_.IBprov->asString(QStringLiteral("NOMBRE"));
    } else {
        // With no current supplier only the typed name is stored, and supplierId keeps the default
        // of InvoiceHeader.
        h.supplierName = np->text();
    }
    h.condition = CC->currentText();
    h.letter = tf->currentText();
    h.number = ENumFac->text();
    h.number1 = Enumfac1->text();
    h.number2 = Enumfac2->text();
    h.deliveryNote = Edit4->text();
    h.date = FF1->date();
    h.state = CEstado->currentText();

    const bool stored = saveDocument(this, np, [&] {
        // A transaction has to be running before it is handed to PurchaseInvoice::save. The commit
        // is passed in as a callback, so save decides at which point it happens.
        dm_.startIfInactive();
        PurchaseInvoice::save(dm_.session().transaction(), *lines_, h, ui::Clock::instance().today(),
            [this] { dm_.commitRetaining(); });
    });
    // Runs on success and failure alike, so the supplier box ends up usable exactly when its table
    // is open.
    np->setEnabled(dm_.IBprov->active());
    if (!stored)
        return false;
    lines_->clear();
    refreshTotals();
    // The invoice is already stored at this point, so reloading the tables is guarded separately
    // from the save. The query is closed and reopened to pick up the new purchase.
    guarded(this, [this] {
        dm_.IBQcompras->close();
        dm_.IBQcompras->open();
        dm_.AbrirTablas();
        articles_.refresh();
        dm_.IBprov->refresh();
        showLastInvoice();
    });
    return true;
}

// Discards the lines being entered and reopens the tables, making sure first that a transaction is
// running. It issues no delete of its own against stored invoices.
void TFCompras::clearAll()
{
    lines_->clear();
    refreshTotals();
    dm_.startIfInactive();
    dm_.AbrirTablas();
}

// Warns when the number in ENumFac is already stored as a NROFAC; the branch and point-of-sale
// boxes take no part in the comparison. It is only a warning and does not prevent saving.
void TFCompras::checkDuplicateNumber()
{
    db::Query q(dm_.session().transaction(), QStringLiteral("Select * from compras Where NROFAC = :n"));
    q.setParam(QStringLiteral("n"), ENumFac->text());
    q.exec();
    if (q.next() && q.asString(QStringLiteral("NROFAC")) == ENumFac->text())
        ui::DialogService::instance().warning(this, QStringLiteral("Esta Factura ya fue ingresada!"));
}

// Opens the table on first use and refreshes it afterwards, so an invoice saved meanwhile is
// included. With no purchases stored the label stays blank. The database calls can fail, so
// callers run it inside guarded.
void TFCompras::showLastInvoice()
{
    if (TCOMPRAS->active())
        TCOMPRAS->refresh();
    else
        TCOMPRAS->open();
    TCOMPRAS->last();
    DBEdit1->setText(TCOMPRAS->isEmpty() ? QString() : TCOMPRAS->asString(QStringLiteral("NROFAC")));
}

} // namespace backoffice
