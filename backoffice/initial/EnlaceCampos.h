#pragma once
// Data-aware edits: each control shows one column of a dataset's current row, and typing into it
// puts the row in edit state and writes the value, as the data-aware controls did. A date or number
// that cannot be read stops the post with a message naming the field, so nothing half-typed is lost
// silently.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class QCheckBox;
class QLineEdit;
class QWidget;

namespace data {
class Dataset;
}

namespace backoffice {

class CajaImagen;

class EnlaceCampos : public QObject {
    Q_OBJECT
public:
    enum class Tipo { Texto, Mayusculas, Entero, Decimal, Fecha };

    EnlaceCampos(data::Dataset* dataset, QWidget* ventana);

    // `nombre` names the field in messages (its caption).
    void texto(QLineEdit* edit, const QString& campo, Tipo tipo = Tipo::Texto, const QString& nombre = {});
    void casilla(QCheckBox* box, const QString& campo); // 1 checked, 0 unchecked
    void imagen(CajaImagen* box, const QString& campo);  // stored as PNG

    void cargar(); // shows the current row

private:
    struct Texto {
        QPointer<QLineEdit> edit;
        QString campo;
        Tipo tipo;
        QString nombre;
    };
    bool escribir(const QString& campo, const QVariant& valor);
    void textoEditado(const Texto& t);
    void pegarImagen(CajaImagen* box, const QString& campo);
    void antesDeGrabar();

    QPointer<data::Dataset> dataset_;
    QWidget* ventana_;
    std::vector<Texto> textos_;
    std::vector<std::pair<QPointer<QCheckBox>, QString>> casillas_;
    std::vector<std::pair<QPointer<CajaImagen>, QString>> imagenes_;
    QHash<QString, QString> invalidos_; // field -> caption, while its text cannot be read
    bool cargando_ = false;
};

} // namespace backoffice
