/*
 * Builds the label options window and passes its choices to output_, which makes the labels. The
 * sort order is handed over as soon as it is picked; printChosen() gathers the rest into one
 * request. Roll labels take a second step: a successful run appends the label's text to
 * MemoEtiqueta, where it can be edited and joined by more, and printLabel() prints and empties it.
 * The shelf-label check and the chosen format together decide which controls can be seen.
 */
#include "TFsel_barcode.h"

#include "ErrorDictionary.h"
#include "LabelLogo.h"
#include "LabelPictures.h"
#include "TfrmPreview.h"
#include "Tdm.h"
#include "report/BarcodePattern.h"
#include "ui/DialogService.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace backoffice {

namespace {

// The buddy makes the Alt shortcut marked by & in the label's text move the focus to the field
// beside it. The parent owns the label.
QLabel* buddyLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TFsel_barcode::TFsel_barcode(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , dm_(dm)
    , output_(dm.session(), this)
{
    setObjectName(QStringLiteral("Fsel_barcode"));
    setWindowTitle(QStringLiteral("Opciones de impresión"));
    // Comes before buildControls(), which loads the format pictures by path.
    initLabelPictures();
    buildControls();
    TfrmPreview::useFor(output_.QRStock00);
    TfrmPreview::useFor(output_.QRStock0);
    // No signal has reached these two yet, so they are called by hand. The check starts off, which
    // disables the format group and hides the roll controls, and the sample is drawn from the
    // starting text.
    shelfLabelsToggled();
    redrawSample();
}

void TFsel_barcode::buildControls()
{
    auto* grid = new QGridLayout(this);
    // Only the last widget placed on a grid line advances the row (row++), so a control added at
    // the end of a line must take over the increment.
    int row = 0;
    ComboOrden = new QComboBox(this);
    ComboOrden->setObjectName(QStringLiteral("ComboOrden"));
    ComboOrden->addItems(LabelSelection::orderItems());
    // Adding items to an empty box selects the first one, so the selection is cleared again to
    // show that nothing has been chosen.
    ComboOrden->setCurrentIndex(-1);
    grid->addWidget(buddyLabel(QStringLiteral("&ORDENAR ARTICULOS POR"), ComboOrden, this), row, 0);
    grid->addWidget(ComboOrden, row++, 1, 1, 2);
    // activated fires on the user's choice only, also when the same item is picked again; setting
    // the index in code would not pass the order on.
    connect(ComboOrden, &QComboBox::activated, this, [this](int item) { guarded(this, [&] { output_.setOrder(item); }); });

    ComboFiltro = new QComboBox(this);
    ComboFiltro->setObjectName(QStringLiteral("ComboFiltro"));
    ComboFiltro->setPlaceholderText(QStringLiteral("FILTRAR POR..."));
    ComboFiltro->addItems(LabelSelection::filterItems());
    ComboFiltro->setCurrentIndex(-1);
    EditValor = new QLineEdit(this);
    EditValor->setObjectName(QStringLiteral("EditValor"));
    grid->addWidget(buddyLabel(QStringLiteral("&FILTRO"), ComboFiltro, this), row, 0);
    grid->addWidget(ComboFiltro, row, 1);
    grid->addWidget(buddyLabel(QStringLiteral("&VALOR"), EditValor, this), row, 2);
    grid->addWidget(EditValor, row++, 3);

    ComboFiltro2 = new QComboBox(this);
    ComboFiltro2->setObjectName(QStringLiteral("ComboFiltro2"));
    ComboFiltro2->addItems(LabelSelection::secondFilterItems());
    ComboFiltro2->setCurrentIndex(-1);
    EditValor2 = new QLineEdit(this);
    EditValor2->setObjectName(QStringLiteral("EditValor2"));
    grid->addWidget(buddyLabel(QStringLiteral("&FILTRO 2"), ComboFiltro2, this), row, 0);
    grid->addWidget(ComboFiltro2, row, 1);
    grid->addWidget(buddyLabel(QStringLiteral("&VALOR 2"), EditValor2, this), row, 2);
    grid->addWidget(EditValor2, row++, 3);
    LabelFormatoFecha = new QLabel(QStringLiteral("Formato de fecha"), this);
    LabelFecha = new QLabel(QStringLiteral("MM/DD/AAAA "), this);
    grid->addWidget(LabelFormatoFecha, row, 2);
    grid->addWidget(LabelFecha, row++, 3);

    ComboTipo = new QComboBox(this);
    ComboTipo->setObjectName(QStringLiteral("ComboTipo"));
    ComboTipo->setPlaceholderText(QStringLiteral("SELECCIONE UN TIPO..."));
    // Each item carries its symbology as data, so symbology() does not depend on the position in
    // the list.
    for (const report::SymbologyInfo& info : report::symbologies())
        ComboTipo->addItem(info.caption, int(info.symbology));
    ComboTipo->setCurrentIndex(-1);
    grid->addWidget(buddyLabel(QStringLiteral("&TIPO DE CODIGO"), ComboTipo, this), row, 0);
    grid->addWidget(ComboTipo, row++, 1);
    // Connected after the items are in and the selection is cleared. Either step would otherwise
    // call redrawSample() while EditEjemplo and ImagenEjemplo are still null.
    connect(ComboTipo, &QComboBox::currentIndexChanged, this, &TFsel_barcode::redrawSample);

    EditEjemplo = new QLineEdit(QStringLiteral("123456789"), this);
    EditEjemplo->setObjectName(QStringLiteral("EditEjemplo"));
    grid->addWidget(buddyLabel(QStringLiteral("Te&xto de Ejemplo: "), EditEjemplo, this), row, 0);
    grid->addWidget(EditEjemplo, row++, 1);
    connect(EditEjemplo, &QLineEdit::textChanged, this, &TFsel_barcode::redrawSample);
    ImagenEjemplo = new QLabel(this);
    ImagenEjemplo->setObjectName(QStringLiteral("ImagenEjemplo"));
    ImagenEjemplo->setMinimumSize(360, 120);
    grid->addWidget(ImagenEjemplo, row++, 0, 1, 4);

    CheckGondolas = new QCheckBox(QStringLiteral("ETIQUETA PARA &GONDOLAS"), this);
    CheckGondolas->setObjectName(QStringLiteral("CheckGondolas"));
    grid->addWidget(CheckGondolas, row++, 0, 1, 2);
    connect(CheckGondolas, &QCheckBox::toggled, this, &TFsel_barcode::shelfLabelsToggled);

    GrupoFormato = new QGroupBox(QStringLiteral("Formato de salida: "), this);
    GrupoFormato->setObjectName(QStringLiteral("GrupoFormato"));
    auto* formats = new QVBoxLayout(GrupoFormato);
    auto* group = new QButtonGroup(this);
    const QStringList captions = {QStringLiteral("&1 AVERY tamaño \"Carta\""), QStringLiteral("&2 Tipo Autoadhesivas Rollo"),
        QStringLiteral("&3 Imprimir Vales de Envases"), QStringLiteral("&4 Plancha estandar A4")};
    auto* pictures = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        Formato[size_t(i)] = new QRadioButton(captions[i], GrupoFormato);
        Formato[size_t(i)]->setObjectName(QStringLiteral("Formato%1").arg(i + 1));
        formats->addWidget(Formato[size_t(i)]);
        // The button's id is its index from 0 to 3, which is later cast to LabelOutput::Format.
        // Captions, pictures and that enumeration must therefore keep the same order.
        group->addButton(Formato[size_t(i)], i);
        ImagenFormato[size_t(i)] = new QLabel(this);
        ImagenFormato[size_t(i)]->setObjectName(QStringLiteral("ImagenFormato%1").arg(i + 1));
        ImagenFormato[size_t(i)]->setPixmap(QPixmap(formatPicturePath(i)));
        pictures->addWidget(ImagenFormato[size_t(i)]);
    }
    connect(group, &QButtonGroup::idClicked, this, &TFsel_barcode::formatChanged);
    grid->addWidget(GrupoFormato, row, 0, 1, 2);
    grid->addLayout(pictures, row++, 2, 1, 2);

    CheckLogo = new QCheckBox(QStringLiteral("Incluir Logo en etiquetas"), this);
    CheckLogo->setObjectName(QStringLiteral("CheckLogo"));
    LabelRutaLogo = new QLabel(LabelLogo::logoPath(), this);
    grid->addWidget(CheckLogo, row, 0, 1, 2);
    grid->addWidget(LabelRutaLogo, row++, 2, 1, 2);

    MemoEtiqueta = new QTextEdit(this);
    MemoEtiqueta->setObjectName(QStringLiteral("MemoEtiqueta"));
    MemoEtiqueta->setMinimumHeight(180);
    grid->addWidget(MemoEtiqueta, row++, 0, 1, 4);
    BotonImprimirEtiqueta = new QPushButton(QStringLiteral("Imprimir &Etiqueta"), this);
    BotonImprimirEtiqueta->setObjectName(QStringLiteral("BotonImprimirEtiqueta"));
    BotonCortarPapel = new QPushButton(QStringLiteral("Cortar &Papel"), this);
    BotonCortarPapel->setObjectName(QStringLiteral("BotonCortarPapel"));
    BotonAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    BotonAceptar->setObjectName(QStringLiteral("BotonAceptar"));
    BotonCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    BotonCerrar->setObjectName(QStringLiteral("BotonCerrar"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BotonImprimirEtiqueta, BotonCortarPapel, BotonAceptar, BotonCerrar})
        buttons->addWidget(b);
    grid->addLayout(buttons, row++, 0, 1, 4);
    connect(BotonAceptar, &QPushButton::clicked, this, [this] { guarded(this, [this] { printChosen(); }); });
    connect(BotonCerrar, &QPushButton::clicked, this, &QWidget::close);
    connect(BotonImprimirEtiqueta, &QPushButton::clicked, this, [this] { guarded(this, [this] { printLabel(); }); });
    connect(BotonCortarPapel, &QPushButton::clicked, this, [this] { guarded(this, [this] { cutPaper(); }); });
}

// Falls back to EAN-13 for printing while no type is chosen, although the sample is then drawn in
// Code 39.
report::Symbology TFsel_barcode::symbology() const
{
    return ComboTipo->currentIndex() < 0 ? report::Symbology::Ean13
                                         : report::Symbology(ComboTipo->currentData().toInt());
}

void TFsel_barcode::redrawSample()
{
    // Code 39 until a type is chosen.
    const report::Symbology sample = ComboTipo->currentIndex() < 0 ? report::Symbology::Code39 : symbology();
    report::PageSet set;
    set.pageSizeMm = {90, 30};
    set.pages.emplace_back();
    // The bars get 80 by 24 mm of the 90 by 30 mm page, leaving 5 mm at the sides and 3 mm above
    // and below. The page size times the 4 given to pageImage() is 360 by 120, the minimum size of
    // ImagenEjemplo.
    report::Barcode::draw(set.pages.back(), QRectF(5, 3, 80, 24), sample, EditEjemplo->text(), 0.4,
        QFont(QString(), 9), Qt::AlignHCenter | Qt::AlignTop);
    // Encoded once more just to record whether the text is valid in this symbology, for
    // sampleShowsBars().
    sampleBars_ = report::BarcodePattern::encode(sample, EditEjemplo->text()).valid;
    ImagenEjemplo->setPixmap(QPixmap::fromImage(set.pageImage(0, 4)));
}

int TFsel_barcode::chosenFormat() const
{
    for (int i = 0; i < 4; ++i)
        if (Formato[size_t(i)]->isChecked())
            return i;
    return -1;
}

// Turning the check off hides the pictures and roll controls but keeps the radio button chosen, so
// turning it on again brings the same format back through chosenFormat().
void TFsel_barcode::shelfLabelsToggled()
{
    const bool shelf = CheckGondolas->isChecked();
    ImagenEjemplo->setVisible(!shelf);
    GrupoFormato->setEnabled(shelf);
    showFormat(shelf ? chosenFormat() : -1);
}

// With -1 no index matches and the roll test fails, so everything here is hidden.
void TFsel_barcode::showFormat(int format)
{
    for (int i = 0; i < 4; ++i)
        ImagenFormato[size_t(i)]->setVisible(i == format);
    const bool roll = format == int(LabelOutput::Format::Roll);
    MemoEtiqueta->setVisible(roll);
    BotonImprimirEtiqueta->setVisible(roll);
    BotonCortarPapel->setVisible(roll);
}

// Reached by clicks on a format and not by shelfLabelsToggled(), so the value is cleared and the
// message shown only then. A second click on the roll button repeats both.
void TFsel_barcode::formatChanged(int format)
{
    showFormat(format);
    if (format == int(LabelOutput::Format::Roll)) {
        ComboFiltro->setCurrentIndex(int(LabelSelection::filterItems().indexOf(QStringLiteral("CODIGO"))));
        EditValor->clear();
        ui::DialogService::instance().info(this, QStringLiteral("Ingrese el código del producto para imprimir su etiqueta!"));
    }
}

void TFsel_barcode::printChosen()
{
    LabelOutput::Request request;
    // The indexes are -1 where nothing is chosen, and so is the format below; run() receives them
    // as they are.
    request.filter = ComboFiltro->currentIndex();
    request.value = EditValor->text();
    request.secondFilter = ComboFiltro2->currentIndex();
    request.secondValue = EditValor2->text();
    request.shelfLabels = CheckGondolas->isChecked();
    request.format = LabelOutput::Format(chosenFormat());
    request.logo = CheckLogo->isChecked();
    request.symbology = symbology();
    if (const auto message = output_.run(request)) {
        ui::DialogService::instance().warning(this, *message);
        return;
    }
    // The format alone is not enough: a roll button stays checked while shelf labels are off, and
    // barcode labels must not add text to the memo.
    if (request.shelfLabels && request.format == LabelOutput::Format::Roll) {
        // A separate cursor at the end of the document appends the label wherever the user's own
        // cursor or selection stands.
        QTextCursor cursor(MemoEtiqueta->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertHtml(output_.rollHtml());
        // Closes the label's last paragraph, so that the next label starts in one of its own.
        cursor.insertBlock();
    }
}

// setAlignment() works on the selected paragraphs, hence selectAll() first; otherwise only the one
// holding the cursor would be centred. The memo is cleared after a successful print, so a failed
// one keeps the text for another try.
void TFsel_barcode::printLabel()
{
    MemoEtiqueta->selectAll();
    MemoEtiqueta->setAlignment(Qt::AlignCenter);
    const report::Result printed = output_.printRoll(*MemoEtiqueta->document());
    if (!printed) {
        ui::DialogService::instance().error(this, printed.error);
        return;
    }
    MemoEtiqueta->clear();
}

// destinoCorte is read at each call, so a changed target takes effect from the next cut. The memo
// is left alone.
void TFsel_barcode::cutPaper()
{
    const report::Result sent = output_.cutPaper(destinoCorte);
    if (!sent)
        ui::DialogService::instance().error(this, sent.error);
}

} // namespace backoffice
