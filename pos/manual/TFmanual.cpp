/*
 * Lets the cashier add a sale line by hand or from a picked article. The fields, some of them
 * hidden, hold the line being built; okClick checks them, has buildManualLine turn them into a
 * grid row and a printer item, and passes both to entry_ inside sale_.run. takeArticle fills the
 * same fields from an article, while typing a description turns the line back into a hand-typed
 * one. Keys reach eventFilter first and keyPressEvent only when no control has used them. Showing
 * the window resets most fields, and the seller shown depends on whether it was opened for a new
 * sale or a pending one.
 */
#include "manual/TFmanual.h"

#include "manual/Controls.h"
#include "manual/TFsinfinder.h"

#include "options/TillOptions.h"
#include "sale/ItemPrinter.h"
#include "ui/DialogService.h"
#include "ui/ShowWindow.h"
#include "ui/TouchKeyboard.h"
#include "ui/UpperCaseValidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace manual {

namespace {

void setColour(QWidget* w, const char* colour)
{
    w->setStyleSheet(QStringLiteral("background-color: %1;").arg(QLatin1String(colour)));
}

} // namespace

TFmanual::TFmanual(const document::TillSale& sale, pos::TillOptions& options, ui::TouchKeyboard* keyboard,
    QWidget* parent)
    : QDialog(parent), sale_(sale), options_(options), keyboard_(keyboard),
      entry_(sale.transaction,
          [&options] {
              // The entry receives a function, not finished settings, so the options can be read
              // at the time it is called. It captures options by reference, so options must
              // outlive this window.
              sale::SaleSettings s;
              s.impresora = options.printerSwitches();
              s.ncaja = options.text(QStringLiteral("Texto"), s.ncaja);
              return s;
          },
          sale.state, prompts_, this)
{
    setObjectName(QStringLiteral("Fmanual"));
    setWindowTitle(QStringLiteral("Ingreso Manual"));
    setModal(false);
    createControls();
}

TFmanual::~TFmanual() = default;

void TFmanual::createControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("INGRESAR PRODUCTO MANUALMENTE"), this);
    QFont f = heading->font();
    f.setPointSize(14);
    f.setBold(true);
    heading->setFont(f);
    outer->addWidget(heading);

    auto* grid = new QGridLayout();
    Edit3 = named(new QLineEdit(QStringLiteral("1"), this), "Edit3");
    Edit3->setMaxLength(200);
    eart = named(new QComboBox(this), "eart");
    eart->setEditable(true);
    eart->setInsertPolicy(QComboBox::NoInsert);
    eart->lineEdit()->setValidator(new ui::UpperCaseValidator(eart));
    Pu = named(new QDoubleSpinBox(this), "Pu");
    // The C locale keeps the decimal point a dot whatever the system's regional settings are.
    Pu->setLocale(QLocale::c());
    Pu->setPrefix(QStringLiteral("$ "));
    Pu->setDecimals(2);
    Pu->setRange(-9999999.99, 9999999.99); // negative prices are lines too
    Pu->setGroupSeparatorShown(false);
    Pu->setButtonSymbols(QAbstractSpinBox::NoButtons);
    i = named(new QSpinBox(this), "i");
    // These are the choices manualRate knows: 0 gives 0 %, 1 gives 10.5 % and 2 gives 21 %.
    i->setRange(0, 2);
    i->setValue(2);
    i->setButtonSymbols(QAbstractSpinBox::NoButtons);
    Edit5 = named(new QLineEdit(this), "Edit5");
    Edit5->setValidator(new ui::UpperCaseValidator(Edit5));
    CHKCF = named(new QCheckBox(QStringLiteral("&POR  CODIGO"), this), "CHKCF");
    ECOV = named(new QLineEdit(this), "ECOV");
    ECOV->setReadOnly(true);
    PROVEEDOR = named(new QLineEdit(this), "PROVEEDOR");
    PROVEEDOR->setReadOnly(true);
    PROVEEDOR->setFocusPolicy(Qt::NoFocus);
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("CANTIDAD"), this), row, 0);
    grid->addWidget(Edit3, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("DESCRIPCION / RUBRO"), this), row, 0);
    grid->addWidget(eart, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("PRECIO"), this), row, 0);
    grid->addWidget(Pu, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("TIPO IVA:  0=(0%)       1=[10.5 %]           2=[21.0 %]"), this), row, 0);
    grid->addWidget(i, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("BUSCAR POR DESCRIPCION"), this), row, 0);
    grid->addWidget(Edit5, row, 1);
    grid->addWidget(CHKCF, row++, 2);
    grid->addWidget(new QLabel(QStringLiteral("VENDEDOR:"), this), row, 0);
    grid->addWidget(ECOV, row++, 1);
    grid->addWidget(PROVEEDOR, row++, 0, 1, 3);
    outer->addLayout(grid);

    // The line's hidden fields.
    ETALON = named(new QLineEdit(QStringLiteral("0"), this), "ETALON");
    EVEN = named(new QLineEdit(QStringLiteral("CAJA"), this), "EVEN");
    ECOD = named(new QLineEdit(this), "ECOD");
    ID = named(new QLineEdit(QStringLiteral("0"), this), "ID");
    EINT = named(new QLineEdit(QStringLiteral("0"), this), "EINT");
    pcosto = named(new QLineEdit(QStringLiteral("0"), this), "pcosto");
    for (QWidget* w : std::initializer_list<QWidget*>{ETALON, EVEN, ECOD, ID, EINT, pcosto})
        w->hide();

    auto* buttons = new QHBoxLayout();
    SpeedButton1 = named(new QPushButton(QStringLiteral("&Buscar artículo"), this), "SpeedButton1");
    SpeedButton2 = named(new QPushButton(QStringLiteral("Teclado virtual"), this), "SpeedButton2");
    BitBtn2 = named(new QPushButton(QStringLiteral("&CERRAR"), this), "BitBtn2");
    ok = named(new QPushButton(QStringLiteral("ok"), this), "ok");
    ok->hide();
    // The buttons take no focus and are never the default, so a click leaves the cursor in its
    // field and Enter stays with eventFilter.
    for (QPushButton* b : {SpeedButton1, SpeedButton2, BitBtn2, ok}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    outer->addWidget(new QLabel(QStringLiteral(
        "TAB: pasa de un cuadro a otro.   ENTER después del precio: confirma el producto.\n"
        "ALT+B: busca en el archivo de artículos.   ESCAPE: cierra la ventana."), this));

    connect(SpeedButton1, &QPushButton::clicked, this, &TFmanual::search);
    connect(SpeedButton2, &QPushButton::clicked, this, [this] {
        if (keyboard_)
            keyboard_->showAt(QPoint(150, 180));
    });
    connect(BitBtn2, &QPushButton::clicked, this, &TFmanual::BitBtn2Click);
    connect(ok, &QPushButton::clicked, this, &TFmanual::okClick);
    // Typing a description makes the line one typed by hand.
    connect(eart, &QComboBox::editTextChanged, this, [this] { ECOD->setText(kTypedCode); });
    // The editable combo passes typing through an inner edit, so both are watched; eventFilter
    // treats them as one control.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit3, eart, eart->lineEdit(), Pu, i, Edit5})
        w->installEventFilter(this);
}

void TFmanual::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFmanual::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    FormClose();
}

// Runs at each show event through showEvent. The description is not reset here, and loadCategories
// puts it back after refilling the list.
void TFmanual::FormShow()
{
    Edit3->setText(QStringLiteral("1"));
    Edit5->setFocus();
    ECOD->clear();
    Pu->setValue(0);
    EINT->setText(QStringLiteral("0"));
    i->setValue(2);
    // A sale taken from the pending list keeps the seller it came with.
    if (!sale_.state.edita && !listSeller_)
        ECOV->setText(options_.text(QStringLiteral("Textp2")));
    loadCategories();
}

void TFmanual::FormClose()
{
    i->setValue(2);
    Edit5->clear();
}

void TFmanual::loadCategories()
{
    QStringList rubros;
    try {
        db::Query q(sale_.transaction(), QStringLiteral("Select rubro from RUBROS Order by rubro;"));
        q.exec();
        while (q.next())
            rubros << q.value(0).toString();
    } catch (const db::DbError& e) {
        // On a database error the list keeps the categories it had, and the window stays usable.
        ui::DialogService::instance().error(this, e.message());
        return;
    }
    // The list changes, not the text being typed.
    const QString text = eart->currentText();
    // Without the blocker, refilling the list would emit editTextChanged, and its handler would
    // overwrite ECOD with the typed code.
    const QSignalBlocker block(eart);
    eart->clear();
    eart->addItems(rubros);
    // Adding items to an empty combo selects the first one. The selection is dropped here, and the
    // text is set last because dropping it also clears the edit.
    eart->setCurrentIndex(-1);
    eart->setEditText(text);
}

void TFmanual::openForSale()
{
    // A sale marked edita keeps its seller and ETALON; otherwise both go back to their defaults
    // before the window appears.
    if (!sale_.state.edita)
        saleEnded();
    ui::showWindow(this);
}

void TFmanual::openForPending(const QString& seller, const QString& talon)
{
    // Must be set before the window is shown: FormShow would otherwise replace the seller with the
    // one from the options, unless the sale is marked edita.
    listSeller_ = true;
    ECOV->setText(seller);
    EVEN->setText(seller.toUpper());
    ETALON->setText(talon);
    ui::showWindow(this);
}

void TFmanual::sellerIsCashier()
{
    listSeller_ = false;
    ECOV->setText(options_.text(QStringLiteral("Textp2")));
    EVEN->setText(QStringLiteral("CAJA"));
}

void TFmanual::saleEnded()
{
    sellerIsCashier();
    ETALON->setText(QStringLiteral("0"));
}

// Built anew for each line, so a changed option or buyer applies from the next line on.
ManualContext TFmanual::context() const
{
    const printers::PrinterSwitches sw = options_.printerSwitches();
    ManualContext c;
    c.ponercodfab = sw.ponercodfab;
    c.cutTo19 = sale::ItemPrinter::cutsDescription(sw);
    c.sinNombre = options_.text(QStringLiteral("EditARTSINnombre"), QStringLiteral("ARTICULO SIN CLASIFICAR"));
    c.comprador = sale_.state.Ednombre;
    c.cajero = sale_.state.p1;
    c.caja = options_.text(QStringLiteral("Texto"), QStringLiteral("1"));
    return c;
}

// Returns true only for a number under 0.01, after warning and putting the quantity back to 1. So
// 0 and -1 are refused and 0.01 passes. Text that is not a number returns false here; okClick
// reports that case itself.
bool TFmanual::quantityBelowMinimum(const QString& message)
{
    const std::optional<double> q = manualQuantity(Edit3->text());
    if (!q || *q >= 0.01)
        return false;
    ui::DialogService::instance().warning(this, message);
    Edit3->setText(QStringLiteral("1"));
    return true;
}

bool TFmanual::okClick()
{
    ui::DialogService& dialogs = ui::DialogService::instance();
    const std::optional<double> cantidad = manualQuantity(Edit3->text());
    if (!cantidad) {
        dialogs.error(this, texts::kQuantityNotNumber);
        return false;
    }
    if (quantityBelowMinimum(texts::kQuantityBelow))
        return false;
    // Compared in cents, so only a zero price is refused; -5.00 goes on as a valid line.
    if (sale::toCents(Pu->value()) == 0) {
        dialogs.warning(this, texts::kWrongPrice);
        return false;
    }
    // Both flags must be set on the sale screen before a line may be added.
    if (!sale_.state.Chk_estado || !sale_.state.EcodEnabled) {
        dialogs.warning(this, texts::kNoDocument);
        return false;
    }
    ManualInput in;
    in.cantidad = Edit3->text();
    in.descripcion = eart->currentText();
    in.precio = Pu->value();
    in.tipoIva = i->value();
    in.codigo = ECOD->text();
    in.interno = EINT->text();
    in.id = ID->text().isEmpty() ? QStringLiteral("0") : ID->text();
    in.costo = sale::cellValue(pcosto->text());
    in.impint = impint_;
    // Quantity 2 at 60.50 with choice 2 gives a line total of 121.00 at a rate of 21.
    const ManualLine line = buildManualLine(in, *cantidad, context());
    // Starts as Failed, so the fields are reset only after addLine has reported Added.
    sale::EntryResult result = sale::EntryResult::Failed;
    sale_.run([&] { result = entry_.addLine(line.item, line.row, line.iva); });
    if (result != sale::EntryResult::Added)
        return false; // the printer said why; what was typed stays for another try
    resetEntry();
    return true;
}

// Readies the fields for the next line after a successful one. The description and ECOD are left
// alone; the Enter path in eventFilter clears ECOD itself.
void TFmanual::resetEntry()
{
    EINT->setText(QStringLiteral("0"));
    Edit3->setText(QStringLiteral("1"));
    Pu->setValue(0);
    ID->setText(QStringLiteral("0"));
    // The picked article's cost and tax go with its id: a typed line after it has none of its own.
    pcosto->setText(QStringLiteral("0"));
    impint_ = 0;
    i->setValue(2);
}

void TFmanual::escapePrice()
{
    Edit3->setText(QStringLiteral("1"));
    ECOD->clear();
    Pu->setValue(0);
    EINT->setText(QStringLiteral("0"));
}

// Clears the line and closes. Hiding the window then runs FormClose through hideEvent. Emptying
// the description can put the typed code in ECOD, which FormShow clears at the next opening.
void TFmanual::BitBtn2Click()
{
    EINT->setText(QStringLiteral("0"));
    Edit3->setText(QStringLiteral("1"));
    eart->setEditText(QString());
    Pu->setValue(0);
    close();
}

void TFmanual::search()
{
    // Without a search window attached, the request is ignored silently.
    if (!search_)
        return;
    // The checkbox picks the code search or the description search. The query is started before
    // the window is shown.
    if (CHKCF->isChecked()) {
        search_->EdCodigo->setText(Edit5->text());
        search_->ok3Click();
    } else {
        search_->Eart->setText(Edit5->text());
        search_->ok2Click();
    }
    search_->showMaximized();
    search_->raise();
    search_->activateWindow();
}

// closeFirst decides whether this window closes before or after the total step. The ticket button
// is enabled only when document.total() succeeds.
void TFmanual::total(bool closeFirst)
{
    // The sale screen's own total step, whatever the letter: a quote is stored like any other sale.
    if (closeFirst)
        BitBtn2Click();
    sale_.run([this] {
        sale_.state.Ecod.clear();
        sale_.state.focus = sale::Focus::Ecod;
        if (sale_.document.total())
            sale_.state.bticketEnabled = true;
    });
    if (!closeFirst)
        BitBtn2Click();
}

void TFmanual::f9FromControl() { total(false); }

void TFmanual::f9FromWindow()
{
    // Only this path checks the amount: a sale total of zero or less brings a warning, and the
    // window stays open. f9FromControl goes straight to the total step.
    if (sale_.state.total() > 0)
        total(true);
    else
        ui::DialogService::instance().warning(this, texts::kTotalBelow);
}

void TFmanual::takeArticle(const PickedArticle& a)
{
    // The description must be set first: changing it fires editTextChanged, which writes the typed
    // code into ECOD. The article's own code is set afterwards and so replaces it; in the reverse
    // order it would be lost.
    eart->setEditText(a.artzip);
    Pu->setValue(a.precio);
    ECOD->setText(a.codfab);
    pcosto->setText(sale::amountText(a.costo));
    ID->setText(QString::number(a.id));
    PROVEEDOR->setText(a.nombrepro);
    impint_ = a.impint;
    Edit3->setFocus();
}

bool TFmanual::eventFilter(QObject* watched, QEvent* event)
{
    // The combo's typing goes to its own edit.
    if (watched == eart->lineEdit())
        watched = eart;
    // Focus events are only observed: false lets the control handle them as usual.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const bool in = event->type() == QEvent::FocusIn;
        if (watched == Edit3 || watched == eart || watched == Pu)
            setColour(static_cast<QWidget*>(watched), in ? "yellow" : "white");
        // Delayed until the event loop runs again, because the spin box's own focus and mouse
        // handling comes after this filter and could undo the selection.
        if (in && watched == Pu)
            QTimer::singleShot(0, Pu, [this] { Pu->selectAll(); });
        if (!in && watched == Edit3)
            quantityBelowMinimum(texts::kQuantityLeft);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == Pu)
        quantityBelowMinimum(texts::kQuantityBelow);
    if (key == Qt::Key_F2 && watched != Edit5) {
        Edit5->setFocus();
        return true;
    }
    // In the price field F9 is not taken here, so it can travel on to keyPressEvent, where the
    // sale total is checked first.
    if (key == Qt::Key_F9 && watched != Pu) {
        f9FromControl();
        return true;
    }
    if (isEnter(key)) {
        if (watched == Edit3)
            eart->setFocus();
        else if (watched == eart)
            Pu->setFocus();
        else if (watched == Pu) {
            // A refused line keeps what was typed, its code too, for another try.
            if (okClick())
                ECOD->clear();
            // Focus moves to the VAT choice whether or not the line was added. Enter in that field
            // matches no branch and is simply swallowed below.
            i->setFocus();
        } else if (watched == Edit5)
            search();
        return true;
    }
    // Taken here so that Escape in the price field only clears the entry; in the other fields it
    // goes on to keyPressEvent, which closes the window.
    if (key == Qt::Key_Escape && watched == Pu) {
        escapePrice();
        return true;
    }
    return false;
}

void TFmanual::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F9) {
        f9FromWindow();
        return;
    }
    // Handled before QDialog sees it, since its own Escape would hide the window without clearing
    // the fields.
    if (event->key() == Qt::Key_Escape) {
        BitBtn2Click();
        return;
    }
    if (isEnter(event->key()))
        return; // no default button here
    QDialog::keyPressEvent(event);
}

} // namespace manual
