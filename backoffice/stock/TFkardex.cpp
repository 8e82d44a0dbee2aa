/*
 * Takes an article code on the first page, reads that article's movements into one dataset and
 * presents them on the second. The grid reads the dataset through fuente_ and the report reads it
 * directly, so screen and print share the same rows. showMovements does the search and fills the
 * two labels; print copies those labels into the report and previews it. Moving between pages
 * never runs the query, so the results page keeps what the last search left there.
 */
#include "TFkardex.h"

#include "ErrorDictionary.h"
#include "FixedTexts.h"
#include "KardexQuery.h"
#include "Tdm.h"
#include "data/DataGrid.h"
#include "data/DataSource.h"
#include "db/Database.h"
#include "ui/DialogService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace backoffice {

// movements_ is declared before report_ in the class, so it is already built when the report
// receives it. Keep that order: the report is bound to this dataset for the life of the window.
TFkardex::TFkardex(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , dm_(dm)
    , movements_(dm.session(), QStringLiteral("QKardex"))
    , report_(movements_)
{
    setObjectName(QStringLiteral("Fkardex"));
    setWindowTitle(QStringLiteral("Kardex"));
    movements_.setReadOnly(true);
    // The source has to exist before buildControls, which hands it to the grid. The window is its
    // parent and deletes it.
    fuente_ = new data::DataSource(&movements_, this);
    buildControls();
}

// Page order matters here: goToPage uses bare indexes, so the page added first is 0 and the
// results page is 1. A page inserted before them would send every navigation button to the wrong
// place.
void TFkardex::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    Paginas = new QStackedWidget(this);
    Paginas->setObjectName(QStringLiteral("Paginas"));

    auto* welcome = new QWidget(Paginas);
    welcome->setObjectName(QStringLiteral("Asistente"));
    auto* w = new QVBoxLayout(welcome);
    w->addWidget(new QLabel(QStringLiteral("Asistente"), welcome));
    w->addWidget(new QLabel(QStringLiteral("Este asistente le guiará para obtener el Kardex según los criterios "
                                           "seleccionados"), welcome));
    w->addWidget(new QLabel(QStringLiteral("Ingrese el código del artículo"), welcome));
    Ecodart = new QLineEdit(QStringLiteral("00000000000000"), welcome);
    Ecodart->setObjectName(QStringLiteral("Ecodart"));
    w->addWidget(Ecodart);
    w->addWidget(new QLabel(QStringLiteral("Pulse siguiente para continuar..."), welcome));
    w->addStretch();
    Paginas->addWidget(welcome);

    auto* results = new QWidget(Paginas);
    results->setObjectName(QStringLiteral("Resultados"));
    auto* r = new QVBoxLayout(results);
    r->addWidget(new QLabel(QStringLiteral("Resultados"), results));
    r->addWidget(new QLabel(QStringLiteral("Datos obtenidos según los criterios seleccionados."), results));
    r->addWidget(new QLabel(QStringLiteral("VENTAS"), results));
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(new QLabel(QStringLiteral("CODIGO:"), results));
    Lcod = new QLabel(results);
    Lcod->setObjectName(QStringLiteral("Lcod"));
    codeRow->addWidget(Lcod, 1);
    codeRow->addWidget(new QLabel(QStringLiteral("DESCRIPCION:"), results));
    Ldescrip = new QLabel(results);
    Ldescrip->setObjectName(QStringLiteral("Ldescrip"));
    codeRow->addWidget(Ldescrip, 2);
    r->addLayout(codeRow);
    Grilla = new data::DataGrid(results);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->setDataSource(fuente_);
    // These names have to match the columns that the kardex query returns; TQRKardex prints the
    // same five, so a renamed column must be changed in both.
    Grilla->setVisibleFields({QStringLiteral("FECHA"), QStringLiteral("CONCEPTO"), QStringLiteral("UNIDADES"),
                              QStringLiteral("PRECIO"), QStringLiteral("COSTO")});
    Grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    r->addWidget(Grilla, 1);
    BImprimir = new QPushButton(QStringLiteral("&Imprimir"), results);
    BImprimir->setObjectName(QStringLiteral("BImprimir"));
    r->addWidget(BImprimir, 0, Qt::AlignRight);
    Paginas->addWidget(results);
    layout->addWidget(Paginas, 1);

    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    BInicial = button("BInicial", QStringLiteral("Pag. &Inicial"));
    BUltima = button("BUltima", QStringLiteral("A la &Ultima Pag"));
    BAtras = button("BAtras", QStringLiteral("< &Atrás"));
    BSiguiente = button("BSiguiente", QStringLiteral("&Siguiente >"));
    BTerminar = button("BTerminar", QStringLiteral("&Terminar"));
    BCancelar = button("BCancelar", QStringLiteral("Cancelar"));
    layout->addLayout(buttons);

    // With two pages, first and back both lead to page 0, and last and next both lead to page 1.
    connect(BInicial, &QPushButton::clicked, this, [this] { goToPage(0); });
    connect(BUltima, &QPushButton::clicked, this, [this] { goToPage(1); });
    connect(BAtras, &QPushButton::clicked, this, [this] { goToPage(0); });
    connect(BSiguiente, &QPushButton::clicked, this, [this] { goToPage(1); });
    // This is the button that starts the search. goToPage leaves it enabled on both pages, and on
    // the second it searches again for the code still held in Ecodart.
    connect(BTerminar, &QPushButton::clicked, this, [this] { guarded(this, [this] { showMovements(); }); });
    connect(BCancelar, &QPushButton::clicked, this, &QWidget::close);
    connect(BImprimir, &QPushButton::clicked, this, [this] { guarded(this, [this] { print(); }); });
    // Comes last because goToPage touches the four navigation buttons, which are null until they
    // are created above.
    goToPage(0);
}

// Returns to the code page on showing and selects the whole text, so that typing replaces the
// former code instead of adding to it.
void TFkardex::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    goToPage(0);
    Ecodart->setFocus();
    Ecodart->selectAll();
}

// Enables only the moves that lead elsewhere: on page 1, BInicial and BAtras are on while
// BSiguiente and BUltima are off.
void TFkardex::goToPage(int page)
{
    Paginas->setCurrentIndex(page);
    BInicial->setEnabled(page > 0);
    BAtras->setEnabled(page > 0);
    BSiguiente->setEnabled(page == 0);
    BUltima->setEnabled(page == 0);
}

void TFkardex::showMovements()
{
    // Must come before the search, which uses the session's transaction.
    dm_.startIfInactive();
    const QString code = Ecodart->text().trimmed();
    KardexArticle article;
    try {
        article = KardexQuery::open(dm_.session().transaction(), movements_, code);
    } catch (const db::DbError&) {
        // A database error leaves no rows behind: the dataset is closed and the description
        // cleared, so results of an earlier article cannot appear under the new code.
        movements_.close();
        Lcod->setText(code);
        Ldescrip->clear();
        goToPage(1);
        ui::DialogService::instance().warning(this, QStringLiteral("Los datos introducidos son incorrectos"),
                                              applicationTitle());
        return;
    }
    // The labels take the code and description that the search returned, not the typed text. An
    // unknown article is no error here: the page is still shown, and the warning follows.
    Lcod->setText(article.code);
    Ldescrip->setText(article.description);
    goToPage(1);
    if (!article.found)
        ui::DialogService::instance().warning(this, QStringLiteral("No existe un artículo con el código %1.").arg(code),
                                              applicationTitle());
}

// The headings come from the labels and not from Ecodart, so they still match the listed rows when
// the user has gone back and typed another code without searching.
void TFkardex::print()
{
    report_.QRLcod->setText(Lcod->text());
    report_.QRLdescrip->setText(Ldescrip->text());
    report_.preview();
}

} // namespace backoffice
