#pragma once
// "SELECCIONAR PROVEEDOR": the suppliers by name, found as the name is typed; however the picker is
// closed, the name of the supplier row current at that moment goes to the re-order window's box.

#include <QWidget>

#include <functional>

class QPushButton;

namespace data {
class DataGrid;
class FinderEdit;
}

namespace backoffice {

class Tdm;

class TFSPROV : public QWidget {
    Q_OBJECT
public:
    explicit TFSPROV(Tdm& dm, QWidget* parent = nullptr);

    // Receives the chosen name when the picker closes.
    void setChosen(std::function<void(const QString&)> chosen) { chosen_ = std::move(chosen); }

    data::FinderEdit* DBFinder1 = nullptr; // "BUSCAR POR NOMBRE"
    data::DataGrid* DBGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr;        // OK

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void followRow();

    Tdm& dm_;
    std::function<void(const QString&)> chosen_;
};

} // namespace backoffice
