#pragma once
// "Mantenimiento de Artículos": the article file ARTICULOS on a card page (every editable column and
// the price calculation) and a list page (the grid, its navigator, the bulk-price panel). Created
// once at start-up and hidden between uses; its table IBArticulos is the one other windows work on
// (the current article, the filter). What it computes lives in ArticleCard and the price model.

#include "ArticleCard.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLCDNumber;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolBar;

namespace data {
class DataGrid;
class DataSource;
class FieldLinks;
class FinderEdit;
class Navigator;
class PictureBox;
class TableDataset;
}

namespace settings {
class PropsSaver;
}

namespace backoffice {

class BulkPricePanel;
class Tdm;

class TWArticulos : public QWidget {
    Q_OBJECT
    // The cover over the quantities, kept as "VerCantidades" (shown = quantities hidden).
    Q_PROPERTY(bool coverShown READ coverShown WRITE setCoverShown)
public:
    explicit TWArticulos(Tdm& dm, QWidget* parent = nullptr);
    ~TWArticulos() override;

    data::TableDataset* IBArticulos = nullptr;
    data::DataSource* DSArticulos = nullptr;
    ArticleCard& card() { return *card_; }

    // Pages and the list.
    QTabWidget* Paginas = nullptr;
    data::DataGrid* DBGrid1 = nullptr;
    data::Navigator* Navegador = nullptr;
    QPushButton* BtnGuardarLista = nullptr;  // "GUARDAR"
    QPushButton* BtnDeshacer = nullptr;      // "DESHACER"
    BulkPricePanel* PanelPrecios = nullptr;

    // Search bars.
    QLineEdit* EdCodFab = nullptr;           // "Cod. FAB:"
    data::FinderEdit* EdCodExtra = nullptr;  // "Cod. Extra:"
    data::FinderEdit* EdDescripcion = nullptr; // "Descrip. Artículo:"
    QComboBox* Ordenar = nullptr;            // "ORDENAR:"

    // The card: one box per column and its caption, by column name.
    QHash<QString, QWidget*> Cajas;
    QHash<QString, QLabel*> Rotulos;
    QComboBox* CbRubro = nullptr;
    QComboBox* CbSubrubro = nullptr;
    QComboBox* CbMarca = nullptr;
    QComboBox* CbGrupo = nullptr;
    QComboBox* CbProveedor = nullptr;
    QList<QLabel*> LabPorcentajes; // the three "%" beside the margins
    QLabel* LabStkMinimo = nullptr;
    data::PictureBox* DBImage1 = nullptr;
    QWidget* PanelFoto = nullptr;  // "BUSCAR IMAGEN"
    QWidget* PanelCantidades = nullptr; // covers the quantities
    QLCDNumber* Led = nullptr;     // "ULTIMA FICHA INGRESADA"
    QCheckBox* vistaCHK = nullptr;
    QCheckBox* COSTOIVA = nullptr; // "Los costos incluyen IVA"
    QSpinBox* Decimales = nullptr; // "Cantidad de digitos decimales"
    QPushButton* BtnGuardar = nullptr; // "&Guardar"

    // A command by its caption (toolbar, menu and key share it).
    QAction* command(const QString& caption) const { return commands_.value(caption); }
    // The commands that open other windows stay disabled until those windows give their action.
    void setCommandAction(const QString& caption, std::function<void()> action);

    // "&Artículos": the window in front on its card, the focus in "Cod. FAB:".
    void showCard();

    // The behaviours, as the commands run them.
    void calculatePrice();
    void recalculateCosts();
    void save();
    void duplicate();
    void newArticle();
    void refreshAll();   // "&Actualizar "
    void undo();         // "DESHACER"
    void copyDescription();
    void showLastCode();
    void showLedArticle();
    void loadPicture();
    void setOrder(int index);
    void applyDecimals();
    void applySummaryView(bool full);
    void updateLed(bool inserting = false);

    bool coverShown() const;
    void setCoverShown(bool shown);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QWidget* buildCard();
    QWidget* buildList();
    QWidget* buildSearchBar();
    void buildCommands(QToolBar* toolbar);
    QAction* addCommand(const QString& caption, std::function<void()> run, const QKeySequence& keys = {});
    QComboBox* addPicker(const QString& field, data::Dataset* list, const QString& listField);
    void pickerChosen(QComboBox* picker, const QString& field);
    void locateCode();
    void focusFinder();
    void checkCode();
    void rewriteMargin(QLineEdit* box);
    void openLists();
    void run(const std::function<void()>& action);

    Tdm& dm_;
    std::unique_ptr<ArticleCard> card_;
    data::FieldLinks* links_ = nullptr;
    data::TableDataset* grupos_ = nullptr; // the groups the picker offers
    int amountDecimals_ = 4;
    settings::PropsSaver* saver_ = nullptr;
    QHash<QString, QAction*> commands_;
    QList<QToolBar*> toolbars_;
    std::vector<std::pair<QComboBox*, QString>> pickers_;
};

} // namespace backoffice
