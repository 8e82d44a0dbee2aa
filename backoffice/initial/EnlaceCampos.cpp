/*
 * Binds edits, check boxes and picture boxes to columns of one dataset, in both directions.
 * Dataset signals lead to cargar(), which rewrites every bound widget from the current row; user
 * input goes through escribir(), which puts the row in edit mode and sets the value. The flag
 * cargando_ is up during such a write, so the signals it causes do not reload the widgets under
 * the user's hands. Text that cannot be read as its column's type stays in the edit, is remembered
 * in invalidos_ and blocks the post until corrected or reloaded.
 */
#include "EnlaceCampos.h"

#include "CajaImagen.h"
#include "ErrorDictionary.h"
#include "data/Dataset.h"
#include "ui/DialogService.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>

namespace backoffice {

namespace {

const QString kFormatoFecha = QStringLiteral("dd/MM/yyyy");

bool editando(const data::Dataset& d)
{
    return d.state() == data::DatasetState::Edit || d.state() == data::DatasetState::Insert;
}

// The typed text as the column's value; nothing when it cannot be read.
std::optional<QVariant> leer(const QString& text, EnlaceCampos::Tipo tipo)
{
    // The trimmed copy serves the empty test and the parsing only. A text column keeps its outer
    // spaces, but text made of spaces alone becomes null, as does an empty edit in any type.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant();
    bool ok = true;
    switch (tipo) {
    case EnlaceCampos::Tipo::Texto:
    case EnlaceCampos::Tipo::Mayusculas: return QVariant(text);
    case EnlaceCampos::Tipo::Entero: {
        const qlonglong v = t.toLongLong(&ok);
        return ok ? std::optional<QVariant>(v) : std::nullopt;
    }
    case EnlaceCampos::Tipo::Decimal: {
        // Accepts comma or point as the decimal sign: "1,5" gives 1.5. Thousands separators are
        // not handled: "1.234,50" turns into "1.234.50" and is refused.
        const double v = QString(t).replace(u',', u'.').toDouble(&ok);
        return ok ? std::optional<QVariant>(v) : std::nullopt;
    }
    case EnlaceCampos::Tipo::Fecha: {
        // The second format admits days and months without a leading zero, such as 5/3/2024. The
        // year needs four digits, so a date still being typed counts as unreadable.
        QDate d = QDate::fromString(t, kFormatoFecha);
        if (!d.isValid())
            d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
        return d.isValid() ? std::optional<QVariant>(d) : std::nullopt;
    }
    }
    return std::nullopt;
}

QString mostrar(const QVariant& v, EnlaceCampos::Tipo tipo)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (tipo) {
    case EnlaceCampos::Tipo::Fecha: return v.toDate().toString(kFormatoFecha);
    case EnlaceCampos::Tipo::Decimal: return QString::number(v.toDouble(), 'f', 2);
    case EnlaceCampos::Tipo::Entero: return QString::number(v.toLongLong());
    default: return v.toString();
    }
}

} // namespace

EnlaceCampos::EnlaceCampos(data::Dataset* dataset, QWidget* ventana)
    : QObject(ventana)
    , dataset_(dataset)
    , ventana_(ventana)
{
    auto recargar = [this] {
        // Without this test, typing "3" in a decimal field would reload it at once as "3.00" and
        // move the cursor.
        if (!cargando_)
            cargar();
    };
    connect(dataset, &data::Dataset::reset, this, recargar);
    connect(dataset, &data::Dataset::currentChanged, this, recargar);
    connect(dataset, &data::Dataset::rowChanged, this, recargar);
    connect(dataset, &data::Dataset::stateChanged, this, recargar);
    // This handler is not a Qt connection, so it is not dropped when this object dies with its
    // window. The QPointer then turns null and the handler does nothing.
    QPointer<EnlaceCampos> self(this);
    dataset->on(data::DatasetEvent::BeforePost, [self](data::Dataset&) {
        if (self)
            self->antesDeGrabar();
    });
}

void EnlaceCampos::texto(QLineEdit* edit, const QString& campo, Tipo tipo, const QString& nombre)
{
    textos_.push_back(Texto{edit, campo, tipo, nombre.isEmpty() ? campo : nombre});
    const Texto t = textos_.back();
    // textEdited fires only for user input, not for setText(), so cargar() does not write values
    // back to the dataset. The lambda holds its own copy of t because textos_ may reallocate as
    // more fields are added.
    connect(edit, &QLineEdit::textEdited, this, [this, t] { textoEditado(t); });
    cargar();
}

void EnlaceCampos::casilla(QCheckBox* box, const QString& campo)
{
    casillas_.emplace_back(box, campo);
    // clicked, unlike toggled, is not emitted by setChecked(), so loading a row does not count as
    // input. A failed write reloads the stored state.
    connect(box, &QCheckBox::clicked, this, [this, box, campo](bool checked) {
        if (!escribir(campo, checked ? 1 : 0))
            cargar();
        else if (box)
            box->setChecked(checked);
    });
    cargar();
}

void EnlaceCampos::imagen(CajaImagen* box, const QString& campo)
{
    imagenes_.emplace_back(box, campo);
    connect(box, &CajaImagen::pegar, this, [this, box, campo] { pegarImagen(box, campo); });
    cargar();
}

bool EnlaceCampos::escribir(const QString& campo, const QVariant& valor)
{
    if (!dataset_ || !dataset_->active())
        return false;
    // Covers edit() as well as setValue(), since both may emit signals connected to recargar.
    // Callers must refresh their widget themselves: after a failure with cargar(), after a pasted
    // picture with setImagen().
    cargando_ = true;
    const bool ok = guarded(ventana_, [&] {
        if (!editando(*dataset_))
            dataset_->edit(); // an empty table gets a new row
        dataset_->setValue(campo, valor);
    });
    cargando_ = false;
    return ok;
}

void EnlaceCampos::textoEditado(const Texto& t)
{
    if (!t.edit)
        return;
    QString text = t.edit->text();
    if (t.tipo == Tipo::Mayusculas && text != text.toUpper()) {
        // setText() moves the cursor to the end, so its position is put back to allow typing in
        // the middle of a word.
        const int cursor = t.edit->cursorPosition();
        text = text.toUpper();
        t.edit->setText(text);
        t.edit->setCursorPosition(cursor);
    }
    const std::optional<QVariant> valor = leer(text, t.tipo);
    if (!valor) {
        // Kept in the edit; the post refuses it.
        if (dataset_ && dataset_->active() && !editando(*dataset_))
            escribir(t.campo, dataset_->value(t.campo));
        invalidos_.insert(t.campo, t.nombre);
        return;
    }
    invalidos_.remove(t.campo);
    if (!escribir(t.campo, *valor))
        cargar();
}

void EnlaceCampos::pegarImagen(CajaImagen* box, const QString& campo)
{
    if (!dataset_ || !dataset_->active())
        return;
    // Unlike typing, pasting does not start an edit by itself; the user must already be editing
    // the row.
    if (!editando(*dataset_)) {
        ui::DialogService::instance().info(
            ventana_, QStringLiteral("Coloque el registro en modo de edición, y pegue la imágen desde el portapapeles."));
        return;
    }
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) {
        ui::DialogService::instance().info(ventana_, QStringLiteral("El portapapeles no contiene una imagen."));
        return;
    }
    // The column receives the picture as PNG bytes, whatever format the clipboard held; cargar()
    // decodes them with QImage::fromData.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    if (escribir(campo, png) && box)
        box->setImagen(image);
}

void EnlaceCampos::antesDeGrabar()
{
    if (invalidos_.isEmpty())
        return;
    // Reports the first unreadable field in the order the fields were bound. Texts are always
    // readable, so a field that is not a date here is an integer or a decimal.
    for (const Texto& t : textos_)
        if (invalidos_.contains(t.campo)) {
            if (t.tipo == Tipo::Fecha)
                throw db::DbError(QStringLiteral("La fecha de %1 no es válida: escríbala como dd/mm/aaaa.").arg(t.nombre));
            throw db::DbError(QStringLiteral("El valor de %1 no es un número válido.").arg(t.nombre));
        }
}

void EnlaceCampos::cargar()
{
    const bool activo = dataset_ && dataset_->active();
    // A row being inserted counts even when the dataset reports itself empty, as with the first
    // row of a new table.
    const bool hayFila = activo && (editando(*dataset_) || !dataset_->isEmpty());
    // Cleared together with the rewriting below: once the edits show stored values again, no
    // unreadable text is left to refuse.
    invalidos_.clear();
    for (const Texto& t : textos_) {
        if (!t.edit)
            continue;
        t.edit->setEnabled(activo);
        const QString text = hayFila ? mostrar(dataset_->value(t.campo), t.tipo) : QString();
        // Setting an equal text would still move the cursor to the end and clear the undo history.
        if (t.edit->text() != text)
            t.edit->setText(text);
    }
    for (const auto& [box, campo] : casillas_) {
        if (!box)
            continue;
        box->setEnabled(activo);
        // Only 1 shows as checked; null, 0 and other numbers show as unchecked.
        box->setChecked(hayFila && dataset_->value(campo).toInt() == 1);
    }
    for (const auto& [box, campo] : imagenes_) {
        if (!box)
            continue;
        box->setEnabled(activo);
        // Empty or undecodable bytes give a null image, which the box shows as blank.
        box->setImagen(hayFila ? QImage::fromData(dataset_->value(campo).toByteArray()) : QImage());
    }
}

} // namespace backoffice
