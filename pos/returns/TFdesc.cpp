/*
 * Runs the dialog that returns an article, returns a weighed article by its scale label, or
 * cancels an item already sent to a Bematech printer. A search fills article_ or weighed_, and the
 * return buttons work from those. In every case the printer is asked first, and the negative line
 * joins the sale only after it accepts. A refusal shows a message and leaves the sale and the
 * dialog as they were; success closes the dialog. The sale's state is changed inside sale_.run.
 */
#include "returns/TFdesc.h"

#include "options/TillOptions.h"
#include "printers/FiscalDocument.h"
#include "returns/ReturnLine.h"
#include "sale/ScaleLabel.h"
#include "sale/SaleState.h"
#include "ui/DialogService.h"
#include "ui/ErrorText.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace returns {

namespace {

// Hands the same widget back, so it can be created, named and stored in one expression.
template <typename W> W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

std::optional<double> positive(const QString& text)
{
    const std::optional<double> v = sale::readCell(text.trimmed());
    // Written as !(v > 0) so that a NaN is refused along with zero and negative values. Blank text
    // is refused on its own, whatever readCell makes of it.
    if (text.trimmed().isEmpty() || !v || !(*v > 0))
        return std::nullopt;
    return v;
}

} // namespace

TFdesc::TFdesc(const document::TillSale& sale, pos::TillOptions& options, QWidget* parent)
    : QDialog(parent), sale_(sale), options_(options)
{
    setObjectName(QStringLiteral("TFdesc"));
    setWindowTitle(QStringLiteral("DEVOLUCION / ANULACION"));
    setModal(true);
    createControls();
}

// Builds the controls once, with Qt parents that delete them along with the dialog. The item
// cancelling controls sit in their own frame, which stays hidden until showEvent finds a Bematech
// kind.
void TFdesc::createControls()
{
    auto* grid = new QGridLayout(this);
    auto button = [this](const QString& text, const char* name) {
        auto* b = named(new QPushButton(text, this), name);
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a text field
        // would then press one of them. Here Enter in findart must only start the search.
        b->setAutoDefault(false);
        return b;
    };
    findart = named(new QLineEdit(this), "findart");
    OK = button(QStringLiteral("&Buscar"), "OK");
    ECANT = named(new QLineEdit(QStringLiteral("1"), this), "ECANT");
    codigopeso = named(new QLineEdit(this), "codigopeso");
    Bpesable = button(QStringLiteral("Buscar Pesable"), "Bpesable");
    EcantP = named(new QLineEdit(QStringLiteral("1.000"), this), "EcantP");
    EprunP = named(new QLineEdit(this), "EprunP");
    // These two fields stay hidden and carry the weighed quantity and price, as text, from
    // BpesableClick to BitBtn4Click.
    EcantP->hide();
    EprunP->hide();
    DBText3 = named(new QLabel(this), "DBText3");
    DBText4 = named(new QLabel(this), "DBText4");
    DBText5 = named(new QLabel(this), "DBText5");
    BitBtn1 = button(QStringLiteral("&DEVOLVER"), "BitBtn1");
    BitBtn4 = button(QStringLiteral("Devolver Pesable"), "BitBtn4");
    bactiva = button(QStringLiteral("&A"), "bactiva");
    BitBtn2 = button(QStringLiteral("&CERRAR"), "BitBtn2");

    grid->addWidget(new QLabel(QStringLiteral("CODIGO"), this), 0, 0);
    grid->addWidget(findart, 0, 1);
    grid->addWidget(OK, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("CANTIDAD"), this), 1, 0);
    grid->addWidget(ECANT, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("BUSCAR CODIGOS DE BALANZAS"), this), 2, 0);
    grid->addWidget(codigopeso, 2, 1);
    grid->addWidget(Bpesable, 2, 2);
    grid->addWidget(DBText3, 3, 0, 1, 3);
    grid->addWidget(DBText4, 4, 0);
    grid->addWidget(DBText5, 4, 1);
    grid->addWidget(BitBtn1, 5, 0);
    grid->addWidget(BitBtn4, 5, 1);
    grid->addWidget(BitBtn2, 5, 2);
    grid->addWidget(new QLabel(QStringLiteral("ALT+D = Devolución. - ALT+C = Cerrar"), this), 6, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("ALT+A = Activar Devolución."), this), 7, 0, 1, 2);
    grid->addWidget(bactiva, 7, 2);

    Pandevol = named(new QFrame(this), "Pandevol");
    Pandevol->setFrameShape(QFrame::StyledPanel);
    auto* panel = new QGridLayout(Pandevol);
    auto panelButton = [this](const QString& text, const char* name) {
        auto* b = named(new QPushButton(text, Pandevol), name);
        b->setAutoDefault(false);
        return b;
    };
    BitBtn3 = panelButton(QStringLiteral("&Anular"), "BitBtn3");
    btn_ejecutar = panelButton(QStringLiteral("&Ejecutar"), "btn_ejecutar");
    edt_articulo = named(new QLineEdit(QStringLiteral("001"), Pandevol), "edt_articulo");
    Ecant2 = named(new QLineEdit(QStringLiteral("1.000"), Pandevol), "Ecant2");
    btn_buscar = panelButton(QStringLiteral("&Buscar"), "btn_buscar");
    btn_salir = panelButton(QStringLiteral("&Salir"), "btn_salir");
    panel->addWidget(BitBtn3, 0, 0);
    panel->addWidget(new QLabel(QStringLiteral("Artículo Nº"), Pandevol), 1, 0);
    panel->addWidget(edt_articulo, 1, 1);
    panel->addWidget(new QLabel(QStringLiteral("Cantidad"), Pandevol), 2, 0);
    panel->addWidget(Ecant2, 2, 1);
    panel->addWidget(btn_ejecutar, 3, 0);
    panel->addWidget(btn_buscar, 3, 1);
    panel->addWidget(btn_salir, 3, 2);
    Pandevol->hide();
    grid->addWidget(Pandevol, 8, 0, 1, 3);

    // A successful search or bactiva enables it.
    BitBtn1->setEnabled(false);
    connect(OK, &QPushButton::clicked, this, &TFdesc::OKClick);
    connect(btn_buscar, &QPushButton::clicked, this, &TFdesc::OKClick);
    connect(findart, &QLineEdit::returnPressed, this, &TFdesc::OKClick);
    connect(Bpesable, &QPushButton::clicked, this, &TFdesc::BpesableClick);
    // Enter, or Tab leaving the field.
    connect(codigopeso, &QLineEdit::editingFinished, this, [this] {
        // The signal also comes when the focus leaves an untouched field; without this test,
        // tabbing past it would report a missing article.
        if (!codigopeso->text().trimmed().isEmpty())
            BpesableClick();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TFdesc::BitBtn1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFdesc::BitBtn4Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFdesc::BitBtn3Click);
    connect(btn_ejecutar, &QPushButton::clicked, this, &TFdesc::btn_ejecutarClick);
    connect(bactiva, &QPushButton::clicked, this, &TFdesc::bactivaClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_salir, &QPushButton::clicked, this, &QDialog::reject);
}

// Puts the entry fields back to their starting values at each showing, so quantities and codes
// typed for an earlier return do not carry over.
void TFdesc::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ECANT->setText(QStringLiteral("1"));
    Ecant2->setText(QStringLiteral("1.000"));
    EcantP->setText(QStringLiteral("1.000"));
    edt_articulo->setText(QStringLiteral("001"));
    findart->clear();
    codigopeso->clear();
    BitBtn1->setEnabled(false);
    if (options_.printerSwitches().TipoImpresora == printers::kBematechKind)
        Pandevol->show();
    findart->setFocus();
}

void TFdesc::hideEvent(QHideEvent* event)
{
    BitBtn1->setEnabled(false);
    QDialog::hideEvent(event);
}

void TFdesc::message(const QString& text)
{
    ui::DialogService::instance().message(this, ui::MessageKind::Information, QString(), text);
}

bool TFdesc::printerRefused(const QString& error)
{
    // An empty text means the printer accepted. Callers must stop on true, before they touch the
    // sale.
    if (error.isEmpty())
        return false;
    ui::DialogService::instance().message(this, ui::MessageKind::Error, texts::kPrinterCaption,
        texts::kPrinterRefused.arg(error));
    return true;
}

void TFdesc::showArticle(const sale::Articulo& a)
{
    // Kept for BitBtn1Click, which returns this article and not whatever the labels show. A
    // missing price or rate is shown as blank, not as zero.
    article_ = a;
    DBText3->setText(a.artzip);
    DBText4->setText(a.prun[0] ? sale::amountText(*a.prun[0]) : QString());
    DBText5->setText(a.piva ? sale::shortText(*a.piva) : QString());
}

void TFdesc::OKClick()
{
    std::optional<sale::Articulo> a;
    try {
        if (!findart->text().trimmed().isEmpty())
            a = sale::ArticleLookup(sale_.transaction()).byCodfab(findart->text().trimmed());
    } catch (const std::exception&) {
        // A failed read is treated like an unknown code, so the user gets the same message.
        a.reset();
    }
    if (!a) {
        message(texts::kNoArticle);
        findart->clear();
        return;
    }
    showArticle(*a);
    BitBtn1->setEnabled(true);
    BitBtn1->setFocus();
}

void TFdesc::BpesableClick()
{
    // Cleared before anything can fail. Each early return below then leaves zeros and no weighed_,
    // which BitBtn4Click refuses, so an earlier label's weight cannot be used by mistake.
    EcantP->setText(QStringLiteral("0"));
    EprunP->setText(QStringLiteral("0"));
    weighed_.reset();
    sale::ScalePrefixes prefixes;
    // The prefixes' own defaults apply when the option is not set.
    prefixes.EBALpeso = options_.text(QStringLiteral("PrefPeso"), prefixes.EBALpeso);
    prefixes.EBALuni = options_.text(QStringLiteral("PrefUNI"), prefixes.EBALuni);
    sale::ScaleLabel label = sale::ScaleLabel::split(codigopeso->text().trimmed(), prefixes);
    // A prefix that is neither setting's reads as a weight label.
    if (label.kind == sale::ScaleLabel::Kind::Otro)
        label.kind = sale::ScaleLabel::Kind::Peso;
    std::optional<sale::Articulo> a;
    try {
        // Only a five-character article code is looked up; any other length ends as not found.
        if (label.articulo.size() == 5)
            a = sale::ArticleLookup(sale_.transaction()).byCodfab(label.articulo);
    } catch (const std::exception&) {
        a.reset();
    }
    if (!a) {
        message(texts::kNoArticle);
        return;
    }
    showArticle(*a);
    // The article stays on show, but weighed_ remains empty because it is not sold by weight.
    if (a->pesable != 1)
        return;
    const std::optional<double> cantidad = label.quantity();
    if (!cantidad) {
        message(texts::kBadQuantity.arg(label.valor));
        return;
    }
    weighed_ = a;
    EcantP->setText(sale::shortText(*cantidad));
    // A missing price becomes 0, which BitBtn4Click then refuses as not positive.
    EprunP->setText(sale::shortText(a->prun[0].value_or(0)));
}

// Enables the button without a search; BitBtn1Click still refuses when no article has been found.
void TFdesc::bactivaClick() { BitBtn1->setEnabled(true); }

// Common end of both returns. ostrakText is what the printer receives, while descripcion and
// codigo go into the sale's line. The result tells whether the line was added.
bool TFdesc::returnArticle(const sale::Articulo& a, double cantidad, double precio, const QString& ostrakText,
    const QString& descripcion, const QString& codigo)
{
    bool added = false;
    sale_.run([&] {
        sale::SaleState& st = sale_.state;
        const printers::PrinterSwitches sw = options_.printerSwitches();
        const auto doc = printers::FiscalDocument::forSwitches(sw);
        QString error;
        try {
            error = doc->returnItem(st.LLetra, printers::ReturnItem{ostrakText, cantidad, precio, a.piva.value_or(0)});
        } catch (const std::exception& e) {
            // An exception becomes an error text, so it takes the same path as a refusal: message
            // shown, no line added.
            error = ui::errorText(e);
        }
        // Must come before the line is built: a line added after a refusal would leave the sale
        // and the printer's document with different totals.
        if (printerRefused(error))
            return;
        ReturnLineInput in = ReturnLine::forArticle(a, cantidad, precio);
        in.descripcion = descripcion;
        in.codigo = codigo;
        in.comprador = doc->returnReadsBuyer() ? st.Ednombre : QString();
        addLine(in);
        added = true;
    });
    // Closed after run has returned, not from inside it.
    if (added)
        accept();
    return added;
}

// Fills in the cashier and the till, which every line from this dialog shares, then adds it. Taken
// by value because it is completed here.
void TFdesc::addLine(ReturnLineInput in)
{
    in.cajero = sale_.state.p1;
    in.caja = options_.text(QStringLiteral("Texto"), QStringLiteral("1"));
    ReturnLine::add(sale_.state, ReturnLine::build(in));
}

void TFdesc::BitBtn1Click()
{
    if (!article_) {
        message(texts::kNoArticle);
        return;
    }
    const std::optional<double> cantidad = positive(ECANT->text());
    if (!cantidad) {
        message(texts::kBadQuantity.arg(ECANT->text()));
        return;
    }
    if (!article_->prun[0]) {
        message(texts::kNoPrice);
        return;
    }
    const QString code = findart->text().trimmed();
    returnArticle(*article_, *cantidad, *article_->prun[0], article_->artzip,
        QStringLiteral("DEVOLUCION DE: ") + code, code);
}

void TFdesc::BitBtn4Click()
{
    const std::optional<double> cantidad = positive(EcantP->text());
    const std::optional<double> precio = positive(EprunP->text());
    if (!weighed_ || !cantidad || !precio) {
        message(texts::kNotWeighed);
        return;
    }
    const QString label = codigopeso->text().trimmed();
    returnArticle(*weighed_, *cantidad, *precio, QStringLiteral("Devolucion"),
        QStringLiteral("DEVOLUCION DE PLU: ") + label.mid(2, 5), label);
}

void TFdesc::BitBtn3Click() { cancelItem(std::nullopt); }

void TFdesc::btn_ejecutarClick()
{
    const QString t = edt_articulo->text().trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    // "001" reads as 1. Zero, negative numbers and other text are refused before the printer is
    // involved.
    if (!ok || n < 1) {
        message(texts::kNoItem);
        return;
    }
    cancelItem(n);
}

// Cancels the item with the given number, or the last one when there is none. Does nothing unless
// a Bematech printer is in use, which needs USAR as well as the kind.
void TFdesc::cancelItem(std::optional<int> number)
{
    const printers::PrinterSwitches sw = options_.printerSwitches();
    if (!sw.bematechInUse())
        return;
    bool added = false;
    sale_.run([&] {
        sale::SaleState& st = sale_.state;
        // The printer cancels a whole item: the line mirrors it, found before the printer is asked.
        const std::vector<int> items = ReturnLine::itemRows(st);
        // Item numbers start at 1 and the list at 0, oldest first. Without a number the newest is
        // taken; an empty list gives -1, which the range test refuses.
        const int index = number ? *number - 1 : int(items.size()) - 1;
        if (index < 0 || index >= int(items.size())) {
            message(texts::kNoItem);
            return;
        }
        const sale::LineaVenta item = st.Grid1[std::size_t(items[std::size_t(index)])];
        const auto doc = printers::FiscalDocument::forSwitches(sw);
        std::optional<QString> result;
        try {
            // The number goes out as typed, leading zeros included, though the row was found from
            // its numeric value.
            result = number ? doc->cancelItem(edt_articulo->text().trimmed()) : doc->cancelLastItem();
        } catch (const std::exception& e) {
            result = ui::errorText(e);
        }
        // No result at all ends quietly, a text is a refusal, and an empty text means the item was
        // cancelled.
        if (!result || printerRefused(*result))
            return;
        QString artzip = item[sale::LineaVenta::Descripcion];
        // The printer has already cancelled the item by now, so a failed lookup must not stop the
        // line from being added.
        try {
            if (const auto a = sale::ArticleLookup(sale_.transaction()).byId(item[sale::LineaVenta::IdArticulo].toLongLong()))
                artzip = a->artzip;
        } catch (const std::exception&) {
            // The line's own description stands in.
        }
        ReturnLineInput in = ReturnLine::mirroring(item);
        // The prefix takes 12 of the 19 characters, leaving 7 for the name: YERBA MATE becomes
        // "Devolucion: YERBA M".
        in.descripcion = (QStringLiteral("Devolucion: ") + artzip).left(19);
        in.codigo = codigopeso->text().trimmed();
        addLine(in);
        added = true;
    });
    if (added)
        accept();
}

} // namespace returns
