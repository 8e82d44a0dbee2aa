#pragma once
// "Datos Iniciales": a three-page wizard on the company's data (EMPRESAS), the users of the system
// (CAJEROS, shared with the tills' login) and the database location (the connection dialog). Created
// at start-up and hidden between uses; its tables stay open.

#include <QHash>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace data {
class DataGrid;
class FieldLinks;
class Navigator;
}

namespace backoffice {

class Tdm;

class TFdi : public QWidget {
    Q_OBJECT
public:
    explicit TFdi(Tdm& dm, QWidget* parent = nullptr);

    QStackedWidget* Paginas = nullptr;
    QLabel* LabTitulo = nullptr;
    QLabel* LabSubtitulo = nullptr;
    QPushButton* BtnAtras = nullptr;
    QPushButton* BtnSiguiente = nullptr;
    QPushButton* BtnTerminar = nullptr;
    QPushButton* BtnCerrar = nullptr;
    // Page 1: one edit per company column, by column name.
    QHash<QString, QLineEdit*> EdEmpresa;
    data::Navigator* DatosEmpresa = nullptr; // "&Nueva", "&Borrar", "&Cancelar", "&Guardar", "&Refrescar"
    // Page 2.
    data::DataGrid* DBGrid1 = nullptr;
    data::Navigator* DatosUsuarios = nullptr; // "&Nuevo", ...
    // Page 3.
    QPushButton* BtnConexion = nullptr;

    void goToPage(int index);
    // The masked prompt for the current user's code; the row keeps only its protected form.
    void askCode();
    void showConnectionDialog(); // the connection dialog, modal

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* companyPage();
    QWidget* usersPage();
    QWidget* locationPage();
    void updatePage();

    Tdm& dm_;
    data::FieldLinks* companyLinks_ = nullptr;
    QStringList titles_;
    QStringList subtitles_;
};

} // namespace backoffice
