/*
 * Finds a customer by card code, credits the purchase's points to the card and takes returned
 * bottles off it. A search comes first: it sets the customer that the other actions work on, and
 * they stop while no card is found. The purchase amount becomes a count in the points field, which
 * is read back when the points are stored, either alone or together with bottles. Both ways share
 * the credited_ flag, so one showing credits the purchase once. After a stored change the search
 * runs again to show the new balance.
 */
#include "vip/TF_Kalvo.h"

#include "vip/KalvoPoints.h"
#include "vip/PointsAccount.h"

#include "db/Database.h"
#include "numbers/Rounding.h"
#include "options/TillOptions.h"
#include "ui/DialogService.h"
#include "ui/ErrorText.h"
#include "ui/Named.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vip {

using ui::named;

namespace {

const QString kNoCard = QStringLiteral("No existe el cliente ingresado");
const QString kFindFirst = QStringLiteral("Busque primero la tarjeta del cliente.");
const QString kOutOfRange =
    QStringLiteral("Los puntos o envases superan lo que admite la tarjeta del cliente; no se cambió nada.");

} // namespace

TF_Kalvo::TF_Kalvo(const document::TillSale& sale, pos::TillOptions& options, Steps steps, QWidget* parent)
    : QWidget(parent, Qt::Window),
      sale_(sale),
      options_(options),
      steps_(std::move(steps)),
      session_([t = sale.transaction]() -> db::Transaction* { return &t(); }),
      cli_(std::make_unique<data::QueryDataset>(session_, QStringLiteral("IBQcli"))),
      puntos_(std::make_unique<data::QueryDataset>(session_, QStringLiteral("IBQpuntos")))
{
    setObjectName(QStringLiteral("F_Kalvo"));
    setWindowTitle(QStringLiteral("Tarjeta Kalvo"));
    cli_->setSql(QStringLiteral("select * from clientes where documen = :D"));
    puntos_->setSql(QStringLiteral("select * from puntos where IDCLI = :IDC"));
    createControls();
}

TF_Kalvo::~TF_Kalvo() = default;

void TF_Kalvo::createControls()
{
    auto* main = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    Ecod = named(new QLineEdit(QStringLiteral("0000000000"), this), "Ecod");
    form->addRow(QStringLiteral("INGRESE EL CODIGO DE LA TARJETA"), Ecod);
    // These fields are read-only because the links below fill them from the datasets.
    auto shown = [this](const char* name) {
        auto* e = named(new QLineEdit(this), name);
        e->setReadOnly(true);
        return e;
    };
    DBNombre = shown("DBNombre");
    DBDocumen = shown("DBDocumen");
    DBPuntos = shown("DBPuntos");
    DBEnvases = shown("DBEnvases");
    form->addRow(QStringLiteral("NOMBRE:"), DBNombre);
    form->addRow(QStringLiteral("DOC. Nº:"), DBDocumen);
    form->addRow(QStringLiteral("Puntos acumulados"), DBPuntos);
    form->addRow(QStringLiteral("Envases"), DBEnvases);
    Emonto = named(new QLineEdit(QStringLiteral("0"), this), "Emonto");
    Epuntos = named(new QLineEdit(QStringLiteral("0"), this), "Epuntos");
    ENV = named(new QLineEdit(QStringLiteral("0"), this), "ENV");
    form->addRow(QStringLiteral("Esta compra $: "), Emonto);
    auto* suma = new QHBoxLayout();
    suma->addWidget(Epuntos, 1);
    suma->addWidget(new QLabel(QStringLiteral("Puntos"), this));
    form->addRow(QStringLiteral("Suma "), suma);
    form->addRow(QStringLiteral("Descontar Envases"), ENV);
    main->addLayout(form);

    auto* buttons = new QGridLayout();
    Busca = named(new QPushButton(QStringLiteral("F1= Buscar Tarjeta"), this), "Busca");
    GuardarP = named(new QPushButton(QStringLiteral("F2 = Confirmar Puntos"), this), "GuardarP");
    Benvases = named(new QPushButton(QStringLiteral("F3 = Descontar"), this), "Benvases");
    btn_salir = named(new QPushButton(QStringLiteral("F4 = Terminar"), this), "btn_salir");
    btn_canje = named(new QPushButton(QStringLiteral("F5 = Canjear &Mis Puntos"), this), "btn_canje");
    Actualizar = named(new QPushButton(QStringLiteral("&Contar Envases"), this), "Actualizar");
    Actualizar->setToolTip(QStringLiteral("Actualizar vista"));
    // Off until a search finds a card with at least one bottle; F3 and Enter respect this state
    // too.
    Benvases->setEnabled(false);
    buttons->addWidget(Busca, 0, 0);
    buttons->addWidget(GuardarP, 0, 1);
    buttons->addWidget(Benvases, 0, 2);
    buttons->addWidget(btn_salir, 1, 0);
    buttons->addWidget(btn_canje, 1, 1);
    buttons->addWidget(Actualizar, 1, 2);
    main->addLayout(buttons);

    auto* cli = new data::FieldLinks(new data::DataSource(cli_.get(), this), this);
    cli->link(DBNombre, QStringLiteral("NOMBRE"));
    cli->link(DBDocumen, QStringLiteral("DOCUMEN"));
    // Points and bottles need their own links because they come from PUNTOS, which may have no row
    // for a customer that was found.
    auto* puntos = new data::FieldLinks(new data::DataSource(puntos_.get(), this), this);
    puntos->link(DBPuntos, QStringLiteral("PUNTOS_POR_COMPRA"), data::FieldKind::WholeNumber);
    puntos->link(DBEnvases, QStringLiteral("ENVASES"), data::FieldKind::WholeNumber);

    connect(Busca, &QPushButton::clicked, this, &TF_Kalvo::BuscaClick);
    // This button counts nothing itself: it repeats the search, which reads the card's row again.
    connect(Actualizar, &QPushButton::clicked, this, &TF_Kalvo::BuscaClick);
    connect(GuardarP, &QPushButton::clicked, this, &TF_Kalvo::GuardarPClick);
    connect(Benvases, &QPushButton::clicked, this, &TF_Kalvo::BenvasesClick);
    connect(btn_salir, &QPushButton::clicked, this, &QWidget::close);
    connect(btn_canje, &QPushButton::clicked, this, &TF_Kalvo::btn_canjeClick);
    connect(Emonto, &QLineEdit::textChanged, this, &TF_Kalvo::EmontoChange);
    // Enter as the fields' own key, before any default button of the window sees it.
    for (QLineEdit* e : {Ecod, Epuntos, ENV, Emonto})
        e->installEventFilter(this);
    const std::pair<int, QPushButton*> keys[] = {
        {Qt::Key_F1, Busca}, {Qt::Key_F2, GuardarP}, {Qt::Key_F3, Benvases}, {Qt::Key_F4, btn_salir}, {Qt::Key_F5, btn_canje}};
    for (const auto& [key, button] : keys)
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, button, [button = button] {
            if (button->isEnabled())
                button->click();
        });
}

bool TF_Kalvo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in the code field searches; in the other three fields it goes to
            // enterInAmounts(). Returning true consumes the key, and other keys go on to the
            // field.
            if (watched == Ecod)
                BuscaClick();
            else
                enterInAmounts();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TF_Kalvo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimised window is
    // restored. Resetting the flag there would let the same purchase be credited twice.
    if (event->spontaneous())
        return;
    // A new showing: the purchase's points may be credited once more.
    credited_ = false;
    GuardarP->setEnabled(true);
}

void TF_Kalvo::message(const QString& text)
{
    ui::DialogService::instance().info(this, text);
}

std::optional<double> TF_Kalvo::pointValue()
{
    const double v = options_.real(QStringLiteral("Valor_puntos"), 0.2);
    // Written as a negated comparison so that NaN is refused as well; v <= 0 would let it through.
    if (!(v > 0)) {
        ui::DialogService::instance().error(this,
            QStringLiteral("El valor de los puntos (Opciones) debe ser mayor que 0."));
        return std::nullopt;
    }
    return v;
}

void TF_Kalvo::BuscaClick()
{
    try {
        cli_->close();
        cli_->setParam(QStringLiteral("D"), Ecod->text());
        cli_->open();
        // Closed before the outcome is known, so the previous card's row is not left open when the
        // new code finds nobody.
        puntos_->close();
        // An id of 0 stands for no card.
        idcli_ = cli_->isEmpty() ? 0 : cli_->asInt(QStringLiteral("ID"));
        if (!cardFound()) {
            Benvases->setEnabled(false);
            message(kNoCard);
        } else {
            puntos_->setParam(QStringLiteral("IDC"), idcli_);
            puntos_->open();
            // A customer without a PUNTOS row, or with a count of 0 or less, has no bottles to
            // take off. Points can still be credited, because credit() inserts the missing row.
            Benvases->setEnabled(!puntos_->isEmpty() && puntos_->asInt(QStringLiteral("ENVASES")) >= 1);
        }
    } catch (const std::exception& e) {
        // The field may now hold another code than the customer found before, so a failed search
        // drops that customer; otherwise the next credit could go to the wrong card.
        idcli_ = 0;
        Benvases->setEnabled(false);
        ui::DialogService::instance().error(this, ui::errorText(e));
    }
    // Focus moves here after every outcome, so the next Enter goes to enterInAmounts() and not to
    // another search.
    ENV->setFocus();
}

void TF_Kalvo::EmontoChange()
{
    const std::optional<double> monto = numbers::parseNumber(Emonto->text());
    if (!monto) {
        Epuntos->setText(QStringLiteral("0"));
        return; // told when the points are confirmed
    }
    const std::optional<double> valor = pointValue();
    // For an amount of 100 and a point value of 0.2, purchasePoints() divides 100000000 by 200000
    // and gives 500. A point value that pointValue() refused, or an amount beyond the range of
    // scaled(), gives 0.
    const std::optional<qint64> p = valor ? purchasePoints(*monto, *valor) : std::nullopt;
    Epuntos->setText(QString::number(p.value_or(0)));
}

void TF_Kalvo::setPurchase(const QString& total)
{
    // setText() would emit textChanged and run the handler only if the text differs. With the
    // signal blocked, the direct call works the points out exactly once, even for an unchanged
    // total.
    const QSignalBlocker quiet(Emonto);
    Emonto->setText(total);
    EmontoChange();
}

void TF_Kalvo::creditedNow()
{
    // The flag is what prevents a second credit: typing a new amount fills Epuntos again, but both
    // storing handlers test credited_ before they read it.
    credited_ = true;
    GuardarP->setEnabled(false);
    Epuntos->setText(QStringLiteral("0"));
}

void TF_Kalvo::GuardarPClick()
{
    if (!cardFound()) {
        message(kFindFirst);
        return;
    }
    if (credited_)
        return;
    // The amount is not stored, but EmontoChange() silently turns an unreadable one into 0 points.
    // Without this test, that 0 would be credited and reported as a success.
    if (!numbers::parseNumber(Emonto->text())) {
        ui::DialogService::instance().error(this, QStringLiteral("El importe \"%1\" no es un número.").arg(Emonto->text()));
        return;
    }
    // Read from the field and not worked out again, so a count typed over the calculated one is
    // what gets credited.
    const std::optional<qint64> puntos = readCount(Epuntos->text());
    if (!puntos) {
        ui::DialogService::instance().error(this, QStringLiteral("Los puntos \"%1\" no son un número.").arg(Epuntos->text()));
        return;
    }
    try {
        if (PointsAccount(sale_.transaction()).credit(idcli_, *puntos) == Change::OutOfRange) {
            ui::DialogService::instance().error(this, kOutOfRange);
            return;
        }
    } catch (const std::exception& e) {
        ui::DialogService::instance().error(this, ui::errorText(e));
        return;
    }
    message(QStringLiteral("Los PUNTOS se han agregado a la Tarjeta del cliente"));
    // Reached only after the credit was committed. The error exits above leave the flag unset, so
    // the cashier can try again.
    creditedNow();
    BuscaClick();
}

void TF_Kalvo::BenvasesClick()
{
    // Enter in an amount field also ends up here without a click, so the button's state has to be
    // tested as well as the card.
    if (!cardFound() || !Benvases->isEnabled())
        return;
    const std::optional<qint64> devueltos = readCount(ENV->text());
    if (!devueltos) {
        ui::DialogService::instance().error(this, QStringLiteral("La cantidad de envases \"%1\" no es un número.").arg(ENV->text()));
        return;
    }
    // The field starts at 0, so Enter without a count ends here quietly. A negative count must not
    // pass: the update subtracts it, which would add bottles to the card.
    if (*devueltos < 1)
        return;
    // If the points were already confirmed, the bottles go with 0 points. Otherwise the purchase's
    // points travel in the same statement, and the purchase counts as credited afterwards.
    const std::optional<qint64> puntos = credited_ ? std::optional<qint64>(0) : readCount(Epuntos->text());
    if (!puntos) {
        ui::DialogService::instance().error(this, QStringLiteral("Los puntos \"%1\" no son un número.").arg(Epuntos->text()));
        return;
    }
    const QString savepoint = QStringLiteral("KALVO_VALE");
    try {
        db::Transaction& tr = sale_.transaction();
        // Set outside the unit that returnBottles() runs, so the card's change can still be undone
        // after that unit has ended well but the voucher was not added.
        tr.savepoint(savepoint);
        // The bottles leave the card only together with the voucher line on the sale.
        const Change c = PointsAccount(tr).returnBottles(idcli_, *devueltos, *puntos);
        // The order of the tests matters: the voucher step is called only once the card has
        // changed, and a missing step counts as no voucher, so the change is undone.
        const bool added = c == Change::Done && steps_.bottleVoucher && steps_.bottleVoucher(int(*devueltos));
        activateWindow(); // the sale screen took the focus for its cash field; the card's keys stay here
        if (!added) {
            tr.rollbackToSavepoint(savepoint);
            // Only the range error gets a message here; a voucher that was not added returns
            // without one. In both cases the typed count and credited_ stay as they were.
            if (c == Change::OutOfRange)
                ui::DialogService::instance().error(this, kOutOfRange);
            return;
        }
        tr.releaseSavepoint(savepoint);
        // returnBottles() left its change uncommitted; this makes it final and keeps the
        // transaction active.
        tr.commitRetaining();
    } catch (const std::exception& e) {
        ui::DialogService::instance().error(this, ui::errorText(e));
        return;
    }
    // Stays off until the search below finds at least one bottle left on the card.
    Benvases->setEnabled(false);
    message(QStringLiteral("Los envases se han agregado/descontado en la cuenta del cliente"));
    ENV->setText(QStringLiteral("0"));
    if (!credited_)
        creditedNow(); // the purchase's points went with the bottles
    BuscaClick();
}

// Enter in an amount field takes bottles off and never confirms points alone: with a bottle count
// of 0, BenvasesClick() returns before anything is stored.
void TF_Kalvo::enterInAmounts()
{
    if (!cardFound())
        return;
    BenvasesClick();
}

void TF_Kalvo::btn_canjeClick()
{
    if (!cardFound()) {
        message(kFindFirst);
        return;
    }
    const std::optional<double> valor = pointValue();
    if (!valor)
        return;
    // A customer without a PUNTOS row counts as having 0 points.
    const qint64 puntos = puntos_->active() && !puntos_->isEmpty() ? puntos_->asInt(QStringLiteral("PUNTOS_POR_COMPRA")) : 0;
    // The step receives the value of the points, not their number: 1000 points at a point value of
    // 0.2 are worth 1000 / 0.2 / 100 = 50. A value of 0 makes TFCanje::showFor() disable its
    // exchange button.
    if (steps_.showPrizes)
        steps_.showPrizes(idcli_, pointsValue(puntos, *valor).value_or(0));
    close();
}

} // namespace vip
