#pragma once
// "Tessaly": the basic back office's main window. It connects to the database typed in `edb`, edits
// the article file in a grid with a few edits above it, shows and loads the article's photo, opens the
// customers, suppliers and categories windows and the about box, and starts the till.

#include "ArticleFile.h"
#include "DatabaseOpener.h"
#include "data/DataGrid.h"
#include "data/FinderEdit.h"
#include "data/Navigator.h"

#include <QMainWindow>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace data {
class FieldLinks;
class PictureBox;
}

namespace basic {

class TessalyProgram;

class TFbuscar2 : public QMainWindow {
    Q_OBJECT
public:
    TFbuscar2(TessalyProgram& program, std::shared_ptr<settings::SettingsStore> store, QWidget* parent = nullptr);

    ArticleFile& articles() { return file_; }
    DatabaseOpener& opener() { return opener_; }

    // Algorithms of the window.
    void activate();          // each activation
    void connectDatabase();         // the connect button
    void sortBy(int item);  // CORDEN
    void launchTill();         // "&Facturar"
    void choosePhoto();       // "Fotos..."
    // The supplier and category lists of the lookups, once their windows exist.
    void linkLists(data::Dataset* proveedores, data::Dataset* rubros);

    // Menu.
    QAction* MClientes;
    QAction* MProveedores;
    QAction* MRubros;
    QAction* MSalir;
    QAction* MAcerca;

    // Top panel.
    QLineEdit* DBFinderCodigo;          // on CODFAB, on Enter
    data::FinderEdit* DBFinderDescripcion; // on ARTZIP, while typing
    QComboBox* CORDEN;
    QComboBox* ComboProveedor;
    QComboBox* ComboRubro;
    QLineEdit* EditArtzip;
    data::Navigator* Botones;           // "&Nuevo", "&Eliminar", "&Cancelar", "&Guardar", "&Refrescar"
    QPushButton* BFacturar;
    QPushButton* BFoto;
    QLabel* LabPrograma;
    QLabel* LabVersion;
    QLabel* LabUltimo;
    QLabel* LabUltimoNro;

    data::DataGrid* Grid;

    // Bottom panel.
    QLineEdit* edb;
    QPushButton* BConectar;
    QPushButton* BSalir;
    QLabel* Lruta; // hidden: the path opened

    // Photo panel.
    QFrame* PFOTO;
    QToolButton* BCerrarFoto;
    QPushButton* BOkFoto;
    data::PictureBox* Imagen;
    QPushButton* BFotos;

signals:
    void closed(); // the program ends with this window

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void connectControls();
    bool openConnection(DatabaseOpener::Result result);
    void abrirTablas();
    void showHighest();
    void fillList(QComboBox* combo, data::Dataset* list, const QString& field);
    void followList(QComboBox* combo, data::Dataset* list, const QString& listKey, const QString& articleField);

    TessalyProgram& program_;
    DatabaseOpener opener_;
    ArticleFile file_;
    data::DataSource* source_;
    data::FieldLinks* links_ = nullptr;
};

} // namespace basic
