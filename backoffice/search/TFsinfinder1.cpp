/*
 * Runs the article finder window: a key pressed in a box or the grid reaches the event filter,
 * which searches, hands over the current article or closes. A search reopens QBuscar; its
 * current-row signal then refreshes stock, price and, while the panel is visible, the photo. The
 * grid shows the same query through DSBuscar, and its delegate asks the window for each row's
 * background. Actions that touch the database go through guarded, and the session is started
 * before a search and whenever the window becomes active.
 */
#include "TFsinfinder1.h"

#include "ArticleSearchQuery.h"
#include "ChosenArticle.h"
#include "ErrorDictionary.h"
#include "Tdm.h"
#include "data/DataGrid.h"
#include "data/PictureBox.h"
#include "ui/Clock.h"
#include "ui/DialogService.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace backoffice {

namespace {

const QString kNotFound = QStringLiteral("No existe el artículo");

// Marked articles on their own background; the rest as the grid draws them.
class MarkedRowDelegate : public QStyledItemDelegate {
public:
    explicit MarkedRowDelegate(TFsinfinder1& window, QObject* parent) : QStyledItemDelegate(parent), window_(window) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QColor background = window_.rowBackground(index.row());
        // An invalid colour means the row is not marked, so the grid's normal drawing applies,
        // selection included.
        if (!background.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        // With the selected state left on, the style would paint its highlight over the mark's
        // background and use the highlighted text colour.
        cell.state &= ~QStyle::State_Selected;
        cell.backgroundBrush = background;
        // White text on the black current row, black text on orange.
        const QColor text = background == QColor(Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
        cell.palette.setColor(QPalette::Text, text);
        painter->fillRect(cell.rect, background);
        cell.widget->style()->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    }

private:
    TFsinfinder1& window_;
};

// The boxes are upper case as they are typed.
void upperCase(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        // setText moves the cursor to the end, so its place is kept and put back; otherwise a
        // letter typed in the middle would send the next one to the end. setText does not emit
        // textEdited, so this handler is not entered again.
        const int at = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(at);
    });
}

} // namespace

TFsinfinder1::TFsinfinder1(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , dm_(dm)
{
    setObjectName(QStringLiteral("Fsinfinder1"));
    setWindowTitle(QStringLiteral("BUSCAR ARTICULOS. Avanzado "));
    setWindowState(Qt::WindowMaximized);
    // The order matters: the data source needs the query, the grid in buildControls needs the data
    // source, and buildMenu attaches itself to the boxes and the grid.
    QBuscar = new ArticleSearchQuery(dm.session(), QStringLiteral("QBuscar"), this);
    DSBuscar = new data::DataSource(QBuscar, this);
    buildControls();
    buildMenu();
    // Connected last because showRow writes to labels that buildControls creates.
    connect(QBuscar, &data::Dataset::currentChanged, this, [this] { showRow(); });
}

// Takes the chain apart from the user to the used: grid, data source, query. Left to QWidget, the
// children would go only after this class's own part is destroyed, while the grid's delegate still
// holds a reference to the window.
TFsinfinder1::~TFsinfinder1()
{
    delete DBGrid1;
    DBGrid1 = nullptr;
    delete DSBuscar;
    DSBuscar = nullptr;
    delete QBuscar; // before the session it is bound to
    QBuscar = nullptr;
}

void TFsinfinder1::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    layout->addLayout(top);
    const auto addBox = [&](int column, const QString& caption, const QString& name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        upperCase(edit);
        // Enter, Escape and the loss of focus are handled in eventFilter, which tells the boxes
        // apart by their pointers.
        edit->installEventFilter(this);
        auto* label = new QLabel(caption, this);
        label->setBuddy(edit);
        top->addWidget(label, 0, column);
        top->addWidget(edit, 1, column);
        return edit;
    };
    EdCodigo = addBox(0, QStringLiteral("F2 = CODIGO "), QStringLiteral("EdCodigo"));
    EdArticulo = addBox(1, QStringLiteral("F3 = ARTICULO/TIPO"), QStringLiteral("EdArticulo"));
    EdRubro = addBox(2, QStringLiteral("F4 = RUBRO"), QStringLiteral("EdRubro"));
    top->addWidget(new QLabel(QStringLiteral("<< PULSE ENTER"), this), 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Cantidad en stock"), this), 0, 4);
    LabStock = new QLabel(this);
    LabStock->setObjectName(QStringLiteral("LabStock"));
    top->addWidget(LabStock, 1, 4);
    top->addWidget(new QLabel(QStringLiteral("PRECIO"), this), 0, 5);
    LabPrecio = new QLabel(this);
    LabPrecio->setObjectName(QStringLiteral("LabPrecio"));
    top->addWidget(LabPrecio, 1, 5);
    top->addWidget(new QLabel(QStringLiteral("F1 = MARCAR COMO FALTANTE"), this), 1, 6);

    auto* middle = new QHBoxLayout;
    layout->addLayout(middle, 1);
    DBGrid1 = new data::DataGrid(DSBuscar,
        {{QStringLiteral("CODFAB"), QStringLiteral("CODIGO"), data::FieldKind::Text, {}, {}, false},
         {QStringLiteral("ARTICULO"), QStringLiteral("ARTICULO"), data::FieldKind::Text, {}, {}, false},
         {QStringLiteral("ID"), QStringLiteral("INTERNO"), data::FieldKind::WholeNumber, {}, {}, false},
         {QStringLiteral("RUBRO"), QStringLiteral("RUBRO"), data::FieldKind::Text, {}, {}, false},
         {QStringLiteral("PRUN"), QStringLiteral("PR. VENTA"), data::FieldKind::Number, {}, {}, false},
         {QStringLiteral("ESTANTE"), QStringLiteral("ESTANTE"), data::FieldKind::Text, {}, {}, false},
         {QStringLiteral("STOCK_ACTUAL"), QStringLiteral("STOCK"), data::FieldKind::Number, {}, {}, false}},
        this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // setItemDelegate does not take ownership, so the grid is given as parent and deletes the
    // delegate with itself.
    DBGrid1->setItemDelegate(new MarkedRowDelegate(*this, DBGrid1));
    DBGrid1->installEventFilter(this);
    // The grid lists its columns again on every new search; three of them stay hidden.
    connect(DSBuscar, &QAbstractItemModel::modelReset, this, [this] { hideUnlistedColumns(); });
    middle->addWidget(DBGrid1, 1);

    PanelFoto = new QWidget(this);
    PanelFoto->setObjectName(QStringLiteral("PanelFoto"));
    auto* photo = new QVBoxLayout(PanelFoto);
    ImgFoto = new data::PictureBox(PanelFoto);
    ImgFoto->setObjectName(QStringLiteral("ImgFoto"));
    ImgFoto->setMinimumSize(240, 240);
    photo->addWidget(ImgFoto, 1);
    BtnOcultarImagen = new QPushButton(QStringLiteral("F5 = OCULTAR IMAGEN"), PanelFoto);
    photo->addWidget(BtnOcultarImagen);
    connect(BtnOcultarImagen, &QPushButton::clicked, this, [this] { togglePhoto(); });
    // The panel starts hidden, and showPhoto returns early while it is, so no photo is read until
    // F5 asks for one.
    PanelFoto->hide();
    middle->addWidget(PanelFoto);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("F5 = MOSTRAR/OCULTAR IMAGEN"), this));
    bottom->addStretch(1);
    bottom->addWidget(new QLabel(QStringLiteral("Precio según la LISTA:"), this));
    layout->addLayout(bottom);
}

void TFsinfinder1::buildMenu()
{
    PopupMenu = new QMenu(this);
    const auto add = [this](const QString& text, Qt::Key key, std::function<void()> run) {
        QAction* a = PopupMenu->addAction(text);
        a->setShortcut(QKeySequence(key));
        a->setShortcutContext(Qt::WindowShortcut);
        // Adding the action to the window as well lets its key work while the popup menu is
        // closed, whichever control of the window has the focus.
        addAction(a);
        // The callable is captured by value because it is a parameter of this helper and the
        // action runs long after it returns.
        connect(a, &QAction::triggered, this, [this, run] { guarded(this, run); });
        return a;
    };
    MnMarcar = add(QStringLiteral("MARCAR"), Qt::Key_F1, [this] { mark(); });
    MnCodigo = add(QStringLiteral("CODIGO"), Qt::Key_F2, [this] { EdCodigo->setFocus(); });
    MnDescripcion = add(QStringLiteral("DESCRIPCION"), Qt::Key_F3, [this] { EdArticulo->setFocus(); });
    MnCaracteristicas = add(QStringLiteral("CARACTERISTICAS"), Qt::Key_F4, [this] { EdRubro->setFocus(); });
    MnImagen = add(QStringLiteral("MOSTRAR IMAGEN"), Qt::Key_F5, [this] { togglePhoto(); });
    for (QWidget* w : {static_cast<QWidget*>(EdCodigo), static_cast<QWidget*>(EdArticulo),
                       static_cast<QWidget*>(EdRubro), static_cast<QWidget*>(DBGrid1)}) {
        // The custom policy replaces a line edit's own cut and paste menu with PopupMenu.
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        // The position arrives in the coordinates of the widget clicked, so that widget must do
        // the mapping to the screen.
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& at) { PopupMenu->popup(w->mapToGlobal(at)); });
    }
}

QLineEdit* TFsinfinder1::box(SearchBox which) const
{
    switch (which) {
    case SearchBox::Code: return EdCodigo;
    case SearchBox::Description: return EdArticulo;
    case SearchBox::Category: return EdRubro;
    }
    return nullptr;
}

void TFsinfinder1::hideUnlistedColumns()
{
    for (const char* field : {"ID", "PRUN", "STOCK_ACTUAL"}) {
        const int c = DBGrid1->column(QString::fromLatin1(field));
        if (c >= 0)
            DBGrid1->setColumnHidden(c, true);
    }
}

void TFsinfinder1::search(SearchBox which)
{
    QLineEdit* typed = box(which);
    // A copy of the text is taken before anything else runs, so later changes to the box cannot
    // alter the search.
    const QString text = typed->text();
    dm_.startIfInactive();
    QBuscar->search(which, text);
    // The category box empties itself when it is left; its search empties the description box.
    (which == SearchBox::Category ? EdArticulo : typed)->clear();
    // An empty result is reported but is no failure: the call still returns normally and the focus
    // goes on to the grid.
    if (QBuscar->isEmpty())
        ui::DialogService::instance().info(this, kNotFound);
}

void TFsinfinder1::mark()
{
    // The mark needs a current row to take the ID from; a query not yet opened and one without
    // rows both end in the not-found message.
    const bool current = QBuscar->active() && !QBuscar->isEmpty();
    if (current)
        guarded(this, [this] {
            ArticleSearch::mark(dm_.session().transaction(), QBuscar->asInt(QStringLiteral("ID")),
                                ui::Clock::instance().today());
        });
    else
        ui::DialogService::instance().info(this, kNotFound);
    EdArticulo->clear();
    // The row colours come from rowBackground at paint time, so the grid has to be asked to
    // repaint.
    DBGrid1->viewport()->update();
}

void TFsinfinder1::takeArticle()
{
    if (!QBuscar->active() || QBuscar->isEmpty())
        return;
    // Both values are read before the receiver is called, so nothing it does to the query can
    // change what it is given.
    const QString artzip = QBuscar->asString(QStringLiteral("ARTZIP"));
    const QString codfab = QBuscar->asString(QStringLiteral("CODFAB"));
    // Without a receiver the window simply closes. The receiver is not owned here and must outlive
    // its use; setReceiver with null detaches it.
    if (receiver_)
        receiver_->articleChosen(artzip, codfab);
    close();
}

void TFsinfinder1::togglePhoto()
{
    // Visibility changes first because showPhoto does nothing for a hidden panel: opening it loads
    // the current row's photo, closing it reads nothing.
    PanelFoto->setVisible(!PanelFoto->isVisible());
    showPhoto();
}

QColor TFsinfinder1::rowBackground(int row) const
{
    if (!QBuscar->active() || QBuscar->valueAt(row, QStringLiteral("PEDIR")).toString() != QLatin1String("S"))
        return {};
    // Black needs both the current row and the grid's focus. A marked current row is black while
    // the user moves through the grid and turns orange once the focus is in a box, while other
    // marked rows are orange throughout.
    return row == QBuscar->recNo() && DBGrid1->hasFocus() ? QColor(Qt::black) : QColor(255, 128, 0);
}

void TFsinfinder1::showRow()
{
    // A closed or empty query clears the labels and the photo, so nothing of the previous article
    // stays on show.
    if (!QBuscar->active() || QBuscar->isEmpty()) {
        LabStock->clear();
        LabPrecio->clear();
        showPhoto();
        return;
    }
    LabStock->setText(QString::number(QBuscar->asDouble(QStringLiteral("STOCK")), 'f', 2));
    const QVariant price = QBuscar->value(QStringLiteral("PRUN"));
    bool readable = false;
    // A price that cannot be read as a number is shown as 0.00, and 12.5 as 12.50. Only a null
    // price also brings up the message, so a stored price of zero passes silently.
    const double amount = price.toDouble(&readable);
    LabPrecio->setText(QString::number(readable ? amount : 0.0, 'f', 2));
    if (price.isNull())
        ui::DialogService::instance().info(this, QStringLiteral("EL PRECIO DEL PRODUCTO NO FUE CARGADO EN ESTA LISTA!!!"));
    showPhoto();
}

void TFsinfinder1::showPhoto()
{
    // Reading IMAGEN is what fetches the deferred photo, so moving through the rows with the panel
    // hidden costs no photo reads.
    if (!PanelFoto->isVisible())
        return;
    // Starts as a null image, which is what the box receives when there is no row, the read fails
    // or the bytes are no picture; the last article's photo is thereby replaced.
    QImage picture;
    if (QBuscar->active() && !QBuscar->isEmpty())
        guarded(this, [&] { picture = QImage::fromData(QBuscar->value(QStringLiteral("IMAGEN")).toByteArray()); });
    ImgFoto->setPicture(picture);
}

void TFsinfinder1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // ActivationChange arrives both when the window gains and when it loses activation; only the
    // gain goes on, putting the cursor in the description box and making sure the session is
    // started.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    EdArticulo->setFocus();
    guarded(this, [this] { dm_.startIfInactive(); });
}

bool TFsinfinder1::eventFilter(QObject* watched, QEvent* event)
{
    // Clears the category box but does not consume the event, so the line edit still handles its
    // own loss of focus.
    if (watched == EdRubro && event->type() == QEvent::FocusOut)
        EdRubro->clear();
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // In the grid, Escape goes back to the code box instead of closing, and Enter takes the
    // article. Returning false leaves the other keys, such as the arrows, to the grid.
    if (watched == DBGrid1) {
        if (key == Qt::Key_Escape) {
            EdCodigo->setFocus();
            return true;
        }
        if (enter) {
            guarded(this, [this] { takeArticle(); });
            return true;
        }
        return false;
    }
    // The filter is installed on the three boxes and the grid, and the grid has already returned,
    // so what is neither EdCodigo nor EdRubro is EdArticulo.
    const SearchBox which = watched == EdCodigo ? SearchBox::Code
        : watched == EdRubro                    ? SearchBox::Category
                                                : SearchBox::Description;
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    if (enter) {
        // The focus moves to the grid only if guarded reports success, so after a failed search
        // the user is still in the box.
        if (guarded(this, [this, which] { search(which); }))
            DBGrid1->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace backoffice
