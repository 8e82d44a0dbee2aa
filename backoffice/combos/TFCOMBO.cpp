/*
 * Shows which components belong to the article the shared article table stands on, and lets the
 * user remove one or call up the picker to add one. Typing a code makes the finder move that
 * table, then located() decides whether the new row deserves a fresh list. comboId() reads the
 * combo from the table's current row each time, so no copy of it can go stale here. The list is a
 * separate query that runs only through listComponents(), so moving the article table by other
 * means leaves the old list until a refresh.
 */
#include "TFCOMBO.h"

#include "ErrorDictionary.h"
#include "Tdm.h"
#include "data/DataGrid.h"
#include "data/FieldLinks.h"
#include "data/FinderEdit.h"
#include "data/QueryDataset.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace backoffice {

TFCOMBO::TFCOMBO(Tdm& dm, data::DataSource* articles, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , dm_(dm)
    , articles_(articles)
    , components_(dm.session())
{
    setObjectName(QStringLiteral("FCOMBO"));
    setWindowTitle(QStringLiteral("COMBOS"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    EdBuscar = new data::FinderEdit(this);
    EdBuscar->setObjectName(QStringLiteral("EdBuscar"));
    // The finder works on the caller's own dataset, so a search here also moves the row for
    // everything else bound to it.
    EdBuscar->setDataset(articles->dataset(), QStringLiteral("CODFAB"));
    form->addRow(QStringLiteral("Buscar Combo"), EdBuscar);
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit2 = new QLineEdit(this);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    for (QLineEdit* e : {DBEdit1, DBEdit2})
        e->setReadOnly(true);
    form->addRow(QStringLiteral("Descripcion"), DBEdit1);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(DBEdit2);
    BtnRefrescar = new QToolButton(this);
    BtnRefrescar->setObjectName(QStringLiteral("BtnRefrescar"));
    BtnRefrescar->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    idRow->addWidget(BtnRefrescar);
    form->addRow(QStringLiteral("ID"), idRow);
    layout->addLayout(form);

    links_ = new data::FieldLinks(articles, this);
    links_->link(DBEdit1, QStringLiteral("ARTZIP"));
    links_->link(DBEdit2, QStringLiteral("ID"), data::FieldKind::WholeNumber);

    QCombos = new data::QueryDataset(dm.session(), QStringLiteral("QCombos"), this);
    // Only the text is set here; the query stays closed until listComponents() gives ARTI a value.
    QCombos->setSql(QStringLiteral("select * from COMBOS where IDA = :ARTI;"));
    auto* source = new data::DataSource(QCombos, this);
    DBGrid1 = new data::DataGrid(source, {{QStringLiteral("CODBAR"), QStringLiteral("Código")},
                                          {QStringLiteral("PRODUCTO"), QStringLiteral("Producto")},
                                          {QStringLiteral("CANTIDAD"), QStringLiteral("Cantidad"), data::FieldKind::Number}},
                                 this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    layout->addWidget(DBGrid1, 1);

    auto* buttons = new QHBoxLayout;
    BtnIncluir = new QPushButton(QStringLiteral("Buscar Articulos para incluir"), this);
    BtnIncluir->setObjectName(QStringLiteral("BtnIncluir"));
    BtnQuitar = new QPushButton(QStringLiteral("&Quitar del combo"), this);
    BtnQuitar->setObjectName(QStringLiteral("BtnQuitar"));
    BtnQuitar->setToolTip(QStringLiteral("Elimina el elemento seleccionado del combo"));
    BtnCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    BtnCerrar->setObjectName(QStringLiteral("BtnCerrar"));
    for (QPushButton* b : {BtnIncluir, BtnQuitar, BtnCerrar})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    // After the finder's own locate, which it connected first.
    connect(EdBuscar, &QLineEdit::textEdited, this, [this](const QString& text) {
        guarded(this, [this, text] { located(text); });
    });
    connect(BtnRefrescar, &QToolButton::clicked, this, [this] { guarded(this, [this] { listComponents(); }); });
    connect(BtnQuitar, &QPushButton::clicked, this, [this] { guarded(this, [this] { removeSelected(); }); });
    connect(BtnIncluir, &QPushButton::clicked, this, [this] {
        // The picker's constructor needs this window, so it is handed over later through
        // setPicker(). Until then the button does nothing.
        if (picker_) {
            picker_->show();
            picker_->raise();
            picker_->activateWindow();
        }
    });
    connect(BtnCerrar, &QPushButton::clicked, this, &QWidget::close);
    resize(560, 420);
}

// Returns a null QVariant when there is no dataset, or it is closed or empty. Callers must allow
// for that before using it as a number.
QVariant TFCOMBO::comboId() const
{
    const data::Dataset* a = articles_->dataset();
    if (!a || !a->active() || a->isEmpty())
        return {};
    return a->value(QStringLiteral("ID"));
}

void TFCOMBO::located(const QString& text)
{
    const data::Dataset* a = articles_->dataset();
    // An empty search text would be a prefix of every code, so it is turned away before the
    // comparison.
    if (text.isEmpty() || !a->active() || a->isEmpty())
        return;
    // The finder may leave the table on a row that does not match. With "ab" typed, a row coded
    // "AB12" is listed, while a row coded "AC10" leaves the present list alone.
    if (a->asString(QStringLiteral("CODFAB")).startsWith(text, Qt::CaseInsensitive))
        listComponents();
}

void TFCOMBO::listComponents()
{
    dm_.startIfInactive();
    // Closed first so that open() runs the query again with the new parameter. A null combo gives
    // an empty list, since in SQL a comparison with NULL is true for no row.
    QCombos->close();
    QCombos->setParam(QStringLiteral("ARTI"), comboId());
    QCombos->open();
}

void TFCOMBO::removeSelected()
{
    // A list not opened yet, or one without rows, has no current row whose ID could be read. The
    // ID used below is that of the COMBOS row, not of the article in it.
    if (!QCombos->active() || QCombos->isEmpty())
        return;
    // The list is not read again: the row stays until the next refresh.
    components_.remove(QCombos->asInt(QStringLiteral("ID")));
}

} // namespace backoffice
