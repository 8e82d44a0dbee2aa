#pragma once
// "Informe de clientes": one customer's purchases between two dates, printed by TQRinfocli. The
// customer is found by name or by number; finding by name puts the number in the code finder.

#include <QWidget>

class QDateEdit;
class QPushButton;

namespace data {
class FinderEdit;
class QueryDataset;
}

namespace backoffice {

class Tdm;

class TFinfocli : public QWidget {
    Q_OBJECT
public:
    explicit TFinfocli(Tdm& dm, QWidget* parent = nullptr);

    data::QueryDataset* IBQuery1 = nullptr; // the customers
    data::FinderEdit* DBFinder1 = nullptr;  // "BUSCAR POR NOMBRE"
    data::FinderEdit* DBFinder2 = nullptr;  // "Buscar por código"
    QDateEdit* Date1 = nullptr;
    QDateEdit* Date2 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "&Vista previa"
    QPushButton* BitBtn2 = nullptr; // "&Cerrar"

    void preview();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Tdm& dm_;
};

} // namespace backoffice
