#pragma once
// A data-aware grid: chosen columns of a dataset with their captions, the grid's current row kept
// with the dataset's, edits in place through the dataset (pick lists as combos). A column may show
// its value through a function and refuse editing in place.

#include "data/Dataset.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <vector>

namespace backoffice {

struct ColumnaGrilla {
    QString campo;
    QString titulo;
    bool entero = false;                 // typed text read as a whole number
    QStringList lista;                   // pick list
    bool editable = true;
    std::function<QString(const QVariant&)> mostrar; // shown text in place of the value
};

class ModeloGrilla : public QAbstractTableModel {
    Q_OBJECT
public:
    ModeloGrilla(data::Dataset* dataset, std::vector<ColumnaGrilla> columnas, QWidget* ventana, QObject* parent = nullptr);

    const ColumnaGrilla& columna(int c) const { return columnas_.at(size_t(c)); }
    int columna(const QString& campo) const;
    data::Dataset* dataset() const { return dataset_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QPointer<data::Dataset> dataset_;
    std::vector<ColumnaGrilla> columnas_;
    QWidget* ventana_;
};

class GrillaDatos : public QTableView {
    Q_OBJECT
public:
    GrillaDatos(data::Dataset* dataset, std::vector<ColumnaGrilla> columnas, QWidget* parent = nullptr);
    ModeloGrilla* modelo() const { return modelo_; }
    // The text the grid shows in a cell.
    QString texto(int row, const QString& campo) const;

private:
    void seguirDataset(int row);
    void filaElegida(const QModelIndex& current);

    ModeloGrilla* modelo_;
    bool siguiendo_ = false;
};

} // namespace backoffice
