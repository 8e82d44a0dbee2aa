/*
 * Lists the prizes with the picture of the current one and exchanges the chosen prize for the
 * customer's points. showFor() has to run before an exchange: it sets the customer, the value
 * shown and the state of the exchange button, and loads the prizes. The exchange sends the current
 * row's cost to PointsAccount, which tests the balance in the database. Function keys click the
 * same buttons as the mouse, so both take one path.
 */
#include "vip/TFCanje.h"

#include "vip/PointsAccount.h"

#include "data/ErrorHandler.h"
#include "ui/DialogService.h"
#include "ui/ErrorText.h"
#include "ui/Named.h"
#include "ui/ShowWindow.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace vip {

using ui::named;

// The session holds a function rather than a transaction, so it asks for the current one whenever
// it needs it.
TFCanje::TFCanje(std::function<db::Transaction&()> transaction, QWidget* parent)
    : QWidget(parent, Qt::Window),
      transaction_(std::move(transaction)),
      session_([this]() -> db::Transaction* { return &transaction_(); }),
      prizes_(std::make_unique<data::QueryDataset>(session_, QStringLiteral("IBQCanje")))
{
    setObjectName(QStringLiteral("FCanje"));
    setWindowTitle(QStringLiteral("Canje de Puntos acumulados"));
    prizes_->setSql(QStringLiteral("SELECT * FROM PREMIOS_KALVO"));
    createControls();
}

TFCanje::~TFCanje() = default;

void TFCanje::createControls()
{
    auto* main = new QVBoxLayout(this);
    main->addWidget(new QLabel(QStringLiteral("Los puntos acumulados podrá canjearlos por:"), this));
    auto* box = named(new QGroupBox(QStringLiteral("Opciones"), this), "Opciones");
    auto* boxLayout = new QVBoxLayout(box);
    Opcion0 = named(new QRadioButton(QStringLiteral("F1 = Descuento en la compra actual"), box), "Opcion0");
    Opcion1 = named(new QRadioButton(QStringLiteral("F2 = Otros premios"), box), "Opcion1");
    boxLayout->addWidget(Opcion0);
    boxLayout->addWidget(Opcion1);
    opciones_ = new QButtonGroup(this);
    // The ids matter: idClicked hands them to optionsClick(), and Btn_pide_premioClick() compares
    // checkedId() with 0.
    opciones_->addButton(Opcion0, 0);
    opciones_->addButton(Opcion1, 1);
    main->addWidget(box);

    auto* money = new QHBoxLayout();
    Imgpesos = named(new QLabel(QStringLiteral("$"), this), "Imgpesos");
    QFont big = Imgpesos->font();
    big.setPointSize(big.pointSize() * 3);
    big.setBold(true);
    Imgpesos->setFont(big);
    LAhorra = named(new QLabel(QStringLiteral("Ud. Ahorra"), this), "LAhorra");
    Lpesos = named(new QLabel(QStringLiteral("0.00"), this), "Lpesos");
    money->addWidget(Imgpesos);
    money->addWidget(LAhorra);
    money->addWidget(Lpesos, 1);
    main->addLayout(money);

    DSCanje = new data::DataSource(prizes_.get(), this);
    auto* prizes = new QHBoxLayout();
    GridPremios = named(new data::DataGrid(this), "GridPremios");
    GridPremios->setDataSource(DSCanje);
    GridPremios->setColumns({{QStringLiteral("PUNTOS"), QStringLiteral("PUNTOS"), data::FieldKind::WholeNumber, {}, {}, false},
        {QStringLiteral("PREMIO"), QStringLiteral("PREMIO"), data::FieldKind::Text, {}, {}, false}});
    ImgPremio = named(new data::PictureBox(this), "ImgPremio");
    ImgPremio->setMinimumSize(160, 120);
    prizes->addWidget(GridPremios, 1);
    prizes->addWidget(ImgPremio);
    main->addLayout(prizes);
    // Linked through the grid's own DataSource, so the picture and the grid work on the same
    // dataset.
    auto* links = new data::FieldLinks(DSCanje, this);
    links->link(ImgPremio, QStringLiteral("IMAGEN"));

    auto* buttons = new QHBoxLayout();
    Btn_pide_premio = named(new QPushButton(QStringLiteral("F3 = Canjear Mis Puntos"), this), "Btn_pide_premio");
    BTN_cerrar = named(new QPushButton(QStringLiteral("F4 = En otro Momento"), this), "BTN_cerrar");
    buttons->addWidget(Btn_pide_premio);
    buttons->addWidget(BTN_cerrar);
    main->addLayout(buttons);

    connect(opciones_, &QButtonGroup::idClicked, this, &TFCanje::optionsClick);
    connect(Btn_pide_premio, &QPushButton::clicked, this, &TFCanje::Btn_pide_premioClick);
    connect(BTN_cerrar, &QPushButton::clicked, this, &QWidget::close);
    // The keys the captions name.
    const std::pair<int, QAbstractButton*> keys[] = {
        {Qt::Key_F1, Opcion0}, {Qt::Key_F2, Opcion1}, {Qt::Key_F3, Btn_pide_premio}, {Qt::Key_F4, BTN_cerrar}};
    // The init-capture copies the pointer because a structured binding cannot be captured by name
    // before C++20.
    for (const auto& [key, button] : keys)
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, button, [button = button] {
            if (button->isEnabled())
                button->click();
        });
    // setChecked() does not emit idClicked, so the matching view has to be applied by a direct
    // call.
    Opcion1->setChecked(true);
    optionsClick(1);
}

void TFCanje::showFor(qint64 idcli, double valor)
{
    // Kept for the later button press: the exchange runs on this customer until the next
    // showFor().
    idcli_ = idcli;
    // Shown with one decimal, so 12.34 reads 12.3.
    Lpesos->setText(QString::number(valor, 'f', 1));
    // At every showing: a card whose points are worth nothing exchanges nothing.
    Btn_pide_premio->setEnabled(valor > 0);
    // The first showing opens the query and later ones refresh it, so the list is read again
    // without building a new window.
    data::runReported(this, [this] {
        if (prizes_->active())
            prizes_->refresh();
        else
            prizes_->open();
    });
    ui::showWindow(this);
}

void TFCanje::optionsClick(int item)
{
    // The money labels and the prize picture exclude each other; the prize grid stays visible with
    // both options.
    const bool money = item == 0;
    for (QWidget* w : {static_cast<QWidget*>(Lpesos), static_cast<QWidget*>(LAhorra), static_cast<QWidget*>(Imgpesos)})
        w->setVisible(money);
    ImgPremio->setVisible(!money);
}

void TFCanje::Btn_pide_premioClick()
{
    ui::DialogService& d = ui::DialogService::instance();
    // The money option ends here, before the transaction is asked for.
    if (opciones_->checkedId() == 0) {
        d.info(this, QStringLiteral("Función no implementada!!!"));
        return;
    }
    // The exchange reads the cost from the current row, so it needs an open dataset with rows. The
    // dataset can be closed here when showFor() could not open it.
    if (!prizes_->active() || prizes_->isEmpty()) {
        d.warning(this, QStringLiteral("No hay premios para canjear."));
        return;
    }
    try {
        // Only the cost comes from the window. The balance is not compared here, because
        // exchange() tests and subtracts it in one statement, so a figure shown earlier cannot
        // decide the outcome.
        switch (PointsAccount(transaction_()).exchange(idcli_, prizes_->asInt(QStringLiteral("PUNTOS")))) {
        case Change::Done:
            d.info(this, QStringLiteral("PUNTOS Canjeados correctamente!"));
            break;
        case Change::NotEnoughPoints:
        // Both refusals leave the balance as it was, and the cashier gets the same text for
        // either.
        case Change::OutOfRange:
            d.warning(this, QStringLiteral("El premio seleccionado requiere mas puntos!!"));
            break;
        }
    } catch (const std::exception& e) {
        d.error(this, ui::errorText(e));
    }
}

} // namespace vip
