/*
 * Runs a weighing cycle: find an article by code, ask the scale for its weight, sell it, and clear
 * the window for the next one. article_ carries the article between the steps, and Edpeso2 holds
 * the weight whether typed or received; each change of its text recalculates the price. Which
 * buttons are enabled decides the steps open to the cashier, for the keys as well. A weighing only
 * sends the request; the answer comes back later through the port's signal, with a timer to report
 * silence.
 */
#include "scale/TFpesar.h"

#include "options/TillOptions.h"
#include "sale/LineaVenta.h"
#include "sale/SaleLineEntry.h"
#include "ui/DialogService.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace scale {

namespace {

// The fixed locale makes amounts look the same whatever the system language: 1234.5 gives
// "$1,234.50".
QString grouped(double v) { return QStringLiteral("$") + QLocale(QLocale::English, QLocale::UnitedStates).toString(v, 'f', 2); }

// Returns the same pointer with its own type, so a control can be created, named and assigned in
// one expression.
template <typename W> W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

const QString kInstrucciones = QStringLiteral(
    "1. Escriba el código del artículo y pulse Enter o F1.\n"
    "2. Coloque el artículo en la bandeja y pulse F2 para leer el peso.\n"
    "3. Pulse F3 para vender el artículo con ese peso.\n"
    "4. Pulse F4 o Esc para volver a la venta.");

} // namespace

TFpesar::TFpesar(const document::TillSale& sale, sale::SaleLineEntry& entry, pos::TillOptions& options,
    PortSettingsSource portSettings, QWidget* parent)
    : QDialog(parent), sale_(sale), entry_(entry), options_(options), portSettings_(std::move(portSettings)),
      answerTimer_(new QTimer(this))
{
    setObjectName(QStringLiteral("TFpesar"));
    setWindowTitle(QStringLiteral("Pesables / balanza"));
    setModal(true);
    createControls();
    // One request gives at most one time-out; starting the timer again restarts the wait.
    answerTimer_->setSingleShot(true);
    connect(answerTimer_, &QTimer::timeout, this, &TFpesar::answerTimedOut);
    connect(&port_, &serial::ScalePort::received, this, &TFpesar::answerArrived);
}

void TFpesar::createControls()
{
    auto* grid = new QGridLayout(this);
    EPLU = named(new QLineEdit(this), "EPLU");
    BBuscar = named(new QPushButton(QStringLiteral("F1 = BUSCAR"), this), "BBuscar");
    LArticulo = named(new QLabel(this), "LArticulo");
    BPesar = named(new QPushButton(QStringLiteral("F2 = PESAR"), this), "BPesar");
    Edpeso2 = named(new QLineEdit(QStringLiteral("0"), this), "Edpeso2");
    LPrecioKg = named(new QLabel(this), "LPrecioKg");
    LPrecio = named(new QLabel(QStringLiteral("$0.00"), this), "LPrecio");
    BVender = named(new QPushButton(QStringLiteral("F3 = VENDER"), this), "BVender");
    BSalir = named(new QPushButton(QStringLiteral("F4 = Salir"), this), "BSalir");
    BInstrucciones = named(new QPushButton(QStringLiteral("&Instrucciones >"), this), "BInstrucciones");

    grid->addWidget(new QLabel(QStringLiteral("PLU / &CODIGO"), this), 0, 0);
    grid->addWidget(EPLU, 0, 1);
    grid->addWidget(BBuscar, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Producto localizado:"), this), 1, 0);
    grid->addWidget(LArticulo, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Peso/Cantidad"), this), 2, 0);
    grid->addWidget(Edpeso2, 2, 1);
    grid->addWidget(BPesar, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Precio x Kg"), this), 3, 0);
    grid->addWidget(LPrecioKg, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Precio "), this), 4, 0);
    grid->addWidget(LPrecio, 4, 1);
    grid->addWidget(BVender, 4, 2);
    grid->addWidget(BInstrucciones, 5, 0);
    grid->addWidget(BSalir, 5, 2);

    PanelInstrucciones = named(new QFrame(this), "PanelInstrucciones");
    PanelInstrucciones->setFrameShape(QFrame::StyledPanel);
    auto* panel = new QVBoxLayout(PanelInstrucciones);
    panel->addWidget(new QLabel(QStringLiteral("Instrucciones"), PanelInstrucciones));
    panel->addWidget(new QLabel(kInstrucciones, PanelInstrucciones));
    BCerrarInstrucciones = named(new QPushButton(QStringLiteral("Cerrar instrucciones"), PanelInstrucciones),
        "BCerrarInstrucciones");
    panel->addWidget(BCerrarInstrucciones);
    PanelInstrucciones->hide();
    grid->addWidget(PanelInstrucciones, 6, 0, 1, 3);

    // The pop-up menu's entries carry the window's keys.
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    // Ties a menu entry, its key and a button to one handler, so the three ways of starting a step
    // cannot drift apart.
    auto entry = [this](const QString& text, const char* name, Qt::Key key, void (TFpesar::*handler)(),
                     QPushButton* button) {
        QAction* a = named(PopupMenu1->addAction(text), name);
        a->setShortcut(QKeySequence(key));
        a->setShortcutContext(Qt::WindowShortcut);
        // The action must also belong to the dialog, since an entry of a closed pop-up menu alone
        // would not answer its key.
        addAction(a);
        // A key does what its button does, and nothing while the button is off.
        connect(a, &QAction::triggered, this, [this, handler, button] {
            if (button->isEnabled())
                (this->*handler)();
        });
        connect(button, &QPushButton::clicked, this, handler);
        return a;
    };
    Buscar1 = entry(QStringLiteral("Buscar"), "Buscar1", Qt::Key_F1, &TFpesar::searchClick, BBuscar);
    Pesar1 = entry(QStringLiteral("Pesar"), "Pesar1", Qt::Key_F2, &TFpesar::weighClick, BPesar);
    Pesar1->setToolTip(QStringLiteral("Obtener lectura desde la balanza"));
    Pesar1->setStatusTip(Pesar1->toolTip());
    Vender1 = entry(QStringLiteral("Vender"), "Vender1", Qt::Key_F3, &TFpesar::sellClick, BVender);
    Salir1 = entry(QStringLiteral("Salir"), "Salir1", Qt::Key_F4, &TFpesar::exitClick, BSalir);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    // Otherwise Enter in a line edit would press a button besides emitting returnPressed.
    for (QPushButton* b : {BBuscar, BPesar, BVender, BSalir, BInstrucciones, BCerrarInstrucciones})
        b->setAutoDefault(false);
    BPesar->setEnabled(false);
    BVender->setEnabled(false);
    connect(BInstrucciones, &QPushButton::clicked, PanelInstrucciones, &QWidget::show);
    connect(BCerrarInstrucciones, &QPushButton::clicked, PanelInstrucciones, &QWidget::hide);
    // textEdited comes only from the user's typing, so the clear() after a sale does not enable
    // the search.
    connect(EPLU, &QLineEdit::textEdited, this, [this] { BBuscar->setEnabled(true); });
    connect(EPLU, &QLineEdit::returnPressed, this, &TFpesar::searchClick);
    connect(Edpeso2, &QLineEdit::returnPressed, this, [this] {
        if (BPesar->isEnabled())
            weighClick();
    });
    // Typing, the scale's answer and the resets to "0" all pass through this connection, so code
    // that sets the text must expect the buttons to change.
    connect(Edpeso2, &QLineEdit::textChanged, this, &TFpesar::Edpeso2Change);
}

void TFpesar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    EPLU->setFocus();
}

void TFpesar::message(const QString& text)
{
    ui::DialogService::instance().message(this, ui::MessageKind::Information, QString(), text);
}

// Gives 0 without an article or when the article has no price in the list chosen by the option.
// The option is read at each call, so a changed list counts at once.
double TFpesar::salePrice() const
{
    if (!article_)
        return 0;
    return article_->listPrice(options_.number(QStringLiteral("Rlistas"), 0)).value_or(0);
}

void TFpesar::searchClick()
{
    // Stays off after the search, found or not, until the code is edited.
    BBuscar->setEnabled(false);
    std::optional<sale::Articulo> a;
    // A lookup that throws ends like an unknown code, with the same message, and no exception
    // leaves the slot.
    try {
        a = sale::ArticleLookup(sale_.transaction()).byCodfab(EPLU->text().trimmed());
    } catch (const std::exception&) {
        a.reset();
    }
    if (!a || EPLU->text().trimmed().isEmpty()) {
        message(texts::kUnknown);
        EPLU->setFocus();
        return;
    }
    // Must be set before salePrice() is called below, which reads the price from it.
    article_ = a;
    LArticulo->setText(a->articulo);
    LPrecioKg->setText(sale::amountText(salePrice()));
    sale_.state.showArticle(*a, salePrice());
    BPesar->setEnabled(true);
    Edpeso2->setFocus();
}

void TFpesar::weighClick()
{
    Edpeso2->selectAll();
    if (!article_) {
        message(texts::kWeighError);
        return;
    }
    QString error;
    // The port stays open from one weighing to the next, until a sale or the exit closes it, so
    // new settings are read only when it is opened again.
    if (!port_.isOpen() && !port_.open(portSettings_ ? portSettings_() : serial::PortSettings(), &error)) {
        message(error);
        return;
    }
    // Without this, feed() would ignore the new answer after a complete one, or join it to the
    // remains of a partial one.
    answer_.reset();
    if (!port_.write(QByteArrayLiteral("W"), &error)) {
        message(error);
        return;
    }
    answerTimer_->start(answerTimeoutMs_);
    // Works with the weight already in the field, not with the answer to this request, which
    // answerArrived() handles. A field still at "0" leads to the kPlace message.
    const std::optional<double> w = sale::readCell(Edpeso2->text().trimmed());
    LPrecio->setText(grouped(salePrice() * w.value_or(0)));
    if (w && *w != 0) {
        BVender->setEnabled(true);
        BPesar->setEnabled(false);
    } else {
        message(texts::kPlace);
    }
}

void TFpesar::answerArrived(const QByteArray& bytes)
{
    // A partial answer returns here with the timer still running; only a whole one stops it.
    const std::optional<QString> weight = answer_.feed(bytes);
    if (!weight)
        return;
    answerTimer_->stop();
    bool ok = false;
    const double w = weight->toDouble(&ok);
    // A text that is no number, or a negative weight, leaves the field as it was.
    if (!ok || w < 0) {
        message(texts::kReadError);
        return;
    }
    Edpeso2->setText(*weight);
}

// The port stays open, so an answer that comes after the message is still taken, up to the next
// request.
void TFpesar::answerTimedOut()
{
    if (!answer_.complete())
        message(texts::kNoWeight);
}

// A price of 1200 with "0.25" shows $300.00; unreadable text counts as 0. Selling is enabled for
// whatever text is there, because sellClick() does the checking.
void TFpesar::Edpeso2Change()
{
    const std::optional<double> w = sale::readCell(Edpeso2->text().trimmed());
    LPrecio->setText(grouped(salePrice() * w.value_or(0)));
    BVender->setEnabled(true);
    BPesar->setEnabled(article_.has_value());
}

void TFpesar::sellClick()
{
    const QString text = Edpeso2->text().trimmed();
    const std::optional<double> w = sale::readCell(text);
    if (!article_) {
        message(texts::kWeighError);
        return;
    }
    // Written as a negated comparison so that not-a-number is refused along with zero and negative
    // weights.
    if (!w || !(*w > 0)) {
        message(texts::kBadWeight.arg(text));
        return;
    }
    // Starts as Failed, so an entry that never assigns a result does not count as a sale.
    sale::EntryResult r = sale::EntryResult::Failed;
    // The copy keeps the article unchanged for the whole entry, whatever happens to article_
    // meanwhile.
    const sale::Articulo a = *article_;
    sale_.run([&] { r = entry_.weighedEntry(a, *w); });
    // Any other result leaves article and weight in place for another try.
    if (r != sale::EntryResult::Added)
        return;
    port_.close();
    answerTimer_->stop();
    article_.reset();
    EPLU->clear();
    Edpeso2->setText(QStringLiteral("0"));
    LArticulo->clear();
    LPrecioKg->clear();
    LPrecio->setText(QStringLiteral("$0.00"));
    // Has to come after the weight is set to "0", because that change runs Edpeso2Change(), which
    // enables this button.
    BVender->setEnabled(false);
    BPesar->setEnabled(false);
    BBuscar->setEnabled(false);
    EPLU->setFocus();
}

// Drops an unfinished weighing without touching the sale's lines. Unlike after a sale, the search
// is enabled, ready for the next opening.
void TFpesar::exitClick()
{
    port_.close();
    answerTimer_->stop();
    article_.reset();
    Edpeso2->setText(QStringLiteral("0"));
    BPesar->setEnabled(false);
    BVender->setEnabled(false);
    BBuscar->setEnabled(true);
    LArticulo->clear();
    LPrecioKg->clear();
    LPrecio->setText(QStringLiteral("$0.00"));
    // Named with its class because this window's own reject() calls exitClick(), and a plain call
    // would recurse without end.
    QDialog::reject();
    sale_.run([this] { sale_.state.focus = sale::Focus::Ecod; });
}

// Esc and the window's close button arrive here, so they close the port and clear the fields just
// as F4 does.
void TFpesar::reject() { exitClick(); }

} // namespace scale
