#pragma once
// The order, filter kind and filter value that the price-list and catalogue windows share.

#include "ArticleListQuery.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;

namespace data {
class QueryDataset;
}

namespace backoffice {

class Tdm;

class ArticleListOptions : public QWidget {
    Q_OBJECT
public:
    explicit ArticleListOptions(QWidget* parent = nullptr);

    QComboBox* ORDEN = nullptr;
    QComboBox* fILTROS = nullptr;
    QLineEdit* VALOR = nullptr;

    ArticleListChoice choice() const;
    // The company row and the chosen articles, opened for a print.
    void openArticles(Tdm& dm, data::QueryDataset& articles) const;

    // "&Aceptar" (runs `accept` through the error handler) and "&Cancelar" under a window's controls.
    static void addButtons(QDialog& window, QPushButton*& ok, QPushButton*& cancel, std::function<void()> accept);
};

} // namespace backoffice
