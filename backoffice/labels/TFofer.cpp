/*
 * Builds the offer window and turns the current article into a poster. The finder, the two linked
 * read-only boxes and preview() work on the one dataset articulos_, so the record that is current
 * there is the one shown and printed. showEvent() opens that dataset, and until it is open
 * preview() just warns. Border, size and logo choices are read from the controls at preview time,
 * while a font accepted in chooseFont() goes into the third-page report at once.
 */
#include "TFofer.h"

#include "ErrorDictionary.h"
#include "LabelLogo.h"
#include "Tdm.h"
#include "data/DataSource.h"
#include "data/FieldLinks.h"
#include "data/FinderEdit.h"
#include "ui/DialogService.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace backoffice {

namespace {

// The colour box's standard colours, by the names it shows.
const std::vector<std::pair<QString, QColor>>& colours()
{
    // Built on the first call and then shared by reference. The box keeps this order, so Negro
    // comes first and is what a new window starts with.
    static const std::vector<std::pair<QString, QColor>> list = {
        {QStringLiteral("Negro"), QColor(0, 0, 0)}, {QStringLiteral("Granate"), QColor(128, 0, 0)},
        {QStringLiteral("Verde"), QColor(0, 128, 0)}, {QStringLiteral("Oliva"), QColor(128, 128, 0)},
        {QStringLiteral("Azul marino"), QColor(0, 0, 128)}, {QStringLiteral("Púrpura"), QColor(128, 0, 128)},
        {QStringLiteral("Verde azulado"), QColor(0, 128, 128)}, {QStringLiteral("Gris"), QColor(128, 128, 128)},
        {QStringLiteral("Plateado"), QColor(192, 192, 192)}, {QStringLiteral("Rojo"), QColor(255, 0, 0)},
        {QStringLiteral("Lima"), QColor(0, 255, 0)}, {QStringLiteral("Amarillo"), QColor(255, 255, 0)},
        {QStringLiteral("Azul"), QColor(0, 0, 255)}, {QStringLiteral("Fucsia"), QColor(255, 0, 255)},
        {QStringLiteral("Aguamarina"), QColor(0, 255, 255)}, {QStringLiteral("Blanco"), QColor(255, 255, 255)},
    };
    return list;
}

} // namespace

// The dataset is prepared here and opened in showEvent(). fuenteDatos_ must exist before
// buildControls(), which hands it to the field links.
TFofer::TFofer(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , dm_(dm)
    , articulos_(dm.session(), QStringLiteral("Tofertas"))
{
    setObjectName(QStringLiteral("Fofer"));
    setWindowTitle(QStringLiteral("Ofertas"));
    articulos_.setSql(QStringList{QStringLiteral("select * from ARTICULOS"), QStringLiteral("order by CODFAB")});
    articulos_.setReadOnly(true);
    fuenteDatos_ = new data::DataSource(&articulos_, this);
    buildControls();
}

void TFofer::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    EditCodigo = new data::FinderEdit(this);
    EditCodigo->setObjectName(QStringLiteral("EditCodigo"));
    EditCodigo->setDataset(&articulos_, QStringLiteral("CODFAB"));
    form->addRow(QStringLiteral("Ingrese el código"), EditCodigo);
    EditDescripcion = new QLineEdit(this);
    EditDescripcion->setObjectName(QStringLiteral("EditDescripcion"));
    EditDescripcion->setReadOnly(true);
    form->addRow(QStringLiteral("Descripción"), EditDescripcion);
    EditPrecio = new QLineEdit(this);
    EditPrecio->setObjectName(QStringLiteral("EditPrecio"));
    EditPrecio->setReadOnly(true);
    form->addRow(QStringLiteral("Precio"), EditPrecio);
    enlaces_ = new data::FieldLinks(fuenteDatos_, this);
    enlaces_->link(EditDescripcion, QStringLiteral("ARTICULO"));
    enlaces_->link(EditPrecio, QStringLiteral("PRUN"), data::FieldKind::Number);

    ComboColor = new QComboBox(this);
    ComboColor->setObjectName(QStringLiteral("ComboColor"));
    for (const auto& [name, color] : colours()) {
        QPixmap swatch(16, 16);
        swatch.fill(color);
        // The colour travels as the item's data, so borderColour() reads it back without going
        // through the name.
        ComboColor->addItem(QIcon(swatch), name, color);
    }
    form->addRow(QStringLiteral("Seleccione el color del borde"), ComboColor);
    CheckBordes = new QCheckBox(QStringLiteral("Imprimir Bordes"), this);
    CheckBordes->setObjectName(QStringLiteral("CheckBordes"));
    layout->addWidget(CheckBordes);

    auto* size = new QGroupBox(QStringLiteral("Tamaño de impresión (A4)"), this);
    auto* sizes = new QVBoxLayout(size);
    HojaCompleta = new QRadioButton(QStringLiteral("Hoja completa"), size);
    HojaCompleta->setObjectName(QStringLiteral("HojaCompleta"));
    // Radio buttons with the same parent exclude each other. With this one checked from the start
    // a size is always chosen, so preview() needs to test HojaCompleta alone.
    HojaCompleta->setChecked(true);
    TresPorPagina = new QRadioButton(QStringLiteral("3 Impresiones por página"), size);
    TresPorPagina->setObjectName(QStringLiteral("TresPorPagina"));
    sizes->addWidget(HojaCompleta);
    sizes->addWidget(TresPorPagina);
    layout->addWidget(size);

    CheckLogo = new QCheckBox(QStringLiteral("Incluir Logo en etiquetas"), this);
    CheckLogo->setObjectName(QStringLiteral("CheckLogo"));
    layout->addWidget(CheckLogo);

    auto* buttons = new QHBoxLayout;
    BotonFuente = new QPushButton(QStringLiteral("Fuente"), this);
    BotonFuente->setObjectName(QStringLiteral("BotonFuente"));
    BotonVistaPrevia = new QPushButton(QStringLiteral("&Vista previa"), this);
    BotonVistaPrevia->setObjectName(QStringLiteral("BotonVistaPrevia"));
    BotonCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BotonCancelar->setObjectName(QStringLiteral("BotonCancelar"));
    for (QPushButton* b : {BotonFuente, BotonVistaPrevia, BotonCancelar})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(BotonFuente, &QPushButton::clicked, this, &TFofer::chooseFont);
    connect(BotonVistaPrevia, &QPushButton::clicked, this, [this] { guarded(this, [this] { preview(); }); });
    connect(BotonCancelar, &QPushButton::clicked, this, &QWidget::close);
}

// Runs at each showing. The active() test leaves an already open dataset alone, and dm_ is started
// first because the query runs on its session.
void TFofer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    guarded(this, [this] {
        dm_.startIfInactive();
        if (!articulos_.active())
            articulos_.open();
    });
}

// Without borders the frame is still set, in white, which does not show on white paper. With the
// check on and the box untouched the result is black, the first item.
QColor TFofer::borderColour() const
{
    return CheckBordes->isChecked() ? ComboColor->currentData().value<QColor>() : QColor(Qt::white);
}

// Changes the third-page title alone; the full-page title keeps its 72 pt font. Cancelling the
// dialog leaves the font as it was.
void TFofer::chooseFont()
{
    QFontDialog dialog(QROfer_media.QRLabel1->font(QFont()), this);
    if (ui::DialogService::instance().execDialog(&dialog) == QDialog::Accepted)
        QROfer_media.setTitleFont(dialog.currentFont());
}

// The article and logo checks come before any report is touched, so after a warning or an error
// the posters still hold what the last preview gave them.
void TFofer::preview()
{
    if (!articulos_.active() || articulos_.isEmpty()) {
        ui::DialogService::instance().warning(this, QStringLiteral("No hay ningún artículo elegido."));
        return;
    }
    const double prun = articulos_.asDouble(QStringLiteral("PRUN"));
    if (HojaCompleta->isChecked()) {
        // Starts null at each preview, so unless load() fills it, setImage() below replaces a logo
        // left from an earlier preview.
        QImage logo;
        if (const auto error = LabelLogo::load(CheckLogo->isChecked(), logo)) {
            ui::DialogService::instance().error(this, *error);
            return;
        }
        QROfer1.QRImage1->setImage(logo);
        QROfer1.setFrameColor(borderColour());
        QROfer1.setArticle(articulos_.asString(QStringLiteral("ARTICULO")), prun);
        QROfer1.preview();
        return;
    }
    // This poster has no picture, so CheckLogo is not read here, and it takes the short ARTZIP
    // where the full page takes ARTICULO.
    QROfer_media.setFrameColor(borderColour());
    QROfer_media.setArticle(articulos_.asString(QStringLiteral("ARTZIP")), prun);
    QROfer_media.preview();
}

} // namespace backoffice
