/*
 * Keeps the result of one SELECT in memory and lets callers browse, filter, edit and write it back
 * to a single table. Rows live in rows_, while view_ lists the indexes of those that pass the
 * filter and cur_ is a position in view_, so a "raw" index and a visible row number are different
 * things. An edit or insert works on buffer_, and post() turns it into SQL and stores the result
 * in rows_. Moving the cursor first posts whatever is pending, then signals the views and fires
 * AfterScroll, which is what makes detail datasets re-read. During walk() signals are held back
 * and statements are reused.
 */
#include "data/Dataset.h"

#include "data/Session.h"

#include <QPointer>

#include <algorithm>

namespace data {

namespace {

const QString kMasterParam = QStringLiteral("MASTER_LINK_VALUE");
constexpr const char* kDbKey = "DB_KEY"; // the column a ByDbKey SELECT reads RDB$DB_KEY as

// A value not read yet: the row's deferred columns hold it until one of them is asked for.
struct DeferredValue {
    bool operator==(const DeferredValue&) const { return true; }
};

QVariant deferredValue() { return QVariant::fromValue(DeferredValue{}); }
bool isDeferred(const QVariant& v) { return v.metaType() == QMetaType::fromType<DeferredValue>(); }

bool isNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Equality as the write and search code needs it: null equals only null, and numbers compare by
// value whatever their type, so an Int 5 equals a Double 5.0. An unread marker equals only another
// marker, so a deferred column that nobody read or set during an edit is left out of the UPDATE.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (isDeferred(a) || isDeferred(b))
        return isDeferred(a) && isDeferred(b);
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (isNumeric(a) && isNumeric(b))
        return a.toDouble() == b.toDouble();
    return a == b;
}

db::DbError datasetError(const QString& text)
{
    return db::DbError(text);
}

} // namespace

// An unknown field gives a null value here, whereas Dataset::value() throws for one while the
// dataset is open.
QVariant RowRef::value(const QString& field) const
{
    const int i = dataset_.fieldIndex(field);
    return i < 0 ? QVariant() : dataset_.rowValue(values_, i);
}

Dataset::Dataset(Session& session, QString name, QObject* parent)
    : QObject(parent)
    , session_(session)
    , name_(std::move(name))
{
    setObjectName(name_);
    session_.attach(this);
}

Dataset::~Dataset()
{
    session_.detach(this);
}

void Dataset::on(DatasetEvent event, Handler handler)
{
    handlers_[event].append(std::move(handler));
}

// Handlers run in the order they were added. One added while the event is being fired first runs
// at the next firing.
void Dataset::fire(DatasetEvent event)
{
    auto it = handlers_.find(event);
    if (it == handlers_.end())
        return;
    const QVector<Handler> list = it->second; // a handler may add handlers
    for (const Handler& h : list)
        h(*this);
}

void Dataset::setWriteTable(const QString& table, WriteMatch match)
{
    writeTable_ = table.toUpper();
    match_ = match;
    // Both caches describe the previous table, so they are dropped and filled again on first use.
    meta_.reset();
    writable_.clear();
}

// Reads the metadata on first use and keeps it until setWriteTable(). If the read throws, nothing
// is cached and the next call tries again. matchColumns() and refetch() use meta_ directly, so
// this must have run before them.
const TableMeta& Dataset::tableMeta() const
{
    if (!meta_)
        meta_ = TableMeta::read(session_.transaction(), writeTable_);
    return *meta_;
}

void Dataset::bindParams(db::Query&) const {}

// For a column FOTO this gives "cast(null as blob sub_type 0) as FOTO": the column keeps its name
// and place in the result, but no content is fetched.
QString Dataset::deferredPlaceholder(const QString& column)
{
    return QStringLiteral("cast(null as blob sub_type 0) as %1").arg(column);
}

// Replaces the placeholder's null with the marker, so that a value not read yet can be told from a
// real NULL.
void Dataset::markDeferred(QVector<QVariant>& row) const
{
    for (int i : deferred_)
        if (i < row.size())
            row[i] = deferredValue();
}

// Reads the row's deferred columns by its key and keeps them in the row.
void Dataset::loadDeferred(QVector<QVariant>& values)
{
    // One query reads all the deferred columns, so asking for one of them fills in the others too.
    QStringList cols;
    for (int i : deferred_)
        cols << columns_[i];
    // Loads the metadata that matchSql() and bindMatch() rely on.
    meta();
    db::Query q(session_.transaction(), QStringLiteral("select %1 from %2 where %3")
                                          .arg(cols.join(QStringLiteral(", ")), writeTable_, matchSql(values)));
    bindMatch(q, values);
    q.exec();
    const bool found = q.next();
    // When the row is no longer found the columns become null. The marker goes away either way, so
    // the query is not repeated for this row.
    for (int k = 0; k < deferred_.size(); ++k)
        values[deferred_[k]] = found ? q.value(k) : QVariant();
}

QString Dataset::masterCondition() const
{
    return master_ ? QStringLiteral("%1 = :%2").arg(detailField_, kMasterParam) : QString();
}

void Dataset::setMasterLink(Dataset* master, const QString& masterField, const QString& detailField)
{
    master_ = master;
    masterField_ = masterField;
    detailField_ = detailField;
    if (!master)
        return;
    // The handler is stored in the master and may be called after this dataset has been destroyed;
    // the guarded pointer turns such a call into nothing.
    QPointer<Dataset> self(this);
    auto follow = [self](Dataset&) {
        if (self)
            self->masterMoved();
    };
    // Opening the master also ends in AfterScroll, so this one event covers both opening and
    // moving.
    master->on(DatasetEvent::AfterScroll, follow);
    master->on(DatasetEvent::AfterClose, follow);
}

// Reads the detail rows again for the master's new position. A pending detail edit is posted
// first, because fetch() replaces the rows it belongs to.
void Dataset::masterMoved()
{
    if (!active())
        return;
    checkBrowseMode();
    fetch();
    rebuildView(-1);
    emit reset();
    setCurrent(view_.isEmpty() ? -1 : 0, true);
}

void Dataset::requireActive() const
{
    if (!active())
        throw datasetError(QStringLiteral("El conjunto de datos %1 está cerrado.").arg(name_));
}

void Dataset::fetch()
{
    db::Query q(session_.transaction(), selectSql());
    bindParams(q);
    if (master_) {
        const bool has = master_->active() && !master_->isEmpty();
        // With the master closed or empty the parameter is null, and an SQL "=" against null
        // matches no row, so the detail comes out empty.
        q.setParam(kMasterParam, has ? master_->value(masterField_) : QVariant());
    }
    // The old rows and columns are still untouched here, so a SELECT that fails to run leaves them
    // as they were.
    q.exec();
    columns_.clear();
    for (int i = 0; i < q.columnCount(); ++i)
        columns_ << q.columnName(i).toUpper();
    index_.clear();
    colIndex_.clear();
    for (int i = 0; i < columns_.size(); ++i) {
        index_.insert(columns_[i], i);
        colIndex_.insert(columns_[i], i);
    }
    // Computed fields are numbered after the columns: with 5 columns the second one gets index 6.
    // If its name equals a column's, it replaces that column in index_, while colIndex_ still
    // leads to the column for writing.
    for (int i = 0; i < computedNames_.size(); ++i)
        index_.insert(computedNames_[i].toUpper(), int(columns_.size()) + i);
    // Both lists hold column positions, which are only valid for the SELECT just run.
    writable_.clear();
    deferred_.clear();
    for (const QString& c : deferredColumns()) {
        const int i = columnIndex(c);
        // A deferred column that the SELECT does not return is ignored.
        if (i >= 0)
            deferred_ << i;
    }
    rows_.clear();
    while (q.next()) {
        QVector<QVariant> row(columns_.size());
        for (int i = 0; i < columns_.size(); ++i)
            row[i] = q.value(i);
        markDeferred(row);
        rows_.append(std::move(row));
    }
}

// Runs the filter over all rows and places the cursor. If rows 1, 3 and 4 pass, view_ is [1, 3, 4]
// and a keepRaw of 3 sets cur_ to 1. If keepRaw is -1 or was filtered out, cur_ keeps its
// position, limited to the new size: 2 becomes 1 when two rows remain, and -1 when none do.
void Dataset::rebuildView(int keepRaw)
{
    view_.clear();
    int keep = -1;
    for (int r = 0; r < rows_.size(); ++r) {
        // A filter that reads a deferred column causes a query for each row where it is still
        // unread.
        if (filter_ && !filter_(RowRef(*this, rows_[r])))
            continue;
        if (r == keepRaw)
            keep = int(view_.size());
        view_.append(r);
    }
    if (keep >= 0)
        cur_ = keep;
    else
        cur_ = view_.isEmpty() ? -1 : std::clamp(cur_, 0, int(view_.size()) - 1);
}

void Dataset::open()
{
    if (active())
        return;
    fetch(); // throws before anything changes
    // rebuildView(-1) keeps the position it finds, so starting from 0 puts the cursor on the first
    // visible row.
    cur_ = 0;
    rebuildView(-1);
    bof_ = true;
    eof_ = view_.isEmpty();
    // The state changes before the signal and the events, so listeners already find the dataset
    // active. The final setCurrent() fires AfterScroll, which loads linked details.
    setState(DatasetState::Browse);
    emit reset();
    fire(DatasetEvent::AfterOpen);
    setCurrent(cur_, true);
}

// The rows go but columns_ and the name indexes stay, so fieldIndex() still answers on a closed
// dataset. The state is already Inactive when AfterClose fires, which is how details see that
// their master has no row.
void Dataset::close()
{
    if (!active())
        return;
    // An edit still pending is dropped, as closing a table did.
    buffer_.clear();
    modified_ = false;
    insertedRaw_ = -1;
    rows_.clear();
    view_.clear();
    statements_.clear();
    cur_ = -1;
    bof_ = eof_ = true;
    setState(DatasetState::Inactive);
    emit reset();
    fire(DatasetEvent::AfterClose);
}

void Dataset::refresh()
{
    requireActive();
    checkBrowseMode();
    // A copy, because fetch() clears rows_. It is taken after the pending edit was posted, so it
    // holds the stored values.
    const QVector<QVariant> here = cur_ >= 0 ? rows_[view_[cur_]] : QVector<QVariant>();
    // With no identifying columns, as with ByAllColumns, the cursor stays at the same position
    // rather than on the same row.
    const QStringList keyCols = keepColumns();
    fetch();
    int keepRaw = -1;
    if (!here.isEmpty() && !keyCols.isEmpty()) {
        for (int r = 0; r < rows_.size() && keepRaw < 0; ++r) {
            bool same = true;
            for (const QString& k : keyCols) {
                const int i = columnIndex(k);
                // The index checks come before the comparison, so a key column missing from the
                // SELECT means no match instead of an access out of range.
                same = same && i >= 0 && i < here.size() && sameValue(rows_[r][i], here[i]);
            }
            if (same)
                keepRaw = r;
        }
    }
    rebuildView(keepRaw);
    bof_ = eof_ = view_.isEmpty();
    emit reset();
    setCurrent(cur_, true);
}

void Dataset::reread()
{
    requireActive();
    // Must come before refresh(), which would otherwise post the pending edit.
    cancel();
    refresh();
}

// The signal is held back during a walk, and endWalk() sends it once for the whole run.
void Dataset::setState(DatasetState state)
{
    if (state_ == state)
        return;
    state_ = state;
    if (!walking_)
        emit stateChanged(state);
}

// Pass scrolled as false when the cursor lands on a row being inserted or just posted, so that
// details are not read again. AfterScroll also fires during a walk; only the signal is suppressed
// then.
void Dataset::setCurrent(int row, bool scrolled)
{
    cur_ = row;
    if (!walking_)
        emit currentChanged(row);
    if (scrolled)
        fire(DatasetEvent::AfterScroll);
}

void Dataset::first()
{
    requireActive();
    checkBrowseMode();
    // The flags are set before setCurrent() so that AfterScroll handlers see them. On an empty
    // view both become true.
    bof_ = true;
    eof_ = view_.isEmpty();
    if (!view_.isEmpty())
        setCurrent(0, true);
}

void Dataset::last()
{
    requireActive();
    checkBrowseMode();
    eof_ = true;
    bof_ = view_.isEmpty();
    if (!view_.isEmpty())
        setCurrent(int(view_.size()) - 1, true);
}

// Reaching the last row does not set eof_; only a further call does. With two rows, the first call
// moves from 0 to 1 and the second stays on 1 and sets eof_, so a "while not eof" loop also
// handles the last row.
void Dataset::next()
{
    requireActive();
    checkBrowseMode();
    // cur_ and the view's size are read after the post above, since posting can filter the row out
    // and change both.
    if (cur_ + 1 < view_.size()) {
        bof_ = false;
        eof_ = false;
        setCurrent(cur_ + 1, true);
    } else {
        eof_ = true;
    }
}

void Dataset::prior()
{
    requireActive();
    checkBrowseMode();
    if (cur_ > 0) {
        bof_ = false;
        eof_ = false;
        setCurrent(cur_ - 1, true);
    } else {
        bof_ = true;
    }
}

void Dataset::moveTo(int row)
{
    requireActive();
    // The current row or one out of range is ignored before anything is posted, so such a call
    // leaves a pending edit open.
    if (row == cur_ || row < 0 || row >= view_.size())
        return;
    checkBrowseMode();
    bof_ = eof_ = false;
    setCurrent(std::clamp(row, 0, int(view_.size()) - 1), true);
}

// Searches the visible rows from the first one, wherever the cursor is, and does not move the
// cursor when nothing matches.
bool Dataset::locate(const QString& field, const QVariant& value, int options)
{
    requireActive();
    const int f = fieldIndex(field);
    if (f < 0)
        throw datasetError(QStringLiteral("El campo %1 no existe en %2.").arg(field, name_));
    checkBrowseMode();
    const bool partial = options & int(LocateOption::PartialKey);
    const Qt::CaseSensitivity cs = (options & int(LocateOption::CaseInsensitive)) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int i = 0; i < view_.size(); ++i) {
        const QVariant v = rowValue(rows_[view_[i]], f);
        bool hit;
        // Either option switches to comparing text: "ab" with both finds "ABC". A null field never
        // matches here, although every text starts with an empty one. Without options the typed
        // comparison is used, and a null value does find a null field.
        if (partial || cs == Qt::CaseInsensitive) {
            const QString have = v.toString();
            const QString want = value.toString();
            hit = !v.isNull() && (partial ? have.startsWith(want, cs) : have.compare(want, cs) == 0);
        } else {
            hit = sameValue(v, value);
        }
        if (hit) {
            bof_ = eof_ = false;
            setCurrent(i, true);
            return true;
        }
    }
    return false;
}

QStringList Dataset::fieldNames() const
{
    return columns_ + computedNames_;
}

int Dataset::fieldIndex(const QString& field) const
{
    return index_.value(field.toUpper(), -1);
}

int Dataset::columnIndex(const QString& column) const
{
    return colIndex_.value(column.toUpper(), -1);
}

// The common path for reading a field of any row. A row shorter than the column list, such as the
// empty one that stands for "no row", gives null.
QVariant Dataset::rowValue(const QVector<QVariant>& values, int field) const
{
    if (field < 0)
        return {};
    if (field < columns_.size()) {
        if (field >= values.size())
            return {};
        // The rows and the edit buffer are this dataset's own: what is read now is kept there.
        if (isDeferred(values[field]))
            const_cast<Dataset*>(this)->loadDeferred(const_cast<QVector<QVariant>&>(values));
        return values[field];
    }
    // With 5 columns, field 6 is computed_[1]. The function runs at every read and may read other
    // computed fields through RowRef, but one that reads itself would recurse without end.
    const int c = field - int(columns_.size());
    return c < computed_.size() ? computed_[c](RowRef(*this, values)) : QVariant();
}

// The result is a reference into the buffer or rows_, so it is valid only until either changes. An
// empty vector means there is no current row.
const QVector<QVariant>& Dataset::currentValues() const
{
    static const QVector<QVariant> none;
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert)
        return buffer_;
    if (cur_ < 0 || cur_ >= view_.size())
        return none;
    return rows_[view_[cur_]];
}

// A closed dataset gives null for any name. An open one throws for an unknown name, even when it
// has no rows.
QVariant Dataset::value(const QString& field) const
{
    if (!active())
        return {};
    const int f = fieldIndex(field);
    if (f < 0)
        throw datasetError(QStringLiteral("El campo %1 no existe en %2.").arg(field, name_));
    const QVector<QVariant>& values = currentValues();
    return values.isEmpty() ? QVariant() : rowValue(values, f);
}

QVariant Dataset::valueAt(int row, const QString& field) const
{
    // The current row goes through value(), so it shows the edit buffer and throws for an unknown
    // field; for other rows an unknown field is null.
    if (row == cur_)
        return value(field);
    if (row < 0 || row >= view_.size())
        return {};
    return rowValue(rows_[view_[row]], fieldIndex(field));
}

QVariant Dataset::valueAt(int row, int field) const
{
    if (row == cur_)
        return rowValue(currentValues(), field);
    if (row < 0 || row >= view_.size())
        return {};
    return rowValue(rows_[view_[row]], field);
}

void Dataset::setValue(const QString& field, const QVariant& value)
{
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        throw datasetError(QStringLiteral("%1 no está en edición.").arg(name_));
    // Looks only among the SELECT's own columns, so computed fields are refused.
    const int f = columnIndex(field);
    if (f < 0)
        throw datasetError(QStringLiteral("El campo %1 de %2 no se puede modificar.").arg(field, name_));
    buffer_[f] = value;
    // Records that a value was set, not that it differs. Setting 5 over 5 marks the row as
    // modified, yet writeUpdate() finds no difference and sends nothing.
    modified_ = true;
    if (!walking_)
        emit valueChanged(cur_, f);
}

void Dataset::addComputedField(const QString& field, Compute compute)
{
    computedNames_ << field.toUpper();
    computed_.append(std::move(compute));
    // Before the first fetch there are no columns to count from, and fetch() will index the field.
    // Afterwards, with 5 columns and this as the second computed field, its index is 5 + 2 - 1 =
    // 6.
    if (!columns_.isEmpty())
        index_.insert(field.toUpper(), int(columns_.size() + computedNames_.size()) - 1);
}

void Dataset::setFilter(Predicate predicate)
{
    // A pending edit is posted while the old filter still applies, so the cursor is settled before
    // its raw row is noted below.
    if (active())
        checkBrowseMode();
    filter_ = std::move(predicate);
    if (!active())
        return;
    const int raw = cur_ >= 0 ? view_[cur_] : -1;
    rebuildView(raw);
    bof_ = eof_ = view_.isEmpty();
    emit reset();
    setCurrent(cur_, true);
}

void Dataset::edit()
{
    requireActive();
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert)
        return;
    if (!canModify())
        throw datasetError(QStringLiteral("%1 no se puede modificar.").arg(name_));
    // With no row to edit, a new one is started instead.
    if (view_.isEmpty()) {
        append();
        return;
    }
    fire(DatasetEvent::BeforeEdit);
    // A copy: rows_ keeps the values as read, which writeUpdate() compares with and matches on,
    // and cancel() only has to drop the buffer.
    buffer_ = rows_[view_[cur_]];
    modified_ = false;
    setState(DatasetState::Edit);
}

void Dataset::insert()
{
    requireActive();
    checkBrowseMode();
    startInsert(cur_ < 0 ? 0 : cur_);
}

void Dataset::append()
{
    requireActive();
    checkBrowseMode();
    startInsert(int(view_.size()));
}

// A placeholder row at visible position `at` holds the new row until it is posted or cancelled.
void Dataset::startInsert(int at)
{
    if (!canModify())
        throw datasetError(QStringLiteral("%1 no se puede modificar.").arg(name_));
    fire(DatasetEvent::BeforeInsert);
    // Turns the visible position into a raw index. With view_ [1, 3, 4] and at = 1 the new row
    // becomes raw 3; the later entries shift to give [1, 4, 5], and inserting 3 gives [1, 3, 4,
    // 5]. Shifting has to come first, or the new entry would be moved as well.
    const int raw = at < view_.size() ? view_[at] : int(rows_.size());
    rows_.insert(raw, QVector<QVariant>(columns_.size()));
    for (int& r : view_)
        if (r >= raw)
            ++r;
    view_.insert(at, raw);
    insertedRaw_ = raw;
    buffer_ = QVector<QVariant>(columns_.size());
    // The new row takes the master's value so that it belongs to the detail set now shown.
    if (master_ && master_->active() && !master_->isEmpty()) {
        const int d = columnIndex(detailField_);
        if (d >= 0)
            buffer_[d] = master_->value(masterField_);
    }
    modified_ = false;
    setState(DatasetState::Insert);
    emit reset();
    setCurrent(at, false);
    // Fired last, with the state already Insert, so that handlers can fill in defaults through
    // setValue().
    fire(DatasetEvent::NewRecord);
}

void Dataset::cancel()
{
    if (state_ == DatasetState::Edit) {
        buffer_.clear();
        modified_ = false;
        setState(DatasetState::Browse);
        if (!walking_)
            emit rowChanged(cur_);
    } else if (state_ == DatasetState::Insert) {
        const int raw = insertedRaw_;
        rows_.remove(raw);
        // The placeholder's entry is removed before the others shift down. The other way round,
        // the next row would take the same index and be removed with it.
        view_.removeAll(raw);
        for (int& r : view_)
            if (r > raw)
                --r;
        insertedRaw_ = -1;
        buffer_.clear();
        modified_ = false;
        setState(DatasetState::Browse);
        // The same position now holds the row the insert had pushed down; after an append it is
        // limited to the last row.
        cur_ = view_.isEmpty() ? -1 : std::clamp(cur_, 0, int(view_.size()) - 1);
        emit reset();
        setCurrent(cur_, true);
    } else {
        return;
    }
    fire(DatasetEvent::AfterCancel);
}

// If the post throws, the calling method stops there, so the cursor stays on the row being edited.
void Dataset::checkBrowseMode()
{
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert)
        post();
}

QStringList Dataset::keepColumns() const
{
    if (writeTable_.isEmpty())
        return {};
    if (match_ == WriteMatch::ByDbKey)
        return {QString::fromLatin1(kDbKey)};
    return match_ == WriteMatch::ByKey ? meta().key : QStringList();
}

// Needs meta_ to be loaded already. Beyond the key or DB_KEY, it uses only columns the SELECT
// returned and leaves out blobs and computed columns.
QStringList Dataset::matchColumns() const
{
    const TableMeta& m = *meta_;
    if (match_ == WriteMatch::ByKey && !m.key.isEmpty())
        return m.key;
    QStringList cols;
    if (match_ == WriteMatch::ByDbKey)
        cols << QString::fromLatin1(kDbKey);
    for (const QString& c : m.columns)
        if (!m.blobs.contains(c) && !m.computed.contains(c) && columnIndex(c) >= 0)
            cols << c;
    return cols;
}

// "K1 = :O_K1 and K2 is null": a NULL old value can only be matched with IS NULL.
QString Dataset::matchSql(const QVector<QVariant>& values) const
{
    QStringList parts;
    for (const QString& c : matchColumns()) {
        const int i = columnIndex(c);
        // DB_KEY is only the SELECT's alias, and a WHERE clause needs the real name. The parameter
        // is still called O_DB_KEY.
        const QString column = c == QLatin1String(kDbKey) ? QStringLiteral("RDB$DB_KEY") : c;
        if (i < 0 || i >= values.size() || values[i].isNull())
            parts << QStringLiteral("%1 is null").arg(column);
        else
            parts << QStringLiteral("%1 = :O_%2").arg(column, c);
    }
    return parts.join(QStringLiteral(" and "));
}

// Must be given the same values as matchSql(): columns written there as "is null" have no
// parameter, and the same test skips them here.
void Dataset::bindMatch(db::Query& q, const QVector<QVariant>& values) const
{
    for (const QString& c : matchColumns()) {
        const int i = columnIndex(c);
        if (i >= 0 && i < values.size() && !values[i].isNull())
            q.setParam(QStringLiteral("O_") + c, values[i]);
    }
}

// Reads the posted row back by its key. No value is returned when there is no key to use or the
// row is not found, and the caller then keeps what it has.
std::optional<QVector<QVariant>> Dataset::refetch(const QVector<QVariant>& values)
{
    if (match_ != WriteMatch::ByKey || meta_->key.isEmpty())
        return std::nullopt;
    std::unique_ptr<db::Query> local;
    db::Query& q = statement(QStringLiteral("select %1 from %2 where %3").arg(selectList(), writeTable_, matchSql(values)), local);
    bindMatch(q, values);
    q.exec();
    if (!q.next())
        return std::nullopt;
    QVector<QVariant> row(columns_.size());
    for (int i = 0; i < columns_.size(); ++i)
        row[i] = q.value(i);
    q.close();
    markDeferred(row);
    return row;
}

// Lists the columns in the order of columns_, so that a row read back can be stored by position.
QString Dataset::selectList() const
{
    QStringList cols;
    for (int i = 0; i < columns_.size(); ++i)
        cols << (deferred_.contains(i) ? deferredPlaceholder(columns_[i]) : columns_[i]);
    return cols.join(QStringLiteral(", "));
}

// A walk's post reads back only the computed columns that use a column it wrote, by key, with one
// prepared statement.
void Dataset::rereadComputed(QVector<QVariant>& values, const QStringList& written)
{
    const TableMeta& m = meta();
    if (match_ != WriteMatch::ByKey || m.key.isEmpty())
        return;
    QStringList cols;
    QVector<int> at;
    for (const QString& c : m.columns) {
        const int i = columnIndex(c);
        if (!m.computed.contains(c) || i < 0)
            continue;
        // If TOTAL is computed from QTY and PRICE, writing QTY reads TOTAL back, while writing
        // only an unrelated column sends no query.
        const QSet<QString>& from = m.computedFrom.value(c);
        if (std::any_of(written.begin(), written.end(), [&](const QString& w) { return from.contains(w); })) {
            cols << c;
            at << i;
        }
    }
    if (cols.isEmpty())
        return;
    std::unique_ptr<db::Query> local;
    db::Query& q = statement(QStringLiteral("select %1 from %2 where %3")
                                 .arg(cols.join(QStringLiteral(", ")), writeTable_, matchSql(values)), local);
    bindMatch(q, values);
    q.exec();
    if (q.next())
        for (int k = 0; k < at.size(); ++k)
            values[at[k]] = q.value(k);
    q.close();
}

// The reference is valid as long as the caller's `local` or, in a walk, until endWalk().
// Statements are kept by their text, so rows that change the same columns and have nulls in the
// same key places share one and only bind new values.
db::Query& Dataset::statement(const QString& sql, std::unique_ptr<db::Query>& local)
{
    if (!walking_) {
        local = std::make_unique<db::Query>(session_.transaction(), sql);
        return *local;
    }
    auto it = statements_.find(sql);
    if (it == statements_.end())
        it = statements_.insert(sql, std::make_shared<db::Query>(session_.transaction(), sql));
    return **it;
}

void Dataset::walk(const std::function<void(Dataset&)>& perRow)
{
    requireActive();
    // Posted before walking_ is set, so an edit left from earlier takes the normal path with its
    // filtering and signals.
    checkBrowseMode();
    walking_ = true;
    try {
        first();
        while (!eof_) {
            perRow(*this);
            // next() posts what perRow left in edit before moving on, including on the last row,
            // where it then sets eof_.
            next();
        }
    } catch (...) {
        endWalk();
        throw;
    }
    endWalk();
}

void Dataset::endWalk()
{
    // Cleared first, since it is what silences the signals. The filter is then applied to the rows
    // the walk changed, and the signals are sent directly, so AfterScroll does not fire again.
    walking_ = false;
    statements_.clear();
    const int raw = cur_ >= 0 && cur_ < view_.size() ? view_[cur_] : -1;
    rebuildView(raw);
    emit stateChanged(state_);
    emit reset();
    emit currentChanged(cur_);
}

void Dataset::writeInsert()
{
    const TableMeta& m = meta();
    QStringList cols;
    for (const QString& c : m.columns) {
        const int i = columnIndex(c);
        // Columns left empty are left out, so the database's defaults and key triggers apply.
        if (m.writable(c) && i >= 0 && i < columns_.size() && !buffer_[i].isNull())
            cols << c;
    }
    // For columns A and B this gives "insert into T (A, B) values (:N_A, :N_B)".
    QString sql = cols.isEmpty()
        ? QStringLiteral("insert into %1 default values").arg(writeTable_)
        : QStringLiteral("insert into %1 (%2) values (:N_%3)")
              .arg(writeTable_, cols.join(QStringLiteral(", ")), cols.join(QStringLiteral(", :N_")));
    // A key filled in by the database is known only after the insert. It is returned into the
    // buffer so that refetch() and later updates can find the row.
    const QStringList returned = match_ == WriteMatch::ByDbKey ? QStringList{QString::fromLatin1(kDbKey)} : m.key;
    if (!returned.isEmpty())
        sql += QStringLiteral(" returning ")
            + (match_ == WriteMatch::ByDbKey ? QStringLiteral("RDB$DB_KEY") : m.key.join(QStringLiteral(", ")));
    db::Query q(session_.transaction(), sql);
    for (const QString& c : cols)
        q.setParam(QStringLiteral("N_") + c, buffer_[columnIndex(c)]);
    q.exec();
    for (int k = 0; k < returned.size(); ++k) {
        const int i = columnIndex(returned[k]);
        if (i >= 0 && i < columns_.size())
            buffer_[i] = q.value(k);
    }
}

const QVector<int>& Dataset::writableColumns()
{
    if (writable_.isEmpty() && !columns_.isEmpty()) {
        const TableMeta& m = meta();
        for (const QString& c : m.columns) {
            const int i = columnIndex(c);
            if (m.writable(c) && i >= 0 && i < columns_.size())
                writable_ << i;
        }
    }
    return writable_;
}

QStringList Dataset::writeUpdate()
{
    const QVector<QVariant>& old = rows_[view_[cur_]];
    QStringList cols;
    // writableColumns() also makes sure the metadata is loaded before matchSql() needs it.
    for (int i : writableColumns())
        if (!sameValue(buffer_[i], old[i]))
            cols << columns_[i];
    // An edit that changed nothing sends no statement, so it is not checked against other users'
    // changes either.
    if (cols.isEmpty())
        return cols;
    QStringList sets;
    // New values use the prefix N_ and old ones O_, so a changed key column can appear twice: "set
    // K = :N_K where K = :O_K".
    for (const QString& c : cols)
        sets << QStringLiteral("%1 = :N_%1").arg(c);
    runMatched(QStringLiteral("update %1 set %2 where %3").arg(writeTable_, sets.join(QStringLiteral(", ")), matchSql(old)),
               old, [&](db::Query& q) {
                   for (const QString& c : cols)
                       q.setParam(QStringLiteral("N_") + c, buffer_[columnIndex(c)]);
               });
    return cols;
}

void Dataset::writeDelete(const QVector<QVariant>& values)
{
    meta();
    runMatched(QStringLiteral("delete from %1 where %2").arg(writeTable_, matchSql(values)), values, {});
}

// Runs an update or delete that must touch exactly the row read. Matching on old values can find
// twins, so that statement runs under a savepoint and is undone unless it touched one row.
void Dataset::runMatched(const QString& sql, const QVector<QVariant>& old, const std::function<void(db::Query&)>& bind)
{
    db::Transaction& tr = session_.transaction();
    // A real key or DB_KEY points at one row, so only matching on all columns, chosen or as the
    // fallback, pays for a savepoint.
    const bool mayTouchMore = match_ == WriteMatch::ByAllColumns || (match_ == WriteMatch::ByKey && meta_->key.isEmpty());
    const QString savepoint = QStringLiteral("DATASET_WRITE");
    if (mayTouchMore)
        tr.savepoint(savepoint);
    qint64 touched = 0;
    try {
        std::unique_ptr<db::Query> local;
        db::Query& q = statement(sql, local);
        if (bind)
            bind(q);
        bindMatch(q, old);
        q.exec();
        // The count decides the outcome: 1 keeps the change, while 2 under a savepoint is undone
        // and reported as duplicates. 0 means the row no longer has the values read.
        touched = q.rowsAffected();
    } catch (...) {
        if (mayTouchMore)
            tr.rollbackToSavepoint(savepoint);
        throw;
    }
    if (mayTouchMore) {
        if (touched == 1)
            tr.releaseSavepoint(savepoint);
        else
            tr.rollbackToSavepoint(savepoint);
    }
    if (touched > 1)
        throw datasetError(QStringLiteral("Hay más de un registro igual en %1; no se grabaron los cambios.").arg(writeTable_));
    if (touched == 0)
        throw datasetError(QStringLiteral("El registro de %1 fue borrado o cambiado por otro usuario; "
                                          "no se grabaron los cambios.").arg(writeTable_));
}

void Dataset::post()
{
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        return;
    // The state is still Edit or Insert, so handlers can adjust values with setValue(), or throw
    // to stop the post before anything is written.
    fire(DatasetEvent::BeforePost);
    const bool inserting = state_ == DatasetState::Insert;
    // A failure leaves the row in its edit state, nothing stored.
    QStringList written;
    if (inserting)
        writeInsert();
    else
        written = writeUpdate();
    const int raw = inserting ? insertedRaw_ : view_[cur_];
    // Rows edited in a walk are replaced in place and the view is not rebuilt, so the positions
    // the walk steps through stay valid. An insert takes the normal path even then.
    if (walking_ && !inserting) {
        // What a trigger may have changed is read whole; else only what the database computes.
        std::optional<QVector<QVariant>> fresh = meta().updateTriggers ? refetch(buffer_) : std::nullopt;
        if (fresh)
            buffer_ = std::move(*fresh);
        else
            rereadComputed(buffer_, written);
        rows_[raw] = std::move(buffer_);
        buffer_.clear();
        modified_ = false;
        setState(DatasetState::Browse);
        fire(DatasetEvent::AfterPost);
        return;
    }
    // Searches with the buffer, which holds the new key, so the row is found even when its key was
    // changed. If nothing comes back, the buffer itself is stored.
    std::optional<QVector<QVariant>> fresh = refetch(buffer_);
    rows_[raw] = fresh ? *fresh : buffer_;
    buffer_.clear();
    insertedRaw_ = -1;
    modified_ = false;
    setState(DatasetState::Browse);
    // A row that no longer passes the filter leaves the view here, and the cursor goes to
    // whichever row now has its position.
    rebuildView(raw);
    bof_ = eof_ = false;
    emit reset();
    setCurrent(cur_, false);
    fire(DatasetEvent::AfterPost);
}

void Dataset::remove()
{
    requireActive();
    // A row that was never posted exists only in memory, so cancelling it is enough.
    if (state_ == DatasetState::Insert) {
        cancel();
        return;
    }
    if (state_ == DatasetState::Edit)
        cancel();
    if (view_.isEmpty())
        throw datasetError(QStringLiteral("%1 no tiene registros para borrar.").arg(name_));
    if (!canModify())
        throw datasetError(QStringLiteral("%1 no se puede modificar.").arg(name_));
    fire(DatasetEvent::BeforeDelete);
    const int raw = view_[cur_];
    // The database comes first: if the delete throws, the row stays in memory and in the view.
    writeDelete(rows_[raw]);
    rows_.remove(raw);
    // The cursor keeps its position, so it lands on the following row, or on the last one if the
    // end was deleted. Rebuilding also renumbers the raw indexes after the removed row.
    rebuildView(-1);
    bof_ = eof_ = view_.isEmpty();
    emit reset();
    fire(DatasetEvent::AfterDelete);
    setCurrent(cur_, true);
}

} // namespace data
