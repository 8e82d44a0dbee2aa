/*
 * Builds the order, filter and value controls shared by the list windows and turns their state
 * into an opened article query. choice() takes the two combo indexes and the text as they stand,
 * and openArticles passes them to ArticleListQuery, whose item lists also filled the combos. A
 * static helper adds the accept and cancel buttons to a window.
 */
#include "ArticleListOptions.h"

#include "ErrorDictionary.h"
#include "Tdm.h"
#include "data/QueryDataset.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace backoffice {

ArticleListOptions::ArticleListOptions(QWidget* parent) : QWidget(parent)
{
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    ORDEN = new QComboBox(this);
    ORDEN->setObjectName(QStringLiteral("ORDEN"));
    ORDEN->addItems(ArticleListQuery::orderItems());
    ORDEN->setPlaceholderText(QStringLiteral("SELECCIONE UNA OPCION..."));
    // Adding items to an empty combo selects the first one; -1 undoes that, so the placeholder
    // shows and the choice counts as none made.
    ORDEN->setCurrentIndex(-1);
    form->addRow(QStringLiteral("&ORDENAR"), ORDEN);
    fILTROS = new QComboBox(this);
    fILTROS->setObjectName(QStringLiteral("fILTROS"));
    fILTROS->addItems(ArticleListQuery::filterItems());
    fILTROS->setPlaceholderText(QStringLiteral("FILTRAR POR..."));
    fILTROS->setCurrentIndex(-1);
    form->addRow(QStringLiteral("&FILTRO"), fILTROS);
    VALOR = new QLineEdit(this);
    VALOR->setObjectName(QStringLiteral("VALOR"));
    connect(VALOR, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int pos = VALOR->cursorPosition();
        VALOR->setText(text.toUpper());
        VALOR->setCursorPosition(pos);
    });
    form->addRow(QStringLiteral("&VALOR"), VALOR);
}

ArticleListChoice ArticleListOptions::choice() const
{
    return {ORDEN->currentIndex(), fILTROS->currentIndex(), VALOR->text()};
}

void ArticleListOptions::openArticles(Tdm& dm, data::QueryDataset& articles) const
{
    dm.startIfInactive();
    // The company table is shared, so it is opened only when closed and an open one keeps its
    // position.
    if (!dm.IBTEmpre->active())
        dm.IBTEmpre->open();
    ArticleListQuery::open(articles, choice());
}

void ArticleListOptions::addButtons(QDialog& window, QPushButton*& ok, QPushButton*& cancel, std::function<void()> accept)
{
    auto* buttons = new QHBoxLayout;
    ok = new QPushButton(QStringLiteral("&Aceptar"), &window);
    ok->setObjectName(QStringLiteral("BAceptar"));
    cancel = new QPushButton(QStringLiteral("&Cancelar"), &window);
    cancel->setObjectName(QStringLiteral("BCancelar"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // The cast is unchecked: the window must already have a box layout, such as a QVBoxLayout,
    // before this is called.
    static_cast<QBoxLayout*>(window.layout())->addLayout(buttons);
    // accept is copied into the connection, which ends with the window. Closing the window after a
    // successful run is up to accept itself.
    QObject::connect(ok, &QPushButton::clicked, &window, [&window, accept] { guarded(&window, accept); });
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
}

} // namespace backoffice
