/*
 * Edits the batches table in a grid, with an article finder above it that only shows its result.
 * Two masked line edits float over the grid and serve as editors for the date columns:
 * currentField() tells which column has the focus, dateBox() picks its box and placeDateBoxes()
 * lays it over the cell. A key typed on a date cell is caught by eventFilter(), which puts the row
 * into edit and hands the key to the box. From there dateTyped() writes each complete date to the
 * dataset. Whatever moves or changes the cell has to end in placeDateBoxes(), or the box would
 * cover the wrong place.
 */
#include "TFpartidas.h"

#include "ErrorDictionary.h"
#include "Tdm.h"
#include "data/DataGrid.h"
#include "data/FieldLinks.h"
#include "data/FinderEdit.h"
#include "data/Navigator.h"
#include "data/TableDataset.h"
#include "zones/NavigatorHints.h"

#include <QApplication>
#include <QDate>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace backoffice {

namespace {

const QString kFecha = QStringLiteral("FECHA");
const QString kVencimiento = QStringLiteral("ART_VTO");
const QString kDateShown = QStringLiteral("dd/MM/yyyy");

// Sets the font after the base class has filled the option, which would otherwise overwrite it
// with the model's own font.
class BoldDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->font.setBold(true);
    }
};

} // namespace

TFpartidas::TFpartidas(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , dm_(dm)
{
    setObjectName(QStringLiteral("Fpartidas"));
    setWindowTitle(QStringLiteral("Partidas y Vencimientos"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    EdBuscar = new data::FinderEdit(this);
    EdBuscar->setObjectName(QStringLiteral("EdBuscar"));
    EdBuscar->setDataset(dm.IBTAC_ART, QStringLiteral("CODFAB"));
    form->addRow(QStringLiteral("Buscar Art. por Código Fabricante"), EdBuscar);
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit2 = new QLineEdit(this);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    for (QLineEdit* e : {DBEdit1, DBEdit2})
        e->setReadOnly(true);
    form->addRow(QStringLiteral("Nº Interno Art"), DBEdit1);
    form->addRow(QStringLiteral("Detalle del artículo"), DBEdit2);
    layout->addLayout(form);
    links_ = new data::FieldLinks(dm.DTART, this);
    links_->link(DBEdit1, QStringLiteral("ID"), data::FieldKind::WholeNumber);
    links_->link(DBEdit2, QStringLiteral("ARTICULO"));

    data::DataSource* batches = dm.dataSource(dm.IBpartidas);
    DBNavigator1 = new data::Navigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(batches);
    zones::setRecordHints(*DBNavigator1);
    layout->addWidget(DBNavigator1);
    auto date = [](const QVariant& v) { return data::shownText(v, data::FieldKind::Date); };
    DBGrid1 = new data::DataGrid(batches,
        {{QStringLiteral("IDPAR"), QStringLiteral("Nº Partida"), data::FieldKind::WholeNumber},
         {QStringLiteral("IDART"), QStringLiteral("Nº Interno Art"), data::FieldKind::WholeNumber},
         {QStringLiteral("DESCRIPCION"), QStringLiteral("DESCRIPCION")},
         {kFecha, QStringLiteral("Fecha Ingreso"), data::FieldKind::Date, {}, date},
         {QStringLiteral("CANTIDAD"), QStringLiteral("CANTIDAD"), data::FieldKind::Number},
         {kVencimiento, QStringLiteral("Fecha Vencimiento"), data::FieldKind::Date, {}, date}},
        this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->installEventFilter(this);
    layout->addWidget(DBGrid1, 1);
    auto* bold = new BoldDelegate(DBGrid1);
    // The column is looked up by name after each model reset, so the bold stays with the quantity.
    // A negative result means the column is not there.
    auto boldQuantity = [this, bold] {
        const int c = DBGrid1->column(QStringLiteral("CANTIDAD"));
        if (c >= 0)
            DBGrid1->setItemDelegateForColumn(c, bold);
    };
    connect(batches, &QAbstractItemModel::modelReset, this, boldQuantity);
    boldQuantity();

    // The date boxes lie over the focused date cell wherever the grid shows it.
    for (auto [box, name, field] : {std::tuple{&DateEdit1, "DateEdit1", kFecha}, std::tuple{&DateEdit2, "DateEdit2", kVencimiento}}) {
        *box = new QLineEdit(DBGrid1->viewport());
        QLineEdit* edit = *box;
        edit->setObjectName(QString::fromLatin1(name));
        // The mask supplies the slashes and takes digits only; places not yet filled are left out
        // of text(), so an untouched box reads "//".
        edit->setInputMask(QStringLiteral("99/99/9999;_"));
        edit->hide();
        connect(edit, &QLineEdit::textEdited, this, [this, edit, field] { guarded(this, [&] { dateTyped(edit, field); }); });
    }
    auto place = [this] { placeDateBoxes(); };
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, place);
    // Queued so that the grid has dealt with the reset itself before its current cell and
    // rectangle are asked for.
    connect(batches, &QAbstractItemModel::modelReset, this, place, Qt::QueuedConnection);
    connect(batches, &QAbstractItemModel::dataChanged, this, place);
    connect(DBGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, place);
    connect(DBGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, place);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, place);

    BtnCerrar = new QPushButton(QStringLiteral("&CERRAR"), this);
    BtnCerrar->setObjectName(QStringLiteral("BtnCerrar"));
    layout->addWidget(BtnCerrar, 0, Qt::AlignRight);
    connect(BtnCerrar, &QPushButton::clicked, this, &QWidget::close);
    resize(720, 460);
}

void TFpartidas::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    guarded(this, [this] {
        dm_.startIfInactive();
        if (!dm_.IBTAC_ART->active())
            dm_.IBTAC_ART->open();
        if (!dm_.IBpartidas->active())
            dm_.IBpartidas->open();
    });
    // Runs even when opening failed: currentField() is then empty for a closed table, and both
    // boxes are hidden.
    placeDateBoxes();
}

// Returns null for any other field and for the empty name, which callers take as "no date cell
// here".
QLineEdit* TFpartidas::dateBox(const QString& field) const
{
    return field == kFecha ? DateEdit1 : field == kVencimiento ? DateEdit2 : nullptr;
}

QString TFpartidas::currentField() const
{
    const data::Dataset* d = dm_.IBpartidas;
    const QModelIndex i = DBGrid1->currentIndex();
    // The grid's column number serves as the index into the field names, and value() gives an
    // empty name if it is out of range. Upper case makes the result comparable with kFecha and
    // kVencimiento.
    return i.isValid() && d->active() ? d->fieldNames().value(i.column()).toUpper() : QString();
}

void TFpartidas::placeDateBoxes()
{
    const QString field = currentField();
    QLineEdit* box = dateBox(field);
    // Only the box that does not belong here is hidden; hiding the right one as well would take
    // the focus from it in mid-typing.
    for (QLineEdit* other : {DateEdit1, DateEdit2})
        if (other != box)
            other->hide();
    if (!box || dm_.IBpartidas->isEmpty())
        return;
    // The boxes are children of the viewport, so the cell's rectangle is already in their
    // coordinates. A cell at 100, 40 of 90 by 24 gives a box at 101, 41 of 92 by 26.
    const QRect cell = DBGrid1->visualRect(DBGrid1->currentIndex());
    box->setGeometry(cell.x() + 1, cell.y() + 1, cell.width() + 2, cell.height() + 2);
    // A box being typed in keeps its text. Storing a value can lead back here through dataChanged,
    // and a reload would disturb the typing.
    if (!box->hasFocus()) {
        const QSignalBlocker block(box);
        box->setText(dm_.IBpartidas->value(field).toDate().toString(kDateShown));
    }
    box->show();
}

bool TFpartidas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != DBGrid1 || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    QLineEdit* box = dateBox(currentField());
    // Keys without printable text, such as the arrows, and keys on other columns go on to the
    // grid, which moves or edits as usual.
    if (!box || key->text().isEmpty() || !key->text().at(0).isPrint() || key->key() == Qt::Key_Tab)
        return false;
    // Typing into a cell edits its row, so the date typed is not lost on a browsed row.
    data::Dataset* d = dm_.IBpartidas;
    // guarded() returns false when the edit was refused; the key is then swallowed and no box is
    // opened. A row already in Edit or Insert goes straight on.
    if (d->state() == data::DatasetState::Browse && !d->isEmpty() && !guarded(this, [d] { d->edit(); }))
        return true;
    // Before setFocus(), since a hidden box could not take the focus.
    placeDateBoxes();
    box->setFocus();
    // The first key replaces the old date instead of being mixed into it. With the cursor at 0,
    // typing "1" becomes the first digit of the day.
    box->clear();
    box->setCursorPosition(0);
    // The box gets a copy of the key by a direct send, and returning true keeps the original from
    // the grid, so the character is typed once.
    QKeyEvent passed(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
    QApplication::sendEvent(box, &passed);
    return true;
}

void TFpartidas::dateTyped(QLineEdit* box, const QString& field)
{
    data::Dataset* d = dm_.IBpartidas;
    // A value can be set only while the row is in Edit or Insert; eventFilter() sees to that for
    // typing begun on the grid.
    if (d->state() != data::DatasetState::Edit && d->state() != data::DatasetState::Insert)
        return;
    const QString typed = box->text();
    // Works on a copy because remove() changes the string in place. Nothing left but slashes means
    // the user erased the date, and the field becomes null.
    if (QString(typed).remove(u'/').trimmed().isEmpty()) {
        d->setValue(field, QVariant());
        return;
    }
    // Called at each keystroke, so most texts are incomplete: "12/03/20" is no valid date and
    // leaves the field as it was, while "12/03/2024" is stored. An impossible date such as
    // "31/02/2024" is not stored either.
    const QDate date = QDate::fromString(typed, kDateShown);
    if (date.isValid())
        d->setValue(field, date);
}

} // namespace backoffice
