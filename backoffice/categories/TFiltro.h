#pragma once
// "Filtros": narrows the article card's table to one category, supplier, code, sub-category, brand or
// group; each OK replaces the filter before it. Activating the window opens its lists and the card's
// table and removes the filter.

#include "ArticleFilter.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace data {
class Dataset;
class TableDataset;
}

namespace backoffice {

class Tdm;

class TFiltro : public QWidget {
    Q_OBJECT
public:
    // `articles` is the card's table, `card` the window it is centred on; `categories` and `brands`
    // are the tables of the categories and brands windows.
    TFiltro(Tdm& dm, data::Dataset& articles, QWidget* card, data::Dataset& categories, data::Dataset& brands,
            QWidget* parent = nullptr);
    ~TFiltro() override;

    data::TableDataset* Tgrupos = nullptr; // the window's own groups, read-only
    QComboBox* CbRubro = nullptr;
    QComboBox* CbProveedor = nullptr;
    QLineEdit* EdCodigo = nullptr;
    QComboBox* CbSubrubro = nullptr;
    QComboBox* CbMarca = nullptr;
    QComboBox* CbGrupo = nullptr;
    QPushButton* OkRubro = nullptr;
    QPushButton* OkProveedor = nullptr;
    QPushButton* OkCodigo = nullptr;
    QPushButton* OkSubrubro = nullptr;
    QPushButton* OkMarca = nullptr;
    QPushButton* OkGrupo = nullptr;
    QPushButton* BtnCancelarFiltros = nullptr; // "Cancelar &Filtros"
    QPushButton* BtnTerminar = nullptr;        // "&Terminar"

    // The text a panel filters by: a drop-down's item that matches what was typed without regard to
    // case, else the typed text.
    QString chosen(FilterPanel panel) const;
    void apply(FilterPanel panel);
    void cancelFilters();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QComboBox* addPanel(FilterPanel panel, const QString& title, data::Dataset* list, const QString& listField,
                        bool editable, QPushButton*& ok);
    QComboBox* combo(FilterPanel panel) const;

    Tdm& dm_;
    data::Dataset& articles_;
    QWidget* card_;
    data::Dataset& categories_;
    data::Dataset& brands_;
};

} // namespace backoffice
