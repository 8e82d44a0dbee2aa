/*
 * Shows the current-account dialog and turns its buttons, menu entries and keys into calls on
 * account_, which holds the customer and the amounts. Handlers that change account_ then call
 * showView(), which copies its view into the controls. Work outside the dialog goes through the
 * callbacks in windows_: a search after a miss, the cancelling of the sale, and a notice once it
 * is stored. The dialog isn't modal, so the sale may go on while it is open.
 */
#include "account/TFcc.h"

#include "ui/ShowWindow.h"
#include "ui/UpperCaseValidator.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace account {

namespace {

const QString kBlank = QStringLiteral("---------------------------------");

QLabel* label(const QString& text, const char* name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Members are initialised in the order the class declares them, so account_ has to come before
// windows_: it reads windows.dialogValues, which the move may empty.
TFcc::TFcc(const document::TillSale& sale, pos::TillOptions& options, AccountWindows windows, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), account_(sale, options, windows.dialogValues),
      windows_(std::move(windows))
{
    setObjectName(QStringLiteral("Fcc"));
    setWindowTitle(QStringLiteral("Cuentas Corrientes"));
    setModal(false);
    createControls();
    // Runs after createControls() because it reaches just the widgets that exist by now. With the
    // filter on each child, Ins, Del and Ctrl+C work whichever control has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    installEventFilter(this);
}

void TFcc::createControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label(QStringLiteral("CUIT / DNI del cliente:"), "Label1", this));
    Enombre = new QLineEdit(this);
    Enombre->setObjectName(QStringLiteral("Enombre"));
    Enombre->setValidator(new ui::UpperCaseValidator(Enombre));
    layout->addWidget(Enombre);
    auto* help = label(QStringLiteral("Ingrese el nombre del cliente y presione \"Enter\" para validar los datos. Si son "
                                      "correctos presione la tecla \"INS\", o \"Del\" para Anular la venta."),
        "Label2", this);
    help->setWordWrap(true);
    layout->addWidget(help);
    layout->addWidget(label(QStringLiteral("Datos del cliente:"), "Label3", this));

    auto* grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("Nombre - Razón social"), "Label4", this), 0, 0);
    grid->addWidget(Lnombre = label(kBlank, "Lnombre", this), 0, 1);
    grid->addWidget(label(QStringLiteral("Nº de CUIT - Documento"), "Label5", this), 1, 0);
    grid->addWidget(Lcuit = label(kBlank, "Lcuit", this), 1, 1);
    grid->addWidget(label(QStringLiteral("Tipo de responsable"), "Label6", this), 2, 0);
    grid->addWidget(Lres = label(kBlank, "Lres", this), 2, 1);
    grid->addWidget(label(QStringLiteral("LIMITE DE CREDITO"), "Label7", this), 3, 0);
    grid->addWidget(CREMAX = label(QStringLiteral("0.00"), "CREMAX", this), 3, 1);
    grid->addWidget(label(QStringLiteral("SALDO CREDITO ACTUAL"), "Label8", this), 4, 0);
    grid->addWidget(DBText1 = label(QString(), "DBText1", this), 4, 1);
    grid->addWidget(label(QStringLiteral("CREDITO DISPONIBLE: "), "Label9", this), 5, 0);
    grid->addWidget(DISPONIBLE = label(QStringLiteral("0.00"), "DISPONIBLE", this), 5, 1);
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setReadOnly(true);
    DBEdit1->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(DBEdit1, 6, 1);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bcli = button(QStringLiteral("Enter = Validar"), "bcli", this));
    buttons->addWidget(BINS = button(QStringLiteral("Ins = Insertar a Cta Cte"), "BINS", this));
    buttons->addWidget(BANULA = button(QStringLiteral("Del = Anular venta"), "BANULA", this));
    buttons->addWidget(SpeedButton1 = button(QStringLiteral("CTRL+C = Continuar"), "SpeedButton1", this));
    layout->addLayout(buttons);
    connect(bcli, &QPushButton::clicked, this, &TFcc::bcliClick);
    connect(BINS, &QPushButton::clicked, this, &TFcc::BINSClick);
    connect(BANULA, &QPushButton::clicked, this, &TFcc::BANULAClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFcc::SpeedButton1Click);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(QStringLiteral("Buscar Cliente"))->setEnabled(false);
    PopupMenu1->addAction(QStringLiteral("Validar datos"))->setEnabled(false);
    // Kept in a member so that showView() can enable it together with BINS.
    Insertar1 = PopupMenu1->addAction(QStringLiteral("Insertar a Cta Cte"), this, &TFcc::BINSClick);
    PopupMenu1->addAction(QStringLiteral("Anular Venta"), this, &TFcc::BANULAClick);
    PopupMenu1->addAction(QStringLiteral("Continuar"), this, &TFcc::SpeedButton1Click);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });
    showView();
}

void TFcc::showView()
{
    const AccountView& v = account_.view();
    // Without a customer the three name labels are emptied, while the amounts come from the view's
    // own defaults.
    const bool any = account_.customer().has_value();
    Lnombre->setText(any ? v.Lnombre : QString());
    Lcuit->setText(any ? v.Lcuit : QString());
    Lres->setText(any ? v.Lres : QString());
    CREMAX->setText(v.CREMAX);
    DISPONIBLE->setText(v.DISPONIBLE);
    DBEdit1->setText(v.DBEdit1);
    DBText1->setText(v.DBText1);
    BINS->setEnabled(v.BINS);
    Insertar1->setEnabled(v.BINS);
}

void TFcc::open()
{
    // Each opening starts without a customer, so Ins does nothing until one has been validated.
    account_.clear();
    showView();
    Enombre->clear();
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    ui::showWindow(this);
    Enombre->setFocus();
}

void TFcc::bcliClick()
{
    const QString typed = Enombre->text();
    Enombre->clear();
    const bool found = account_.validate(typed);
    showView();
    // validate() also returns false for an empty text, which just clears the customer; the search
    // opens for text that led to no customer, a database error included.
    if (!found && !typed.trimmed().isEmpty() && windows_.search)
        windows_.search();
}

// Takes the same path as typing. An empty document, as from a search closed without a choice,
// clears the customer and doesn't open the search again; a document that isn't found does.
void TFcc::chooseDocument(const QString& documen)
{
    Enombre->setText(documen);
    bcliClick();
}

void TFcc::BINSClick()
{
    // The menu entry and the key reach here while the button is disabled too.
    if (!BINS->isEnabled())
        return;
    // The stored callback runs before the dialog closes. After a refusal or failure the dialog
    // stays open with the figures insert() may have refreshed, ready for another try.
    if (account_.insert()) {
        if (windows_.stored)
            windows_.stored();
        showView();
        close();
        return;
    }
    showView();
}

void TFcc::BANULAClick()
{
    if (windows_.cancel)
        windows_.cancel();
    account_.clear();
    showView();
    close();
}

void TFcc::SpeedButton1Click()
{
    // Closes without touching the sale; a validated customer stays in account_ until open() clears
    // it.
    close();
}

// Sees keys before the focused control does, and returning true stops them there. So in Enombre
// Del cancels the sale instead of deleting a character, and Ctrl+C closes the dialog instead of
// copying.
bool TFcc::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && isVisible()) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool ctrl = k->modifiers() & Qt::ControlModifier;
        if (ctrl && k->key() == Qt::Key_C) {
            SpeedButton1Click();
            return true;
        }
        switch (k->key()) {
        case Qt::Key_Insert: BINSClick(); return true;
        case Qt::Key_Delete: BANULAClick(); return true;
        // Taken here, Esc doesn't reach QDialog, which would close the window.
        case Qt::Key_Escape: Enombre->setFocus(); return true; // the dialog stays
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter validates from the field or its button; elsewhere it goes on to Qt.
            if (watched == Enombre || watched == bcli) {
                bcliClick();
                return true;
            }
            break;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace account
