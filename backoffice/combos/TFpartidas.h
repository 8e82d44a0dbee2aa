#pragma once
// "Partidas y Vencimientos": the batches of PARTIDAS on the data module's table, with the article
// found by its code above them. The two dates are typed into boxes laid over their cells. Nothing is
// committed here: the rows ride on the program's next commit.

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace data {
class DataGrid;
class FieldLinks;
class FinderEdit;
class Navigator;
}

namespace backoffice {

class Tdm;

class TFpartidas : public QWidget {
    Q_OBJECT
public:
    explicit TFpartidas(Tdm& dm, QWidget* parent = nullptr);

    data::FinderEdit* EdBuscar = nullptr;   // "Buscar Art. por Código Fabricante"
    QLineEdit* DBEdit1 = nullptr;           // "Nº Interno Art": the article's ID
    QLineEdit* DBEdit2 = nullptr;           // "Detalle del artículo": ARTICULO
    data::Navigator* DBNavigator1 = nullptr;
    data::DataGrid* DBGrid1 = nullptr;
    QLineEdit* DateEdit1 = nullptr;         // over a FECHA cell
    QLineEdit* DateEdit2 = nullptr;         // over an ART_VTO cell
    QPushButton* BtnCerrar = nullptr;       // "&CERRAR"

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* dateBox(const QString& field) const;
    QString currentField() const;
    void placeDateBoxes();
    void dateTyped(QLineEdit* box, const QString& field);

    Tdm& dm_;
    data::FieldLinks* links_ = nullptr;
};

} // namespace backoffice
