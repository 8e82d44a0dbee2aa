#pragma once
// "Impresion preliminar": the grid's print settings, read from and kept in their INI file.

#include "GridPrintSettings.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;

namespace backoffice {

class GridPrintDialog : public QDialog {
    Q_OBJECT
public:
    GridPrintDialog(QString windowsPath, QWidget* parent = nullptr);

    GridPrintSettings settings() const;

    QLineEdit* Titulo = nullptr;
    QDoubleSpinBox* MargenIzquierdo = nullptr;
    QDoubleSpinBox* MargenSuperior = nullptr;
    QDoubleSpinBox* MargenDerecho = nullptr;
    QDoubleSpinBox* MargenInferior = nullptr;
    QCheckBox* Horizontal = nullptr;

    void accept() override; // saves the settings

private:
    QString path_;
};

} // namespace backoffice
