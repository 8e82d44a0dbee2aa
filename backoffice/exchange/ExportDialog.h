#pragma once
// The export dialog: the format, the fields (which, in what order, under what caption) and how
// values are written; its settings saved to and loaded from an INI file.

#include "exchange/Column.h"
#include "exchange/ExportOptions.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace backoffice {

class ExportDialog : public QDialog {
    Q_OBJECT
public:
    ExportDialog(const QString& source, std::vector<exchange::Column> offered, QWidget* parent = nullptr);

    exchange::ExportOptions options() const;
    void setOptions(const exchange::ExportOptions& options);

    // Settings files: asked through the dialog service; section "Exportar".
    void saveSettings();
    void loadSettings();

    QListWidget* Formatos = nullptr;
    QTableWidget* Campos = nullptr; // checked rows are exported: field name, caption
    QPushButton* BSubir = nullptr;
    QPushButton* BBajar = nullptr;
    QCheckBox* CTitulos = nullptr;
    QLineEdit* EFecha = nullptr;
    QLineEdit* EHora = nullptr;
    QLineEdit* EFechaHora = nullptr;
    QLineEdit* ESepDecimal = nullptr;
    QSpinBox* EDecimales = nullptr;
    QLineEdit* ESeparador = nullptr;
    QLineEdit* EDelimitador = nullptr;
    QPushButton* BGuardar = nullptr;
    QPushButton* BCargar = nullptr;
    QPushButton* BExportar = nullptr;
    QPushButton* BCancelar = nullptr;

private:
    void build();
    void fillFields(const std::vector<exchange::ExportField>& chosen);
    void moveField(int delta);
    QString source_;
    std::vector<exchange::Column> offered_;
};

} // namespace backoffice
