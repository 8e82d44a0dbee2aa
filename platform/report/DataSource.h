#pragma once
// Rows a report runs over: a database query or rows kept in memory.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <vector>

namespace report {

class DataSource {
public:
    virtual ~DataSource() = default;
    // Goes back to before the first row (a query is executed again).
    virtual void restart() = 0;
    // Moves to the next row; false past the last one.
    virtual bool next() = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int index) const = 0;
    virtual QVariant value(int index) const = 0;
};

// One row copied out of a source, looked up by column name without regard to case.
class Row {
public:
    Row() = default;
    static Row capture(const DataSource& source);
    void set(const QString& column, const QVariant& value) { values_.insert(column.toUpper(), value); }
    QVariant value(const QString& column) const { return values_.value(column.toUpper()); }
    bool contains(const QString& column) const { return values_.contains(column.toUpper()); }
    bool isEmpty() const { return values_.isEmpty(); }

private:
    QHash<QString, QVariant> values_;
};

class MemoryDataSource : public DataSource {
public:
    explicit MemoryDataSource(QStringList columns = {});
    void setColumns(QStringList columns) { columns_ = std::move(columns); }
    // Missing trailing values read as null.
    void addRow(QVariantList values);
    void clear();
    int rowCount() const { return int(rows_.size()); }

    void restart() override { current_ = -1; }
    bool next() override;
    int columnCount() const override { return int(columns_.size()); }
    QString columnName(int index) const override { return columns_.value(index); }
    QVariant value(int index) const override;

private:
    QStringList columns_;
    std::vector<QVariantList> rows_;
    int current_ = -1;
};

} // namespace report
