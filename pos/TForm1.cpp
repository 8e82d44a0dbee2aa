#include "TForm1.h"

#include "RadioGroup.h"
#include "SaleFlow.h"
#include "SaleKeyMap.h"
#include "SaleScreenView.h"
#include "TFentrar.h"
#include "TFopciones.h"
#include "options/TillOptions.h"
#include "Till.h"

#include "connection/StartupOpen.h"
#include "connection/TIBDatabaseEditForm.h"
#include "fiscal/FiscalError.h"
#include "fiscal/PrinterProvider.h"
#include "manual/TFmanual.h"
#include "printers/PrinterKind.h"
#include "settings/WinPath.h"
#include "ui/DialogService.h"
#include "ui/DisplayMode.h"
#include "ui/ShowWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>

namespace pos {

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent), DB(db::LockWait::NoWait)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Punto de Venta 11.9 - 2013 Quarvel"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    createControls();
    view_ = std::make_unique<SaleScreenView>(state_, SaleScreenView::controlsOf(*this));
    flow_ = std::make_unique<SaleFlow>(*this);
    createMenus();
    bindKeys();
    view_->load(); // the state starts from what the screen shows
    qApp->installEventFilter(this); // key preview: the form sees each key before its focused control
    Grid1->setFocus();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormCreate();
}

TForm1::~TForm1()
{
    qApp->removeEventFilter(this);
    // The focus changes while the controls are freed reach no handler of this window.
    disconnect(qApp, nullptr, this, nullptr);
}

void TForm1::FormCreate()
{
    // The till reads and writes amounts with "." and never groups thousands.
    QLocale::setDefault(QLocale::c());
    state_.eiva = QStringLiteral("0");
    state_.notify();
}

QAction* TForm1::menuAction(const QString& name) const
{
    return findChild<QAction*>(name);
}

void TForm1::createMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    setMenuBar(MainMenu1);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));

    const QStringList grids = {QStringLiteral("Grid1"), QStringLiteral("MiniGrid1")};
    for (const KeyEntry& e : SaleKeyMap::entries()) {
        if (e.taker != KeyTaker::PopupMenu && e.taker != KeyTaker::MainMenu)
            continue;
        auto* a = new QAction(QString::fromUtf8(e.caption), this);
        a->setObjectName(QLatin1String(e.name));
        a->setShortcut(e.key);
        a->setEnabled(e.bound());
        if (e.action) {
            auto action = e.action;
            connect(a, &QAction::triggered, this, [this, action] { (this->*action)(); });
        }
        if (e.onlyIn) {
            // Active only while one of those widgets has the focus (and from the menu itself).
            a->setShortcutContext(Qt::WidgetShortcut);
            for (const QString& n : QString::fromLatin1(e.onlyIn).split(QLatin1Char(' ')))
                if (QWidget* w = findChild<QWidget*>(n))
                    w->addAction(a);
        } else {
            addAction(a); // the form's (window-wide) shortcut
        }
        // The main menu's entry is never shown: kept off the menu bar, its key still works.
        if (e.taker == KeyTaker::PopupMenu)
            PopupMenu1->addAction(a);
    }

    for (QWidget* w : std::initializer_list<QWidget*>{Grid1, MiniGrid1, Editpagopar, PRE}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
            [this, w](const QPoint& at) { PopupMenu1->popup(w->mapToGlobal(at)); });
    }
}

void TForm1::bindKeys()
{
    for (const KeyEntry& e : SaleKeyMap::entries()) {
        if (e.taker == KeyTaker::Button) {
            auto* b = findChild<QPushButton*>(QLatin1String(e.name));
            if (!b)
                continue;
            b->setEnabled(e.bound());
            if (e.action) {
                auto action = e.action;
                connect(b, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
            }
        }
    }
    // The label's mnemonic focuses its buddy, the cash field.
    LabelEntrega->setBuddy(Editpagopar);
    BOpciones->setEnabled(true);
    connect(BOpciones, &QPushButton::clicked, this, &TForm1::showOptions);

    // The buttons of the steps behind the form's keys.
    const struct {
        QPushButton* button;
        void (TForm1::*action)();
        bool served;
    } steps[] = {
        {bticket, &TForm1::ticketClick, true},
        {Bfactu, &TForm1::invoiceClick, SaleKeyMap::formKey(Qt::Key_F10, Qt::NoModifier)->action != nullptr},
        {presupuesto, &TForm1::quoteOpen, true},
        {BTotal, &TForm1::totalStep, true},
        {BReimprimir, &TForm1::reprint, true},
        {BEnvases, &TForm1::bottleVoucher, true},
        {BTN_Kalvo, &TForm1::kalvo, true},
        {BCancelar, &TForm1::cancelSale, SaleKeyMap::byName(QStringLiteral("Cancelar1"))->action != nullptr},
        {Bmedios, &TForm1::paymentMeans, SaleKeyMap::byName(QStringLiteral("MediosdePago1"))->action != nullptr},
        {BTN_balanza, &TForm1::scaleWindow, true},
        {BDevolucion, &TForm1::returnsWindow, true},
        {BBuscar, &TForm1::manualSale, true},
        {BManual, &TForm1::manualSale, true},
        {BCtaCte, &TForm1::accountSale, true},
    };
    for (const auto& st : steps) {
        st.button->setEnabled(st.served);
        if (st.served) {
            auto action = st.action;
            connect(st.button, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        }
    }
    // Every change of the cash amount shows the change; leaving the code field enters its code.
    connect(Editpagopar, &QDoubleSpinBox::valueChanged, this, [this](double v) { flow_->cashChanged(v); });
    // A finished cell edit of either grid (while the grids allow editing) recomputes the total.
    for (QTableView* g : {Grid1, MiniGrid1})
        connect(g->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { flow_->cellEdited(); });
    connect(Edlista, &QLineEdit::textChanged, this, [this](const QString& t) { flow_->listChanged(t); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old == Ecod && now != Ecod && !Ecod->text().isEmpty())
            // After the focus change is done: the entry may show its own windows.
            QTimer::singleShot(0, this, [this] {
                if (!Ecod->hasFocus())
                    codeEnter();
            });
    });
}

void TForm1::hideBottleNotice()
{
    state_.voucherNoticeVisible = false;
    for (QWidget* w : std::initializer_list<QWidget*>{Panel_img1, Panel_img2, imgenv, Imgenv2})
        w->hide();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // A text field claims some menu keys as its own editing keys on a desktop (Ctrl+E is "end of line"
    // under X11): on the sale screen the menu's shortcut wins, as the key map says.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (SaleKeyMap::menuKey(key->key(), key->modifiers())) {
            event->ignore();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        QWidget* focus = QApplication::focusWidget();
        // Once per key: for the focused control only, not again as the key travels up to its parents.
        if (w->window() == this && (focus ? w == focus : w == this)) {
            auto* key = static_cast<QKeyEvent*>(event);
            // A key whose step ran goes no further: the step may have moved the focus (a message box
            // does), and the key travelling on would reach the form again and run the step twice.
            if (FormKeyDown(key))
                return true;
            if (const KeyEntry* e = SaleKeyMap::controlKey(w->objectName(), key->key(), key->modifiers());
                e && e->action) {
                (this->*(e->action))();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TForm1::FormKeyDown(QKeyEvent* event)
{
    hideBottleNotice();
    const KeyEntry* e = SaleKeyMap::formKey(event->key(), event->modifiers());
    if (!e || !e->action)
        return false;
    (this->*(e->action))();
    return true;
}

bool TForm1::FilaConDescripcion(int row) const
{
    return row >= 0 && row < int(state_.Grid1.size()) && state_.Grid1[std::size_t(row)].isLine();
}

bool TForm1::CambiarResolucion(int width, int height)
{
    return ui::DisplayMode::instance().changeResolution(this, QSize(width, height));
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous() && !inShow_) {
        inShow_ = true;
        FormShow();
        inShow_ = false;
    }
}

void TForm1::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TForm1::endProgram(int code)
{
    // main() sees this once the show returns, before the message loop runs.
    ended_ = true;
    exitCode_ = code;
}

void TForm1::FormShow()
{
    Windows& win = windows();
    TFopciones* options = win.Fopciones;

    // 1. The scale.
    TillOptions& values = tillOptions();
    if (options && values.flag(QStringLiteral("Tiene_Balanza")))
        options->applyScaleControls();

    // 2. The grid's background; a missing picture is ignored.
    QPixmap logo;
    if (logo.load(settings::mapWindowsPath(QStringLiteral("C:\\Tarvenholm\\logo.bmp")))) {
        QPalette pal = Grid1->viewport()->palette();
        pal.setBrush(QPalette::Base, QBrush(logo));
        Grid1->viewport()->setPalette(pal);
    }

    // 3.
    QLocale::setDefault(QLocale::c());
    state_.eiva = QStringLiteral("0");
    state_.notify();

    // 4. The database: the dialog's path, else the local file; without either the program ends.
    if (!openDatabase()) {
        endProgram(1);
        return;
    }

    // 5., 6. The login; any answer but OK ends the program.
    if (!runLogin()) {
        endProgram(0);
        return;
    }

    // 7. (The Windows control registration of earlier versions has nothing to register here.)

    // 8. A fiscal Ostrak printer is started on its port.
    flow_->start();

    // 9. Kiosk mode.
    if (options && values.flag(QStringLiteral("Checkedajuste")))
        applyKiosk();

    // 10., 11.
    Ecod->clear();
    EdCant->setValue(1);
    if (options) {
        values.setValue(QStringLiteral("Textp1"), p1->text());
        values.setValue(QStringLiteral("Textp2"), p2->text());
    }
}

bool TForm1::openDatabase()
{
    Windows& win = windows();
    DB.disconnect();
    connection::StartupResult r;
    if (win.IBDatabaseEditForm) {
        Edit1->setText(win.IBDatabaseEditForm->startupPath());
        r = connection::openStartupDatabase(DB, *win.IBDatabaseEditForm, this);
    } else {
        r = connection::openStartupDatabase(DB, Edit1->text(), this);
    }
    return r != connection::StartupResult::Failed;
}

bool TForm1::runLogin()
{
    Windows& win = windows();
    auto* login = new TFentrar(*this, win.Fopciones, this);
    if (win.Fmanual)
        login->setManualSeller(win.Fmanual->ECOV);
    if (win.Fopciones)
        win.Fopciones->close();
    const int result = ui::DialogService::instance().execDialog(login);
    delete login;
    return result == QDialog::Accepted;
}

void TForm1::applyKiosk()
{
    ui::DisplayMode::instance().enterKiosk(this, QSize(800, 600));
}

void TForm1::FormActivate()
{
    if (!windows().Fopciones)
        return; // the options are not loaded yet
    const TillOptions& options = tillOptions();

    // 1. The legend.
    if (options.flag(QStringLiteral("CHK_MOSTRAR"))) {
        TEXTO_ENCABEZADO->setText(options.text(QStringLiteral("Text")));
        TEXTO_ENCABEZADO->show();
        blink_->start();
    } else {
        blink_->stop();
        TEXTO_ENCABEZADO->hide();
    }

    // 2. The invoice button follows the printer choice once the invoice opening is there.
    const printers::PrinterSwitches s = options.printerSwitches();
    if (const KeyEntry* f10 = SaleKeyMap::formKey(Qt::Key_F10, Qt::NoModifier); f10 && f10->action)
    {
        state_.BfactuEnabled = s.invoiceButtonEnabled();
        state_.notify();
    }

    // 3. Long descriptions.
    descriptionColumn_ = s.descriptionColumn();
    try {
        fiscal::PrinterProvider::instance().ostrak().setDescripcionesLargas(s.descripcionesLargas());
    } catch (const fiscal::FiscalError&) {
        // A printer that is not there does not stop the screen; its steps report it.
    }

    // 4. The photo panel. A missing logo leaves the picture empty: an error box here would come back
    // each time the screen is activated again.
    if (options.flag(QStringLiteral("vistaf"))) {
        Panel4->show();
        Panel4->raise();
        loadLogo();
        const bool onlyLogo = options.flag(QStringLiteral("Chkmilogo"));
        Imglogo->setVisible(onlyLogo);
        Imagen1->setVisible(!onlyLogo);
    } else {
        Panel4->hide();
    }
}

bool TForm1::loadLogo()
{
    QPixmap logo;
    if (!logo.load(settings::mapWindowsPath(QStringLiteral("c:\\Tarvenholm\\milogo.jpg"))))
        return false;
    Imglogo->setPixmap(logo.scaled(Imglogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return true;
}

void TForm1::FormClose()
{
    ui::DisplayMode& display = ui::DisplayMode::instance();
    display.setTaskbarVisible(true);
    display.leaveKiosk(this);
    TillOptions& options = tillOptions();
    bool ok = false;
    const int kind = options.text(QStringLiteral("Imp_fiscal_x_defecto")).trimmed().toInt(&ok);
    if (ok && printers::isValidKind(kind))
        options.setValue(QStringLiteral("itemimpres"), kind);
}

void TForm1::FormHide()
{
    ui::DisplayMode::instance().setTaskbarVisible(true);
}

void TForm1::exitClick()
{
    const auto answer = ui::DialogService::instance().message(this, ui::MessageKind::Warning, QString(),
        QStringLiteral(" Esta a punto de Cerrar el punto de Venta! Recuerde Hacer el Cierre de CAJA!!!.\n"
                       "Desea Realizar el cierre ahora?"),
        QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        if (TFopciones* options = windows().Fopciones)
            options->BX->click(); // the shift closing, while that button is enabled
    close();
}

void TForm1::toggleFotos()
{
    Panel4->setVisible(!Panel4->isVisible());
    if (Panel4->isVisible())
        Panel4->raise();
}

void TForm1::enterCash()
{
    Editpagopar->setValue(0);
    Editpagopar->setStyleSheet(QStringLiteral("background-color: yellow;"));
    Editpagopar->setFocus();
    Editpagopar->selectAll(); // the amount typed replaces the 0
}

void TForm1::enterCashF8()
{
    state_.EditpagoparEnabled = true;
    state_.notify();
    enterCash();
    Ecod->clear();
}

void TForm1::focusCash()
{
    Editpagopar->setFocus();
}

void TForm1::focusCode()
{
    if (!Ecod->isEnabled())
        return;
    Ecod->clear();
    Ecod->setFocus();
}

void TForm1::focusQuantity()
{
    EdCant->setFocus();
}

void TForm1::gridEnter()
{
    EdCant->setValue(1);
    Ecod->clear();
    Ecod->setFocus();
}

void TForm1::emptySaleGrids()
{
    flow_->deleteAllLines();
}

void TForm1::deleteLine()
{
    flow_->deleteSelectedLines();
}

void TForm1::codeEnter()
{
    flow_->codeEntry();
}

void TForm1::ticketKey()
{
    flow_->f12Key();
}

void TForm1::ticketClick()
{
    flow_->ticketButton();
}

void TForm1::invoiceKey()
{
    flow_->invoice(true);
}

void TForm1::invoiceClick()
{
    flow_->invoice(false);
}

void TForm1::quoteOpen()
{
    flow_->quote();
}

void TForm1::totalStep()
{
    Ecod->clear();
    Ecod->setFocus();
    flow_->total();
}

void TForm1::cashEnter()
{
    flow_->payWithChange();
}

void TForm1::reprint()
{
    flow_->reprint();
}

void TForm1::openDrawer()
{
    flow_->openDrawer();
}

void TForm1::bottleVoucher()
{
    flow_->bottleVoucher();
}

void TForm1::deliveryNote()
{
    flow_->deliveryNote();
}

void TForm1::paymentMeans()
{
    flow_->paymentMeans();
}

void TForm1::cancelSale()
{
    flow_->cancelSale();
}

void TForm1::scaleWindow()
{
    flow_->scaleWindow();
}

void TForm1::returnsWindow()
{
    flow_->returnsWindow();
}

void TForm1::discountPrompt()
{
    flow_->discountPrompt();
}

void TForm1::manualSale()
{
    flow_->manualSale();
}

void TForm1::showTouchKeyboard()
{
    flow_->showTouchKeyboard();
}

void TForm1::kalvo()
{
    flow_->kalvo();
}

void TForm1::chooseBarcodeSearch()
{
    tillOptions().setValue(QStringLiteral("ItemIndexcodi"), 1);
    Labelcodigo->setText(QStringLiteral("BUSCAR POR COD. BARRAS"));
}

void TForm1::chooseExtraSearch()
{
    tillOptions().setValue(QStringLiteral("ItemIndexcodi"), 0);
    Labelcodigo->setText(QStringLiteral("BUSCAR POR COD. EXTRA"));
}

void TForm1::accountSale()
{
    flow_->accountSale();
}

void TForm1::pendingSales()
{
    flow_->pendingSales();
}

void TForm1::sendToFiscalPrinter()
{
    flow_->sendToFiscalPrinter();
}

void TForm1::showOptions()
{
    if (TFopciones* options = windows().Fopciones) {
        ui::showWindow(options);
    }
}

} // namespace pos
