/*
 * Lets the user pick a customer from a list and passes the document number to a callback. open()
 * reads the list again and runs the window modally; choosing and closing both go through finish(),
 * which notes the choice and ends the modal loop, after which open() closes the dataset and calls
 * chosen_. Finder and grid work on the same dataset, and SIClick() reads its current row.
 */
#include "account/TFBUSCACLI.h"

#include "data/DataGrid.h"
#include "data/DataSource.h"
#include "data/FinderEdit.h"
#include "data/QueryDataset.h"
#include "ui/DialogService.h"
#include "ui/ErrorText.h"
#include "ui/UpperCaseValidator.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace account {

// The session is given a function, not a transaction, so the till's transaction is asked for
// whenever the session calls it rather than fixed here.
TFBUSCACLI::TFBUSCACLI(std::function<db::Transaction&()> transaction, std::function<void(const QString&)> chosen,
    QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_([t = std::move(transaction)]() -> db::Transaction* { return &t(); }),
      chosen_(std::move(chosen))
{
    setObjectName(QStringLiteral("FBUSCACLI"));
    setWindowTitle(QStringLiteral("BUSCAR CLIENTE"));
    clientes = new data::QueryDataset(session_, QStringLiteral("QClientes"), this);
    clientes->setSql(QStringLiteral("select ID, NOMBRE, DOCUMEN from CLIENTES order by NOMBRE"));
    auto* source = new data::DataSource(clientes, this);

    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("NOMBRE DEL CLIENTE A BUSCAR"), this);
    caption->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(caption);
    DBFinder1 = new data::FinderEdit(this);
    DBFinder1->setObjectName(QStringLiteral("DBFinder1"));
    DBFinder1->setValidator(new ui::UpperCaseValidator(DBFinder1));
    DBFinder1->setDataset(clientes, QStringLiteral("NOMBRE"));
    layout->addWidget(DBFinder1);
    DBGrid1 = new data::DataGrid(source, {{QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE"), data::FieldKind::Text, {}, {}, false}}, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->installEventFilter(this);
    layout->addWidget(DBGrid1, 1);

    auto* buttons = new QHBoxLayout;
    BSI = new QPushButton(QStringLiteral("&SI"), this);
    BSI->setObjectName(QStringLiteral("BSI"));
    BCerrar = new QPushButton(QStringLiteral("ESC = CERRAR"), this);
    BCerrar->setObjectName(QStringLiteral("BCerrar"));
    BAyuda = new QPushButton(QStringLiteral("&Ayuda"), this);
    BAyuda->setObjectName(QStringLiteral("BAyuda"));
    for (QPushButton* b : {BSI, BCerrar, BAyuda}) {
        // A QDialog would otherwise let Enter in the finder press one of these buttons.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(BSI, &QPushButton::clicked, this, &TFBUSCACLI::SIClick);
    connect(BCerrar, &QPushButton::clicked, this, &TFBUSCACLI::closeClick);
    connect(BAyuda, &QPushButton::clicked, this, &TFBUSCACLI::helpClick);
    resize(320, 400);
}

// Qt deletes child widgets in the base destructor, by when the member session_ is already gone.
// The dataset is built on that session, so it is deleted here, after the finder and grid that use
// it.
TFBUSCACLI::~TFBUSCACLI()
{
    // The dataset leaves the session before it goes.
    delete DBFinder1;
    delete DBGrid1;
    delete clientes;
}

QString TFBUSCACLI::helpText()
{
    return QStringLiteral("PRESIONE LA TECLA \"TAB\" SOBRE EL CUADRO DE BUSQUEDA PARA MOVER\nEL CURSOR A LA LISTA; O "
                          "PRESIONE \"ENTER\" PARA SELECCIONAR AL CLIENTE.\nEN OTRO CASO PRESIONE \"ESCAPE\" PARA "
                          "CERRAR LA FICHA DE BUSQUEDA");
}

void TFBUSCACLI::open()
{
    try {
        // Closing first makes open() run the query again, so the list is read afresh for each
        // search. On an error the window isn't shown and chosen_ isn't called.
        clientes->close();
        clientes->open();
    } catch (const std::exception& e) {
        ui::DialogService::instance().error(parentWidget(), ui::errorText(e));
        return;
    }
    DBGrid1->setColumnWidth(0, 250);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    DBFinder1->clear();
    DBFinder1->setFocus();
    // Forgets the choice of an earlier search.
    choice_.reset();
    ui::DialogService::instance().execDialog(this);
    clientes->close();
    // Handed over once the window is closed: the validation may show its own windows.
    if (choice_ && chosen_)
        chosen_(*choice_);
}

void TFBUSCACLI::finish(const QString& documen)
{
    // An empty text is a choice too: choice_ then has a value and chosen_ is called with an empty
    // document.
    choice_ = documen;
    done(QDialog::Accepted);
}

void TFBUSCACLI::SIClick()
{
    finish(clientes->active() && !clientes->isEmpty() ? clientes->asString(QStringLiteral("DOCUMEN")) : QString());
}

void TFBUSCACLI::closeClick()
{
    finish(QString());
}

// Qt sends Esc and the title bar's close button here. Passing them to closeClick() gives the
// caller its empty answer; finish() ends with done(), so this isn't entered again.
void TFBUSCACLI::reject()
{
    closeClick();
}

void TFBUSCACLI::helpClick()
{
    ui::DialogService::instance().info(this, helpText());
}

bool TFBUSCACLI::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            SIClick();
            // Taking the key here keeps the grid from handling Enter itself.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace account
