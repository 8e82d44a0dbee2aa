#pragma once
// "Exportar/Importar": the operation, the list it works on, and the button that runs the export
// dialog or the import wizard on that list.

#include "ListExchange.h"

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace backoffice {

class Tdm;

class TFexp_imp : public QWidget {
    Q_OBJECT
public:
    explicit TFexp_imp(Tdm& dm, QWidget* parent = nullptr);

    QComboBox* Coperacion = nullptr;   // "Exportar", "Importar"; "Elija aquí..." until one is chosen
    QGroupBox* RGfuente = nullptr;     // "Seleccione la fuente de datos"
    QButtonGroup* fuentes = nullptr;   // its ten items, ids in order
    QPushButton* BAsistente = nullptr;
    QPushButton* BCerrar = nullptr;

    void BAsistenteClick();

private:
    void build();
    void runExport(int source);
    void runImport(int source);
    ListExchange exchange_;
};

} // namespace backoffice
