/*
 * Takes a new article from seven text boxes, checks it and stores it. QuickArticleLoad holds the
 * rules: it counts articles under a code, derives the sale price from cost and margin, and turns
 * the texts into a NewArticle or a message. The button and key handlers run verify() and save()
 * inside guarded(), because both reach the database and may throw. A save runs in a fixed order:
 * read the boxes, look for a duplicate code, add the supplier, store, commit, then reset the
 * boxes. Deposit mode disables margin and price on screen and is also passed to the reading of the
 * texts.
 */
#include "TCargaRap.h"

#include "DepositMode.h"
#include "ErrorDictionary.h"
#include "Tdm.h"
#include "WindowRegistry.h"
#include "data/FieldKind.h"
#include "data/TableDataset.h"
#include "ui/DialogService.h"
#include "ui/UpperCaseValidator.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

TCargaRap::TCargaRap(Tdm& dm, const QString& windowClass, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , dm_(dm)
    , load_(dm.session())
{
    // The object name drops the first letter of the class name: "TFnuevoart" gives "Fnuevoart", so
    // the two instances carry different names.
    setObjectName(windowClass.mid(1));
    setWindowTitle(QStringLiteral("Nuevo producto"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // The pointer comes in by reference, so each call fills the member itself. The event filter
    // installed here is what brings the Enter key to eventFilter().
    auto box = [this, form](QLineEdit*& edit, const char* name, const char* caption, const QString& text) {
        edit = new QLineEdit(text, this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->installEventFilter(this);
        form->addRow(QString::fromUtf8(caption), edit);
    };
    box(EdCodigo, "EdCodigo", "Código", {});
    box(EdDescripcion, "EdDescripcion", "Descripción", {});
    box(EdCosto, "EdCosto", "Costo", {});
    box(EdIva, "EdIva", "Iva", QStringLiteral("21.00"));
    box(EdMargen, "EdMargen", "Margen de ganancia", QStringLiteral("0"));
    box(EdPrecio, "EdPrecio", "Precio de Venta", QStringLiteral("0.00"));
    box(EdCantidad, "EdCantidad", "Cantidad", {});
    // The columns' sizes: a longer text would be refused by the database.
    EdCodigo->setMaxLength(15);
    EdDescripcion->setMaxLength(100);
    EdDescripcion->setValidator(new ui::UpperCaseValidator(EdDescripcion));
    if (auto* margin = qobject_cast<QLabel*>(form->labelForField(EdMargen)))
        margin->setText(margin->text() + QStringLiteral(" %"));
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    BtnVerificar = new QPushButton(QStringLiteral("Verificar"), this);
    BtnVerificar->setObjectName(QStringLiteral("BtnVerificar"));
    BtnVerificar->setToolTip(QStringLiteral("Verifique si existe el producto antes de ingresarlo!"));
    BtnGuardar = new QPushButton(QStringLiteral("&Guardar"), this);
    BtnGuardar->setObjectName(QStringLiteral("BtnGuardar"));
    BtnCerrar = new QPushButton(QStringLiteral("&CERRAR"), this);
    BtnCerrar->setObjectName(QStringLiteral("BtnCerrar"));
    for (QPushButton* b : {BtnVerificar, BtnGuardar, BtnCerrar}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(BtnVerificar, &QPushButton::clicked, this, [this] { guarded(this, [this] { verify(); }); });
    connect(BtnGuardar, &QPushButton::clicked, this, [this] { guarded(this, [this] { save(); }); });
    connect(BtnCerrar, &QPushButton::clicked, this, &QWidget::close);
    // textChanged also fires for setText(), so emptyBoxes() triggers the calculation too when it
    // changes the margin. A change of cost alone does not recalculate the price.
    connect(EdMargen, &QLineEdit::textChanged, this, &TCargaRap::marginChanged);
}

void TCargaRap::showWindow()
{
    show();
    raise();
    activateWindow();
    EdCodigo->setFocus();
}

void TCargaRap::showEvent(QShowEvent* event)
{
    // The mode is read at each show and not once in the constructor, because the window is reused
    // after being closed.
    QWidget::showEvent(event);
    // A storeroom user sets no margin or sale price.
    EdMargen->setEnabled(!depositMode());
    EdPrecio->setEnabled(!depositMode());
}

bool TCargaRap::eventFilter(QObject* watched, QEvent* event)
{
    // Enter checks the code from the first box and saves from the price box; true consumes the
    // key. In the other boxes it passes on as usual. With the price box disabled in deposit mode,
    // Enter does not save and the button is the way to do it.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == EdCodigo) {
                guarded(this, [this] { verify(); });
                return true;
            }
            if (watched == EdPrecio) {
                guarded(this, [this] { save(); });
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Only informs: the result is not kept, so save() counts again for itself. A free code moves the
// focus on to the description, a taken one is cleared for another try.
void TCargaRap::verify()
{
    dm_.startIfInactive();
    const QString code = EdCodigo->text();
    if (load_.countCode(code) == 0) {
        ui::DialogService::instance().info(this, QuickArticleLoad::notRegistered(code));
        EdDescripcion->setFocus();
        return;
    }
    ui::DialogService::instance().warning(this, QuickArticleLoad::registered());
    EdCodigo->clear();
    EdCodigo->setFocus();
}

void TCargaRap::marginChanged()
{
    QString message;
    // Three outcomes: a price is written to its box, a message is shown, or neither comes back and
    // the price box stays as it was.
    const std::optional<double> price = QuickArticleLoad::priceForMargin(EdCosto->text(), EdMargen->text(), &message);
    if (price)
        EdPrecio->setText(data::shownText(*price, data::FieldKind::Number));
    else if (!message.isEmpty())
        ui::DialogService::instance().error(this, message);
}

void TCargaRap::save()
{
    dm_.startIfInactive();
    const QuickArticleTexts texts{EdCodigo->text(), EdDescripcion->text(), EdCosto->text(), EdIva->text(),
                                  EdMargen->text(), EdPrecio->text(), EdCantidad->text()};
    QString message;
    // The middle argument is false in deposit mode, telling the reader that margin and price are
    // not to be taken from the boxes.
    std::optional<NewArticle> article = QuickArticleLoad::read(texts, !depositMode(), &message);
    if (!article) {
        ui::DialogService::instance().error(this, message);
        return;
    }
    // Checked here too: a click past "Verificar" would store a second article under one code.
    if (load_.countCode(article->code) > 0) {
        ui::DialogService::instance().warning(this, QuickArticleLoad::registered());
        EdCodigo->setFocus();
        return;
    }
    // The supplier is the row the shared supplier table stands on at this moment. With that table
    // closed or empty the article keeps the supplier value read() gave it.
    data::TableDataset* suppliers = dm_.IBprov;
    if (suppliers->active() && !suppliers->isEmpty())
        article->supplier = suppliers->value(QStringLiteral("ID"));
    load_.save(*article);
    dm_.commitAndReopen();
    // Emptied only now: a refused save keeps what was typed.
    emptyBoxes();
}

void TCargaRap::emptyBoxes()
{
    EdCodigo->clear();
    EdDescripcion->clear();
    EdCosto->setText(QStringLiteral("0"));
    EdIva->setText(QStringLiteral("21.00"));
    EdMargen->setText(QStringLiteral("0"));
    // Must come after the margin: resetting that may run marginChanged(), which can write a price
    // of its own.
    EdPrecio->setText(QStringLiteral("0"));
    EdCantidad->setText(QStringLiteral("1"));
    EdCodigo->setFocus();
}

// Does nothing when the registry holds no window under that name.
void showNewArticleWindow()
{
    if (auto* w = windows().find<TCargaRap>(QStringLiteral("TFnuevoart")))
        w->showWindow();
}

} // namespace backoffice
