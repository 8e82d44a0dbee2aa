#pragma once
// A dataset: rows read by one SELECT, a current row, browse/edit/insert states, and writes back to one
// table through statements with parameters. Client-side filters, master-detail links, computed fields
// and row events work as the programs' table and query components did.

#include "data/TableMeta.h"

#include <QHash>
#include <QObject>
#include <QVariant>
#include <QVector>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace data {

class Session;

enum class DatasetState { Inactive, Browse, Edit, Insert };

enum class DatasetEvent {
    AfterOpen, AfterClose, BeforeInsert, NewRecord, BeforeEdit, BeforePost, AfterPost,
    BeforeDelete, AfterDelete, AfterCancel, AfterScroll
};

enum class LocateOption { None = 0, CaseInsensitive = 1, PartialKey = 2 };
inline int operator|(LocateOption a, LocateOption b) { return int(a) | int(b); }

// How an edited or deleted row is found again in its table. ByDbKey is for tables without a key whose
// rows may be twins: the SELECT reads "RDB$DB_KEY as DB_KEY" and a row is matched by it together with
// its old values, so exactly the row read is changed, and only while no one else changed it.
enum class WriteMatch { ByKey, ByAllColumns, ByDbKey };

class Dataset;

// Read access to one row, for filters and computed fields.
class RowRef {
public:
    RowRef(const Dataset& dataset, const QVector<QVariant>& values) : dataset_(dataset), values_(values) {}
    QVariant value(const QString& field) const;
    double asDouble(const QString& field) const { return value(field).toDouble(); }
    qint64 asInt(const QString& field) const { return value(field).toLongLong(); }
    QString asString(const QString& field) const { return value(field).toString(); }

private:
    const Dataset& dataset_;
    const QVector<QVariant>& values_;
};

class Dataset : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(Dataset&)>;
    using Predicate = std::function<bool(const RowRef&)>;
    using Compute = std::function<QVariant(const RowRef&)>;

    Dataset(Session& session, QString name, QObject* parent = nullptr);
    ~Dataset() override;

    const QString& name() const { return name_; }
    Session& session() const { return session_; }

    // Opening and closing. Errors are db::DbError; a failed open leaves the dataset closed.
    void open();
    void close();
    void refresh(); // re-reads, staying on the same row when it is still there
    bool active() const { return state_ != DatasetState::Inactive; }
    DatasetState state() const { return state_; }

    // Navigation over the visible rows (after filter and master link). Leaving an edited row posts it.
    int recordCount() const { return int(view_.size()); }
    int recNo() const { return cur_; } // 0-based, -1 when empty
    bool isEmpty() const { return view_.isEmpty(); }
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);
    bool locate(const QString& field, const QVariant& value, int options = 0);

    // Fields: the SELECT's columns, then the computed fields.
    QStringList fieldNames() const;
    int fieldIndex(const QString& field) const; // -1 when unknown
    int columnCount() const { return int(columns_.size()); } // fields read from the database
    bool hasField(const QString& field) const { return fieldIndex(field) >= 0; }
    QVariant value(const QString& field) const; // current row (the edit buffer while editing)
    double asDouble(const QString& field) const { return value(field).toDouble(); }
    qint64 asInt(const QString& field) const { return value(field).toLongLong(); }
    QString asString(const QString& field) const { return value(field).toString(); }
    QVariant valueAt(int row, const QString& field) const;
    QVariant valueAt(int row, int field) const; // by fieldIndex(), for walks over every row
    void setValue(const QString& field, const QVariant& value); // needs Edit or Insert
    bool isModified() const { return modified_; }

    // Editing.
    void edit();
    void insert(); // before the current row
    void append(); // at the end
    void post();
    void cancel();
    void remove();
    void checkBrowseMode(); // posts a pending edit or insert
    bool canModify() const { return !writeTable_.isEmpty() && !readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // Client-side filter; applied at once when the dataset is open.
    void setFilter(Predicate predicate);
    void clearFilter() { setFilter({}); }
    bool filtered() const { return bool(filter_); }

    // A field computed whenever a row is read, never stored.
    void addComputedField(const QString& field, Compute compute);

    // Master-detail: only the rows whose detailField equals the master's current masterField; new rows
    // take the master's value. Follows the master's scrolls and opens.
    void setMasterLink(Dataset* master, const QString& masterField, const QString& detailField);

    void on(DatasetEvent event, Handler handler);

    // Writes go to this table; ByKey uses its key (falling back to all columns when it has none).
    void setWriteTable(const QString& table, WriteMatch match = WriteMatch::ByKey);
    const QString& writeTable() const { return writeTable_; }

    // Runs perRow on every visible row from the first to the last. Each row's post updates that row
    // in place (no re-filtering, no view reset), the statements are prepared once for the walk, and
    // the views get one reset at the end. A throw stops the walk; that row stays as perRow left it.
    void walk(const std::function<void(Dataset&)>& perRow);
    bool walking() const { return walking_; }

    // Drops any edit and re-reads the rows, staying on the same row (after a rollback).
    void reread();

signals:
    void reset();           // rows re-read, filtered or closed
    void rowChanged(int row);                 // the whole row (cancel, post)
    void valueChanged(int row, int field);    // one field set in the edit buffer
    void currentChanged(int row);
    void stateChanged(data::DatasetState state);

protected:
    // The SELECT and its parameters; a master link adds its own condition through masterCondition().
    virtual QString selectSql() const = 0;
    virtual void bindParams(db::Query& query) const;
    // For subclasses that compose SQL: the detail condition ("FIELD = :MASTER_LINK_VALUE") or empty.
    QString masterCondition() const;
    bool hasMasterLink() const { return master_ != nullptr; }
    // Columns the SELECT reads as a placeholder and the dataset reads for one row when its value is
    // asked for (pictures of a big table). They need the write table's key.
    virtual QStringList deferredColumns() const { return {}; }
    static QString deferredPlaceholder(const QString& column);
    const TableMeta& tableMeta() const; // of the write table; throws db::DbError

private:
    friend class RowRef;
    void fire(DatasetEvent event);
    void fetch();
    void rebuildView(int keepRaw);
    void setCurrent(int row, bool scrolled);
    void setState(DatasetState state);
    const TableMeta& meta() const { return tableMeta(); }
    const QVector<QVariant>& currentValues() const;
    QVariant rowValue(const QVector<QVariant>& values, int field) const;
    void writeInsert();
    QStringList writeUpdate(); // the columns written
    const QVector<int>& writableColumns();
    void writeDelete(const QVector<QVariant>& values);
    void runMatched(const QString& sql, const QVector<QVariant>& old, const std::function<void(db::Query&)>& bind);
    QString matchCondition(const QVector<QVariant>& values, db::Query* bind, const QString& prefix) const;
    QString matchSql(const QVector<QVariant>& values) const;
    void bindMatch(db::Query& q, const QVector<QVariant>& values) const;
    QStringList matchColumns() const;
    QStringList keepColumns() const; // what tells a row again after a re-read; empty: nothing
    std::optional<QVector<QVariant>> refetch(const QVector<QVariant>& values);
    void rereadComputed(QVector<QVariant>& values, const QStringList& written);
    void loadDeferred(QVector<QVariant>& values);
    void markDeferred(QVector<QVariant>& row) const;
    QString selectList() const;
    // The walk's statement for this text, prepared once; outside a walk a new one in `local`.
    db::Query& statement(const QString& sql, std::unique_ptr<db::Query>& local);
    void endWalk();
    void requireActive() const;
    void startInsert(int at);
    int columnIndex(const QString& column) const;
    void masterMoved();

    Session& session_;
    QString name_;
    DatasetState state_ = DatasetState::Inactive;
    QStringList columns_;
    QHash<QString, int> index_; // upper-case name -> field index (computed fields after the columns)
    QHash<QString, int> colIndex_; // the SELECT's own columns only: what is read and written
    QStringList computedNames_;
    QVector<Compute> computed_;
    QVector<QVector<QVariant>> rows_;
    QVector<int> view_;
    int cur_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    QVector<QVariant> buffer_;
    bool modified_ = false;
    int insertedRaw_ = -1;
    Predicate filter_;
    std::map<DatasetEvent, QVector<Handler>> handlers_;
    QString writeTable_;
    WriteMatch match_ = WriteMatch::ByKey;
    mutable std::optional<TableMeta> meta_;
    QVector<int> deferred_;
    QVector<int> writable_; // fields written back, by index
    bool walking_ = false;
    QHash<QString, std::shared_ptr<db::Query>> statements_;
    bool readOnly_ = false;
    Dataset* master_ = nullptr;
    QString masterField_;
    QString detailField_;
};

} // namespace data
