/*
 * Builds a window of filter panels, each a chooser with an OK button, that narrow a table owned by
 * another window. The constructor lays the panels out through addPanel, and an OK click goes to
 * apply, which reads the panel's text with chosen and hands ArticleFilter's predicate to the
 * articles table. Showing the window opens some of the lists; becoming the active window opens the
 * rest and drops the filter. The tables passed in belong to the caller and must outlive the
 * window; only Tgrupos is its own.
 */
#include "TFiltro.h"

#include "ErrorDictionary.h"
#include "Tdm.h"
#include "data/FinderCombo.h"
#include "data/TableDataset.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace backoffice {

namespace {

// As the user types, the first item that begins with the text (without regard to case) is chosen and
// the rest of its name is selected, so the next key replaces it; deleting leaves the text alone.
void locateAsTyped(QComboBox* combo)
{
    // The combo's built-in completer would also react to typing, so it is removed first. The line
    // edit used below exists only on an editable combo.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Holds the length the user last typed, not that of the completed text: setText below does not
    // emit textEdited. The lambda shares ownership, so the count lives as long as the connection.
    auto typedLength = std::make_shared<qsizetype>(0);
    QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo, typedLength](const QString& typed) {
        // Typing "be" with an item "BEBIDAS" shows the item with its last 5 letters selected.
        // Backspace then leaves "BE", length 2 against a stored 2, so nothing is completed again
        // and the deletion holds. An emptied box never gets past this test either.
        const bool longer = typed.size() > *typedLength;
        *typedLength = typed.size();
        if (!longer)
            return;
        for (int i = 0; i < combo->count(); ++i) {
            const QString item = combo->itemText(i);
            if (item.startsWith(typed, Qt::CaseInsensitive)) {
                combo->setCurrentIndex(i);
                combo->lineEdit()->setText(item);
                combo->lineEdit()->setSelection(int(typed.size()), int(item.size() - typed.size()));
                return;
            }
        }
    });
}

} // namespace

TFiltro::TFiltro(Tdm& dm, data::Dataset& articles, QWidget* card, data::Dataset& categories, data::Dataset& brands,
                 QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , dm_(dm)
    , articles_(articles)
    , card_(card)
    , categories_(categories)
    , brands_(brands)
{
    setObjectName(QStringLiteral("Filtro"));
    setWindowTitle(QStringLiteral("Filtros"));
    Tgrupos = new data::TableDataset(dm.session(), QStringLiteral("Tgrupos"), QStringLiteral("GRUPOS"), this);
    Tgrupos->setIndexFieldNames(QStringLiteral("GRUPO"));
    Tgrupos->setReadOnly(true);

    // Installed on the window before the first addPanel call, which fetches it back through
    // layout().
    auto* layout = new QGridLayout(this);
    CbRubro = addPanel(FilterPanel::Rubro, QStringLiteral("RUBRO"), &categories_, QStringLiteral("RUBRO"), true, OkRubro);
    CbProveedor = addPanel(FilterPanel::Proveedor, QStringLiteral("PROVEEDOR"), dm.IBprov, QStringLiteral("NOMBRE"), true,
                           OkProveedor);
    addPanel(FilterPanel::Codigo, QStringLiteral("CODIGO"), nullptr, {}, true, OkCodigo);
    CbSubrubro = addPanel(FilterPanel::Subrubro, QStringLiteral("SUB-RUBRO"), dm.IBTSUBR1, QStringLiteral("SUBRUBRO"), true,
                          OkSubrubro);
    CbMarca = addPanel(FilterPanel::Marca, QStringLiteral("MARCA"), dm.Tmarcas, QStringLiteral("MARCA"), true, OkMarca);
    CbGrupo = addPanel(FilterPanel::Grupo, QStringLiteral("AGRUPACION/FAMILIA"), Tgrupos, QStringLiteral("GRUPO"), false,
                       OkGrupo);
    auto* buttons = new QHBoxLayout;
    BtnCancelarFiltros = new QPushButton(QStringLiteral("Cancelar &Filtros"), this);
    BtnTerminar = new QPushButton(QStringLiteral("&Terminar"), this);
    buttons->addStretch(1);
    buttons->addWidget(BtnCancelarFiltros);
    buttons->addWidget(BtnTerminar);
    layout->addLayout(buttons, 3, 0, 1, 2);
    connect(BtnCancelarFiltros, &QPushButton::clicked, this, [this] { guarded(this, [this] { cancelFilters(); }); });
    connect(BtnTerminar, &QPushButton::clicked, this, &QWidget::close);
}

TFiltro::~TFiltro()
{
    // The combo is a child of its group box and the table a child of the window. Deleting them
    // here takes them off their parents' lists, so QWidget's destructor does not delete them a
    // second time.
    delete CbGrupo; // the combo follows the table
    CbGrupo = nullptr;
    delete Tgrupos; // before the session it is bound to
    Tgrupos = nullptr;
}

QComboBox* TFiltro::addPanel(FilterPanel panel, const QString& title, data::Dataset* list, const QString& listField,
                             bool editable, QPushButton*& ok)
{
    // A panel with a list gets a drop-down and returns it; without one it gets the code box,
    // stored in EdCodigo, and returns null. The button goes out through the reference `ok`.
    auto* box = new QGroupBox(title, this);
    auto* row = new QHBoxLayout(box);
    QComboBox* chooser = nullptr;
    if (list) {
        auto* finder = new data::FinderCombo(box);
        finder->setEditable(editable);
        // Must follow setEditable, since locateAsTyped connects to the line edit that call
        // creates.
        if (editable)
            locateAsTyped(finder);
        finder->setDataset(list, listField);
        finder->setMinimumWidth(220);
        chooser = finder;
        row->addWidget(finder, 1);
    } else {
        EdCodigo = new QLineEdit(box);
        EdCodigo->setObjectName(QStringLiteral("EdCodigo"));
        row->addWidget(EdCodigo, 1);
    }
    ok = new QPushButton(QStringLiteral("OK"), box);
    row->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, [this, panel] { guarded(this, [this, panel] { apply(panel); }); });
    auto* grid = static_cast<QGridLayout*>(layout());
    // Two panels to a row, placed by enum value: a value of 3 gives row 1, column 1. The buttons
    // sit in row 3, so values from 6 up would collide with them.
    const int index = int(panel);
    grid->addWidget(box, index / 2, index % 2);
    return chooser;
}

QComboBox* TFiltro::combo(FilterPanel panel) const
{
    switch (panel) {
    case FilterPanel::Rubro: return CbRubro;
    case FilterPanel::Proveedor: return CbProveedor;
    case FilterPanel::Codigo: return nullptr;
    case FilterPanel::Subrubro: return CbSubrubro;
    case FilterPanel::Marca: return CbMarca;
    case FilterPanel::Grupo: return CbGrupo;
    }
    return nullptr;
}

QString TFiltro::chosen(FilterPanel panel) const
{
    // No combo means the code panel, whose text is taken as typed.
    const QComboBox* chooser = combo(panel);
    if (!chooser)
        return EdCodigo->text();
    const QString text = chooser->currentText();
    // MatchFixedString ignores case, so typing "bebidas" yields the stored spelling "BEBIDAS" for
    // the filter.
    const int item = chooser->findText(text, Qt::MatchFixedString);
    return item >= 0 ? chooser->itemText(item) : text;
}

void TFiltro::apply(FilterPanel panel)
{
    articles_.setFilter(ArticleFilter::predicate(panel, chosen(panel)));
}

void TFiltro::cancelFilters()
{
    articles_.clearFilter();
}

void TFiltro::showEvent(QShowEvent* event)
{
    // Centre minus half the size gives the top-left corner: a card centred at 500,400 and a 300 by
    // 200 window give 350,300. Without a visible card the position is left alone.
    if (card_ && card_->isVisible())
        move(card_->frameGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    QWidget::showEvent(event);
    guarded(this, [this] {
        dm_.startIfInactive();
        categories_.open();
        Tgrupos->open();
        dm_.IBTSUBR1->open();
        dm_.Tmarcas->open();
    });
}

void TFiltro::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // ActivationChange arrives on losing activation as well, so the second test lets only the gain
    // through. Coming back from another window therefore also removes a filter set earlier.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    guarded(this, [this] {
        dm_.startIfInactive();
        dm_.IBprov->open();
        articles_.open();
        brands_.open();
        dm_.IBTrubros->open();
        articles_.clearFilter();
    });
}

} // namespace backoffice
