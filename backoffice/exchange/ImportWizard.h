#pragma once
// The import wizard: the file and its kind, a preview of its first rows, which file column feeds
// which field, the rows to skip, the number and date formats, and the mode; its settings saved to and
// loaded from an INI file.

#include "exchange/Column.h"
#include "exchange/ImportOptions.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace backoffice {

class ImportWizard : public QDialog {
    Q_OBJECT
public:
    ImportWizard(const QString& target, std::vector<exchange::Column> targets, QWidget* parent = nullptr);

    exchange::ImportOptions options() const;
    void setOptions(const exchange::ImportOptions& options);
    QString fileName() const;
    void setFileName(const QString& path); // reads the preview and maps the captions that name fields

    void saveSettings();
    void loadSettings();

    QComboBox* CFormato = nullptr;
    QLineEdit* EArchivo = nullptr;
    QPushButton* BArchivo = nullptr;
    QTableWidget* Vista = nullptr;   // the file's first rows
    QTableWidget* Columnas = nullptr; // field, file column (from 1; empty: not imported)
    QSpinBox* ESaltear = nullptr;
    QLineEdit* ESepDecimal = nullptr;
    QLineEdit* EFecha = nullptr;
    QLineEdit* EHora = nullptr;
    QLineEdit* EFechaHora = nullptr;
    QComboBox* CModo = nullptr;
    QLineEdit* ESeparador = nullptr;
    QLineEdit* EDelimitador = nullptr;
    QLineEdit* EPosiciones = nullptr; // Text File: where each column starts, "0,6,30"
    QPushButton* BGuardar = nullptr;
    QPushButton* BCargar = nullptr;
    QPushButton* BImportar = nullptr;
    QPushButton* BCancelar = nullptr;

private:
    void build();
    void chooseFile();
    void readPreview();
    QString target_;
    std::vector<exchange::Column> targets_;
};

} // namespace backoffice
