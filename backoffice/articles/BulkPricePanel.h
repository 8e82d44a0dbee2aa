#pragma once
// The bulk-price panel of the article list: five percentage boxes, the list chooser, the comparison
// option, the eleven commands with their enabling, and the "Mas Opciones..." and help sub-panels.
// Each command walks the rows the article table shows; its percentage is read once, before the walk.

#include "BulkPriceChange.h"

#include <QHash>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace data {
class Dataset;
}

namespace backoffice {

class BulkPricePanel : public QWidget {
    Q_OBJECT
public:
    BulkPricePanel(data::Dataset& table, QWidget* parent = nullptr);

    QLineEdit* EdVenta = nullptr;      // "Precio venta público"
    QLineEdit* EdCosto = nullptr;      // "Precio Costo"
    QLineEdit* EdCostoVenta = nullptr; // cost to sale price
    QLineEdit* EdVentaCosto = nullptr; // sale price to cost
    QLineEdit* EdLista = nullptr;      // lists 2 and 3
    QRadioButton* Lista2 = nullptr;
    QRadioButton* Lista3 = nullptr;
    QCheckBox* ActualizarCompara = nullptr;
    QWidget* PanelBase = nullptr;  // "Tomar como base la lista"
    QWidget* PanelAyuda = nullptr;
    QPushButton* BtnCerrar = nullptr; // "X"

    // The command buttons by caption.
    QPushButton* button(const QString& caption) const { return buttons_.value(caption); }
    // Runs a command as its button does (the button's enabling aside).
    void run(BulkPriceChange::Command command);

private:
    struct CommandInfo {
        BulkPriceChange::Command command;
        QLineEdit* box;      // null: no percentage
        QString boxName;
    };
    QWidget* buildBoxes();
    QPushButton* addCommand(const QString& caption, BulkPriceChange::Command command);
    CommandInfo info(BulkPriceChange::Command command) const;
    void afterwards(BulkPriceChange::Command command);

    data::Dataset& table_;
    QHash<QString, QPushButton*> buttons_;
    QHash<int, QPushButton*> byCommand_;
};

} // namespace backoffice
