/*
 * Searches articles by description or by code, shows the hits in a grid and hands the chosen row
 * to the manual-line window. Both searches go through run(), which swaps the SQL and the single
 * parameter of one dataset; the grid and the read-only edits follow that dataset through a shared
 * data source. Picking and marking first ask hasRow(), since a search may find nothing or fail.
 * Keys are caught by an event filter on the two search boxes and the grid, and closing the window
 * writes the current row's code back to the manual-line window.
 */
#include "manual/TFsinfinder.h"

#include "manual/ArticleSearch.h"
#include "manual/Controls.h"
#include "manual/TFmanual.h"

#include "data/DataGrid.h"
#include "data/FieldLinks.h"
#include "data/QueryDataset.h"
#include "data/Session.h"
#include "options/TillOptions.h"
#include "sale/LineaVenta.h"
#include "ui/DialogService.h"
#include "ui/TouchKeyboard.h"
#include "ui/UpperCaseValidator.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace manual {

namespace {

// Rows marked for re-order are orange; the focused cell of such a row is black.
class MarkedRowDelegate : public QStyledItemDelegate {
public:
    MarkedRowDelegate(data::DataGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    // The mark is looked up in the cell's own row, whatever column is being painted, so a marked
    // row changes colour as a whole. A negative column index means there is no mark to read, and
    // the cell is painted normally.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int pedir = grid_.column(QStringLiteral("PEDIR"));
        const bool marked = pedir >= 0
            && index.model()->index(index.row(), pedir).data(Qt::EditRole).toString() == QLatin1String("S");
        if (!marked) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const bool focused = grid_.currentIndex() == index;
        const QColor back = focused ? QColor(Qt::black) : QColor(255, 128, 0);
        painter->fillRect(o.rect, back);
        // Without clearing this flag the style would draw its selection highlight over the colour
        // just filled in.
        o.state &= ~QStyle::State_Selected;
        o.backgroundBrush = back;
        o.palette.setColor(QPalette::Text, focused ? QColor(Qt::white) : QColor(Qt::black));
        QStyledItemDelegate::paint(painter, o, index);
    }

private:
    data::DataGrid& grid_;
};

} // namespace

// The session gets a callback and not a fixed transaction, so it obtains the sale's transaction at
// the time it asks. sale_ is declared before session_ in the class, so it is built first and
// outlives it.
TFsinfinder::TFsinfinder(const document::TillSale& sale, pos::TillOptions& options, TFmanual& manual,
    ui::TouchKeyboard* keyboard, QWidget* parent)
    : QDialog(parent), sale_(sale), options_(options), manual_(manual), keyboard_(keyboard),
      session_(std::make_unique<data::Session>([this] { return &sale_.transaction(); }))
{
    setObjectName(QStringLiteral("Fsinfinder"));
    setWindowTitle(QStringLiteral("BUSCAR ARTICULOS. "));
    setModal(false);
    query_ = new data::QueryDataset(*session_, QStringLiteral("QArt"), this);
    // The price of the list the sale uses now, whichever list was chosen when the search ran.
    query_->addComputedField(QStringLiteral("PRECIO"), [this](const data::RowRef& row) {
        return row.value(ArticleSearch::priceColumn(options_.number(QStringLiteral("Rlistas"))));
    });
    DSArt = new data::DataSource(query_, this);
    createControls();
}

TFsinfinder::~TFsinfinder()
{
    // The dataset goes before the session it is bound to.
    delete links_;
    // Left to Qt, these two children would be deleted in the base class destructor, after the
    // session_ member has already gone. links_ has no parent, so nothing else would delete it.
    // Each object goes before the one it was built on.
    delete DSArt;
    delete query_;
}

void TFsinfinder::createControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* top = new QGridLayout();
    Eart = named(new QLineEdit(this), "Eart");
    Eart->setValidator(new ui::UpperCaseValidator(Eart));
    EdCodigo = named(new QLineEdit(this), "EdCodigo");
    OK = named(new QPushButton(QStringLiteral("OK"), this), "OK");
    ok2 = named(new QPushButton(QStringLiteral("Buscar"), this), "ok2");
    ok3 = named(new QPushButton(QStringLiteral("ok3"), this), "ok3");
    ok3->hide();
    Teclado = named(new QPushButton(QStringLiteral("Teclado virtual"), this), "Teclado");
    top->addWidget(new QLabel(QStringLiteral("F3 = DESCRIPCION"), this), 0, 0);
    top->addWidget(Eart, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("<< PULSE ENTER"), this), 0, 2);
    top->addWidget(OK, 0, 3);
    top->addWidget(ok2, 0, 4);
    top->addWidget(new QLabel(QStringLiteral("F2 = CODIGO"), this), 1, 0);
    top->addWidget(EdCodigo, 1, 1);
    top->addWidget(Teclado, 1, 4);
    outer->addLayout(top);
    auto* marcar = new QLabel(QStringLiteral("F1 = MARCAR COMO FALTANTE"), this);
    marcar->setToolTip(QStringLiteral("Marque el producto si detecta que esta en faltante."));
    outer->addWidget(marcar);
    outer->addWidget(new QLabel(QStringLiteral("Pulse TAB para seleccionar un producto."), this));

    // A null price shows as an empty cell, which keeps it distinct from a price of zero.
    const auto amount = [](const QVariant& v) { return v.isNull() ? QString() : sale::amountText(v.toDouble()); };
    DBGrid1 = named(new data::DataGrid(DSArt,
                        {{QStringLiteral("CODFAB"), QStringLiteral("CODIGO"), data::FieldKind::Text, {}, {}, false},
                            {QStringLiteral("ARTICULO"), QStringLiteral("ARTICULO"), data::FieldKind::Text, {}, {}, false},
                            {QStringLiteral("PRECIO"), QStringLiteral("PRECIO VTA"), data::FieldKind::Text, {}, amount, false},
                            {QStringLiteral("ID"), QStringLiteral("INTERNO"), data::FieldKind::Text, {}, {}, false},
                            {QStringLiteral("RUBRO"), QStringLiteral("RUBRO"), data::FieldKind::Text, {}, {}, false},
                            {QStringLiteral("ESTANTE"), QStringLiteral("ESTANTE"), data::FieldKind::Text, {}, {}, false},
                            {QStringLiteral("STOCK_ACTUAL"), QStringLiteral("STOCK"), data::FieldKind::Text, {}, {}, false}},
                        this),
        "DBGrid1");
    // Positions count from 0 in the list above, so 3 to 6 are ID, RUBRO, ESTANTE and STOCK_ACTUAL.
    // Adding or reordering columns means adjusting this range, and also the width set for position
    // 1, ARTICULO.
    for (int hidden = 3; hidden <= 6; ++hidden)
        DBGrid1->setPositionShown(hidden, false);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setItemDelegate(new MarkedRowDelegate(*DBGrid1));
    DBGrid1->setColumnWidth(1, 420);
    outer->addWidget(DBGrid1, 1);

    // The grid's menu: only the mark does something.
    auto* menu = new QMenu(DBGrid1);
    auto* mark = menu->addAction(QStringLiteral("MARCAR"));
    mark->setObjectName(QStringLiteral("MARCAR1"));
    mark->setShortcut(QKeySequence(Qt::Key_F1));
    mark->setShortcutContext(Qt::WidgetShortcut);
    DBGrid1->addAction(mark);
    connect(mark, &QAction::triggered, this, &TFsinfinder::MARCAR1Click);
    menu->addAction(QStringLiteral("DESCRIPCION"))->setShortcut(QKeySequence(Qt::Key_F3));
    menu->addAction(QStringLiteral("CODIGO"))->setShortcut(QKeySequence(Qt::Key_F2));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
        [this, menu](const QPoint& at) { menu->popup(DBGrid1->viewport()->mapToGlobal(at)); });

    auto* fields = new QHBoxLayout();
    DBstock = named(new QLineEdit(this), "DBstock");
    fields->addWidget(new QLabel(QStringLiteral("Cantidad actual en stock"), this));
    fields->addWidget(DBstock);
    outer->addLayout(fields);
    eid = named(new QLineEdit(this), "eid");
    DBEdit3 = named(new QLineEdit(this), "DBEdit3");
    DBEdit2 = named(new QLineEdit(this), "DBEdit2");
    DBEdit1 = named(new QLineEdit(this), "DBEdit1");
    DBEdit4 = named(new QLineEdit(this), "DBEdit4");
    DBcantimarcado = named(new QLineEdit(this), "DBcantimarcado");
    precio = named(new QLineEdit(this), "precio");
    costo = named(new QLineEdit(this), "costo");
    links_ = new data::FieldLinks(DSArt);
    const std::pair<QLineEdit*, const char*> bound[] = {{DBstock, "STOCK"}, {eid, "ID"}, {DBEdit3, "ARTZIP"},
        {DBEdit2, "ARTICULO"}, {DBEdit1, "BARCODE"}, {DBEdit4, "NOMBREPRO"}, {DBcantimarcado, "CANT_V_PEDIDO"},
        {precio, "PRECIO"}, {costo, "COSTO"}};
    // The edits only mirror the current row, hence read-only. Just DBstock stays visible; the
    // others are hidden holders of the row's values.
    for (const auto& [edit, field] : bound) {
        edit->setReadOnly(true);
        links_->link(edit, QLatin1String(field));
        if (edit != DBstock)
            edit->hide();
    }
    outer->addWidget(new QLabel(QStringLiteral("Pulse ESC para cerrar la búsqueda."), this));

    // Push buttons in a QDialog are auto-default, so Enter in a search box could also click one of
    // them. Refusing focus keeps Tab moving between the boxes and the grid, and leaves the cursor
    // in place when a button is clicked.
    for (QPushButton* b : {OK, ok2, ok3, Teclado}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(OK, &QPushButton::clicked, this, &TFsinfinder::ok2Click);
    connect(ok2, &QPushButton::clicked, this, &TFsinfinder::ok2Click);
    connect(ok3, &QPushButton::clicked, this, &TFsinfinder::ok3Click);
    connect(Teclado, &QPushButton::clicked, this, [this] {
        if (keyboard_)
            keyboard_->showAt(QPoint(150, 180));
    });
    // These three watched widgets must match the branches of eventFilter(); a widget missing here
    // would get none of its Enter and Escape handling.
    for (QWidget* w : std::initializer_list<QWidget*>{Eart, EdCodigo, DBGrid1})
        w->installEventFilter(this);
}

// Parameters are cleared because the two searches name theirs differently, T and bar, on the same
// dataset. A database error ends in a message and is not passed on, so callers carry on and must
// test hasRow() before reading a value.
void TFsinfinder::run(const QString& sql, const QString& param, const QVariant& value)
{
    try {
        query_->close();
        query_->setSql(sql);
        query_->clearParams();
        query_->setParam(param, value);
        query_->open();
    } catch (const db::DbError& e) {
        ui::DialogService::instance().error(this, e.message());
    }
}

void TFsinfinder::ok2Click()
{
    run(ArticleSearch::descriptionSql(), QStringLiteral("T"), ArticleSearch::descriptionPattern(Eart->text()));
    // With no hit, editId_ keeps the id of the earlier search or pick.
    if (hasRow())
        editId_ = query_->value(QStringLiteral("ID")).toLongLong();
}

// Leaves editId_ untouched; pick() sets it once a row is chosen.
void TFsinfinder::ok3Click()
{
    run(ArticleSearch::codeSql(), QStringLiteral("bar"), EdCodigo->text());
}

// The tests run left to right, so a closed dataset is not asked for its size or position.
bool TFsinfinder::hasRow() const { return query_->active() && !query_->isEmpty() && query_->recNo() >= 0; }

// Gives an empty string both for no row and for an empty field; a caller that must tell them apart
// asks hasRow() too, as hideEvent() does.
QString TFsinfinder::current(const QString& field) const
{
    return hasRow() ? query_->value(field).toString() : QString();
}

// Copies the row into a PickedArticle before any window changes, so the receiver does not depend
// on this dataset. The price is the computed PRECIO field, thus that of the list the sale uses at
// this moment.
void TFsinfinder::pick()
{
    if (!hasRow())
        return;
    editId_ = query_->value(QStringLiteral("ID")).toLongLong();
    PickedArticle a;
    a.artzip = current(QStringLiteral("ARTZIP"));
    a.codfab = current(QStringLiteral("CODFAB"));
    a.nombrepro = current(QStringLiteral("NOMBREPRO"));
    a.id = editId_;
    a.precio = query_->value(QStringLiteral("PRECIO")).toDouble();
    a.costo = query_->value(QStringLiteral("COSTO")).toDouble();
    a.impint = query_->value(QStringLiteral("IMPINT")).toDouble();
    manual_.show();
    manual_.takeArticle(a);
    manual_.raise();
    manual_.activateWindow();
    // Closing comes last: it triggers hideEvent(), which sets ECOD from the same row after
    // takeArticle() has run.
    close();
}

void TFsinfinder::MARCAR1Click()
{
    if (!hasRow())
        return;
    const qint64 id = query_->value(QStringLiteral("ID")).toLongLong();
    // Read before the attempt, because the handler below needs it to choose its message.
    const bool sinBarcode = current(QStringLiteral("BARCODE")).isEmpty();
    ui::DialogService& dialogs = ui::DialogService::instance();
    try {
        // The mark is made in the sale's own transaction. A false result means no article was
        // marked and is reported without an exception.
        if (!ArticleSearch::mark(sale_.transaction(), id))
            dialogs.error(this, QStringLiteral("No existe el artículo"));
    } catch (const db::DbError& e) {
        // For an article with no barcode, the database's own text is replaced by the plain message
        // that the article does not exist.
        dialogs.error(this, sinBarcode ? QStringLiteral("No existe el artículo") : e.message());
    }
}

void TFsinfinder::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    try {
        // The result is dropped on purpose: the call is made so that a failure to get the
        // transaction is reported when the window opens, before a search is typed.
        sale_.transaction();
    } catch (const db::DbError& e) {
        ui::DialogService::instance().error(this, e.message());
    }
    // Focus goes to the grid when there is no current article; otherwise it stays where it was.
    if (current(QStringLiteral("ARTICULO")).isEmpty())
        DBGrid1->setFocus();
}

void TFsinfinder::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    const QString codfab = current(QStringLiteral("CODFAB"));
    // "0" stands for no row at all. A row whose CODFAB is empty gives an empty text instead, which
    // is why hasRow() is asked here.
    manual_.ECOD->setText(hasRow() ? codfab : QStringLiteral("0"));
}

// Returning true consumes a key, so neither the control nor QDialog acts on it as well; without
// that, Escape in the grid would go on to close the window instead of just moving to Eart.
bool TFsinfinder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Eart && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        setStyleSheet(event->type() == QEvent::FocusIn ? QStringLiteral("QDialog { background-color: yellow; }")
                                                       : QStringLiteral("QDialog { background-color: white; }"));
        // False lets the edit still process its own focus change, such as showing the cursor.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == Eart) {
        if (isEnter(key)) {
            ok2Click();
            // Moving to the grid makes a second Enter pick the current row, so Enter twice
            // searches and takes the article.
            DBGrid1->setFocus();
            return true;
        }
        if (key == Qt::Key_Escape) {
            manual_.show();
            close();
            return true;
        }
    } else if (watched == EdCodigo) {
        if (isEnter(key)) {
            ok3Click();
            // A code that finds nothing sends the cashier to the description box; after a hit the
            // focus stays in the code box.
            if (current(QStringLiteral("ARTICULO")).isEmpty())
                Eart->setFocus();
            return true;
        }
        if (key == Qt::Key_Escape) {
            EdCodigo->clear();
            close();
            return true;
        }
    } else if (watched == DBGrid1) {
        if (isEnter(key)) {
            pick();
            return true;
        }
        if (key == Qt::Key_Escape) {
            Eart->setFocus();
            return true;
        }
        if (key == Qt::Key_F1) { // the menu's key when its shortcut does not reach the grid
            MARCAR1Click();
            return true;
        }
    }
    return false;
}

// Gets the keys that the filter and the focused control left over. Enter is swallowed, since
// QDialog would use it to click a default button, while Escape passes to QDialog, which closes the
// window.
void TFsinfinder::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3) {
        Eart->setFocus();
        return;
    }
    if (isEnter(event->key()))
        return;
    QDialog::keyPressEvent(event);
}

} // namespace manual
