#pragma once
// "Buscar Artículo": picks an article of the data module's article query by its code and adds it to
// the combo the combos window shows. Only an article found is added, whole: its code, ID and name.

#include "ComboComponents.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace data {
class FinderEdit;
}

namespace backoffice {

class TFCOMBO;
class Tdm;

class TFbuscar : public QWidget {
    Q_OBJECT
public:
    TFbuscar(Tdm& dm, TFCOMBO& combos, QWidget* parent = nullptr);

    data::FinderEdit* EdBuscar = nullptr; // on CODFAB of QArt
    QLabel* LabDescripcion = nullptr;     // "Descripción: " + ARTICULO
    QLineEdit* EdID = nullptr;
    QLineEdit* EdCantidad = nullptr;      // "Cantidad", "1.00"
    QPushButton* BtnAgregar = nullptr;    // "&Agregar"
    QPushButton* BtnCerrar = nullptr;     // "&Cerrar"

    const std::optional<FoundArticle>& found() const { return found_; }
    void add();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void searched(const QString& text);
    void showFound();

    Tdm& dm_;
    TFCOMBO& combos_;
    std::optional<FoundArticle> found_;
};

} // namespace backoffice
