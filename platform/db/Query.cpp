/*
 * Runs one statement with named parameters through Firebird's DSQL calls. The constructor only
 * parses the text; the first exec() prepares it and sizes the descriptors and buffers, which later
 * runs reuse. Each exec() binds the current values, which persist between runs, and executes;
 * next() fetches into the output buffers and readRow turns them into the QVariants that the
 * readers return. The descriptors hold raw addresses inside the buffers, so a buffer must not move
 * between being bound and being used.
 */
#include "db/Database.h"

#include "SqlParams.h"
#include "State.h"
#include "Status.h"

#include <QHash>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace db {

using detail::check;

namespace {

constexpr unsigned short kDialect = SQL_DIALECT_V6;
constexpr qint64 kJulianOfIscEpoch = 2400001; // ISC dates count days from 1858-11-17
// A first guess at the width of a result; prepare() enlarges the descriptor when a statement has
// more columns.
constexpr int kDefaultColumns = 20;

// An XSQLDA sized for a given number of variables.
class SqlDa {
public:
    SqlDa() { resize(1); }
    ~SqlDa() { std::free(da_); }
    SqlDa(const SqlDa&) = delete;
    SqlDa& operator=(const SqlDa&) = delete;
    // Discards the old descriptor with its contents instead of growing it, so the statement must
    // be described again afterwards. A count of 0 still allocates one slot, which keeps get()
    // usable for statements without variables.
    void resize(int n)
    {
        std::free(da_);
        da_ = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(std::max(n, 1))));
        da_->version = SQLDA_VERSION1;
        da_->sqln = static_cast<ISC_SHORT>(std::max(n, 1));
    }
    XSQLDA* get() const { return da_; }
    XSQLVAR& var(int i) const { return da_->sqlvar[i]; }
    // The number of variables the statement has, as filled in by a describe. It can exceed the
    // capacity in sqln, and prepare() uses that to see that the room was too small.
    int count() const { return da_->sqld; }

private:
    XSQLDA* da_ = nullptr;
};

double powerOfTen(int exponent)
{
    return std::pow(10.0, exponent);
}

// 1858-11-17 is Julian day 2400001 and encodes as 0, the next day as 1; earlier dates are
// negative.
ISC_DATE encodeDate(const QDate& d) { return static_cast<ISC_DATE>(d.toJulianDay() - kJulianOfIscEpoch); }
// ISC times count ten-thousandths of a second: 00:00:01.500 is 1500 ms and encodes as 15000.
ISC_TIME encodeTime(const QTime& t) { return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10; }
QDate decodeDate(ISC_DATE d) { return QDate::fromJulianDay(d + kJulianOfIscEpoch); }
// Digits below a millisecond are dropped: 15007 decodes to 1500 ms.
QTime decodeTime(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10)); }

// Copies the bytes because a char buffer need not be aligned for T, so reading through a cast
// pointer would be undefined.
template <typename T>
T readAs(const char* data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

// Resizing may move the buffer, so its address must be taken only after this call.
template <typename T>
void writeAs(std::vector<char>& buffer, T value)
{
    buffer.resize(sizeof value);
    std::memcpy(buffer.data(), &value, sizeof value);
}

} // namespace

struct Query::Impl {
    Transaction* tx = nullptr;
    detail::ParsedSql parsed;
    QStringList names; // distinct parameter names, first appearance first
    // Keyed by upper-case name. A parameter never set is absent here, reads as an invalid QVariant
    // and is bound as NULL.
    QHash<QString, QVariant> values;

    isc_stmt_handle stmt = 0;
    bool prepared = false;
    int statementType = 0;
    SqlDa in;
    SqlDa out;
    std::vector<std::vector<char>> inData;
    std::vector<short> inNull;
    std::vector<std::vector<char>> outData;
    std::vector<short> outNull;

    std::vector<QVariant> row;
    bool hasRow = false;
    bool cursorOpen = false;
    bool pendingRow = false; // the single row of a RETURNING or EXECUTE PROCEDURE not yet passed by next()
    qint64 fetched = 0;

    isc_tr_handle* trHandle() { return static_cast<isc_tr_handle*>(tx->handle()); }
    // Goes through trHandle(), so asking for the database handle also starts the transaction when
    // it is idle.
    isc_db_handle* dbHandle() { return &detail::transactionOf(trHandle())->conn->db; }

    void prepare();
    void bindParams();
    void bindOne(int index, const QVariant& value);
    ISC_QUAD writeBlob(const QByteArray& bytes);
    QByteArray readBlob(ISC_QUAD id);
    void readRow();
    QVariant readColumn(int index);
    void closeCursor();
    int indexOf(const QString& column) const;
};

void Query::Impl::prepare()
{
    ISC_STATUS_ARRAY status;
    isc_tr_handle* tr = trHandle();
    // A handle allocated by an earlier prepare that then failed is used again.
    if (!stmt) {
        isc_dsql_allocate_statement(status, dbHandle(), &stmt);
        check(status);
    }
    const QByteArray text = toCp1252(parsed.sql);
    out.resize(kDefaultColumns);
    isc_dsql_prepare(status, tr, &stmt, 0, text.constData(), kDialect, out.get());
    check(status);
    // The server reports the true column count even when the room was short, so a describe is
    // enough and no second prepare is needed. With 25 columns, 25 exceeds the capacity of 20 and
    // the descriptor is rebuilt for 25.
    if (out.count() > out.get()->sqln) {
        out.resize(out.count());
        isc_dsql_describe(status, &stmt, kDialect, out.get());
        check(status);
    }
    in.resize(parsed.markers.size());
    isc_dsql_describe_bind(status, &stmt, kDialect, in.get());
    check(status);
    // The server can count more parameters than there are named markers, since a literal '?' is a
    // parameter too.
    if (in.count() > in.get()->sqln) {
        in.resize(in.count());
        isc_dsql_describe_bind(status, &stmt, kDialect, in.get());
        check(status);
    }

    const char items[] = {isc_info_sql_stmt_type};
    char info[16] = {};
    isc_dsql_sql_info(status, &stmt, sizeof items, items, sizeof info, info);
    check(status);
    // The reply is an item byte, a two-byte length and then the value, hence the offsets 1 and 3.
    if (info[0] == isc_info_sql_stmt_type) {
        const short len = static_cast<short>(isc_vax_integer(info + 1, 2));
        statementType = static_cast<int>(isc_vax_integer(info + 3, len));
    }

    const int columns = out.count();
    // Both vectors get their full size before the loop, because the descriptor stores addresses of
    // their elements; growing them later would leave those dangling.
    outData.assign(columns, {});
    outNull.assign(columns, 0);
    for (int i = 0; i < columns; ++i) {
        XSQLVAR& v = out.var(i);
        // The lowest bit of sqltype only says whether NULL is allowed, so it is masked off before
        // types are compared.
        const int type = v.sqltype & ~1;
        // A varying text is preceded by a two-byte length: with sqllen 10 it needs 12 bytes.
        outData[i].resize(std::max<int>(1, v.sqllen + (type == SQL_VARYING ? 2 : 0)));
        v.sqldata = outData[i].data();
        v.sqlind = &outNull[i];
        v.sqltype = static_cast<ISC_SHORT>(type | 1); // always report NULLs through the indicator
    }
    prepared = true;
}

// Creates a blob in the current transaction and returns its id, which is what gets bound as the
// parameter. Empty input skips the loop and gives an empty blob, not NULL.
ISC_QUAD Query::Impl::writeBlob(const QByteArray& bytes)
{
    ISC_STATUS_ARRAY status;
    isc_blob_handle blob = 0;
    ISC_QUAD id{};
    isc_create_blob2(status, dbHandle(), trHandle(), &blob, &id, 0, nullptr);
    check(status);
    // A segment's length is an unsigned short, so the data goes out in pieces: 70000 bytes become
    // 32768, 32768 and 4464.
    constexpr qsizetype kSegment = 32768;
    for (qsizetype pos = 0; pos < bytes.size(); pos += kSegment) {
        const auto len = static_cast<unsigned short>(std::min(kSegment, bytes.size() - pos));
        isc_put_segment(status, &blob, len, bytes.constData() + pos);
        if (detail::failed(status)) {
            // The cancel gets its own vector, so that the error thrown next still describes the
            // failed write.
            ISC_STATUS_ARRAY ignored;
            isc_cancel_blob(ignored, &blob);
            throw detail::errorFrom(status);
        }
    }
    isc_close_blob(status, &blob);
    check(status);
    return id;
}

QByteArray Query::Impl::readBlob(ISC_QUAD id)
{
    ISC_STATUS_ARRAY status;
    isc_blob_handle blob = 0;
    isc_open_blob2(status, dbHandle(), trHandle(), &blob, &id, 0, nullptr);
    check(status);
    QByteArray bytes;
    char buffer[32768];
    for (;;) {
        unsigned short got = 0;
        const ISC_STATUS rc = isc_get_segment(status, &blob, &got, sizeof buffer, buffer);
        // isc_segment means the buffer filled up before the segment ended: the bytes are good and
        // the next call continues. The end of the blob also arrives as a non-zero code, so it is
        // told apart from real errors here.
        if (rc != 0 && rc != isc_segment) {
            if (rc == isc_segstr_eof)
                break;
            ISC_STATUS_ARRAY ignored;
            isc_close_blob(ignored, &blob);
            throw detail::errorFrom(status);
        }
        bytes.append(buffer, got);
    }
    isc_close_blob(status, &blob);
    check(status);
    return bytes;
}

// Mostly sends the value in its own type and leaves conversion to the server. The described type
// matters for blobs, booleans, NULL and the character set of texts.
void Query::Impl::bindOne(int index, const QVariant& value)
{
    XSQLVAR& v = in.var(index);
    std::vector<char>& buf = inData[index];
    // Taken before setType overwrites sqltype.
    const int described = v.sqltype & ~1;
    inNull[index] = 0;
    v.sqlind = &inNull[index];

    auto setType = [&](int type, int length, int scale = 0, int subtype = 0) {
        // The low bit declares the parameter nullable, so that its indicator is taken into
        // account.
        v.sqltype = static_cast<ISC_SHORT>(type | 1);
        v.sqllen = static_cast<ISC_SHORT>(length);
        v.sqlscale = static_cast<ISC_SHORT>(scale);
        v.sqlsubtype = static_cast<ISC_SHORT>(subtype);
    };
    auto setText = [&](const QByteArray& bytes) {
        // The length travels in a signed 16-bit field, whose largest value is 32767.
        if (bytes.size() > 32767)
            throw DbError(QStringLiteral("Texto demasiado largo para un parámetro (%1 bytes).").arg(bytes.size()));
        // For text variables the subtype carries the character set. For other types it means
        // something else, so it is replaced by 0.
        const bool keepCharset = described == SQL_TEXT || described == SQL_VARYING;
        buf.assign(bytes.begin(), bytes.end());
        // An empty text still needs a data pointer, or the client refuses the SQLDA.
        if (buf.empty())
            buf.push_back('\0');
        // Uses the real size, not the buffer's: an empty text goes out with length 0 and arrives
        // as an empty string, not NULL.
        setType(SQL_TEXT, static_cast<int>(bytes.size()), 0, keepCharset ? v.sqlsubtype : 0);
    };
    auto setNull = [&] {
        inNull[index] = -1;
        v.sqltype = static_cast<ISC_SHORT>(described | 1);
        // NULL keeps the described type, and the 2 extra bytes leave room for the length prefix of
        // a varying text.
        buf.assign(std::max<int>(1, v.sqllen + 2), 0);
    };

    const int typeId = value.metaType().id();
    // A QVariant holding an invalid date is itself valid, so without this test a meaningless day
    // number would be sent instead of NULL.
    const bool invalidTemporal = (typeId == QMetaType::QDate && !value.toDate().isValid())
        || (typeId == QMetaType::QTime && !value.toTime().isValid())
        || (typeId == QMetaType::QDateTime && !value.toDateTime().isValid());
    if (!value.isValid() || value.isNull() || invalidTemporal) {
        setNull();
    } else if (described == SQL_BLOB && (typeId == QMetaType::QByteArray || typeId == QMetaType::QString)) {
        const QByteArray bytes = typeId == QMetaType::QByteArray ? value.toByteArray() : toCp1252(value.toString());
        // The blob is written in full first; the parameter then carries only its id.
        writeAs(buf, writeBlob(bytes));
        setType(SQL_BLOB, sizeof(ISC_QUAD), 0, v.sqlsubtype);
    } else if (typeId == QMetaType::QByteArray) {
        setText(value.toByteArray());
    } else if (typeId == QMetaType::Bool || typeId == QMetaType::Int || typeId == QMetaType::UInt
               || typeId == QMetaType::LongLong || typeId == QMetaType::ULongLong || typeId == QMetaType::Short
               || typeId == QMetaType::UShort || typeId == QMetaType::Long || typeId == QMetaType::ULong) {
        // For a boolean parameter any non-zero integer is true. For other types a bool goes out as
        // the integer 0 or 1.
        if (described == SQL_BOOLEAN) {
            writeAs<FB_BOOLEAN>(buf, value.toLongLong() != 0 ? FB_TRUE : FB_FALSE);
            setType(SQL_BOOLEAN, 1);
        } else {
            writeAs<ISC_INT64>(buf, value.toLongLong());
            setType(SQL_INT64, 8);
        }
    } else if (typeId == QMetaType::Double || typeId == QMetaType::Float) {
        // The server rounds a double to the column's scale well (0.285 gives 0.29), better than d * 100.
        writeAs<double>(buf, value.toDouble());
        setType(SQL_DOUBLE, 8);
    } else if (typeId == QMetaType::QDate) {
        writeAs<ISC_DATE>(buf, encodeDate(value.toDate()));
        setType(SQL_TYPE_DATE, sizeof(ISC_DATE));
    } else if (typeId == QMetaType::QTime) {
        writeAs<ISC_TIME>(buf, encodeTime(value.toTime()));
        setType(SQL_TYPE_TIME, sizeof(ISC_TIME));
    } else if (typeId == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        writeAs<ISC_TIMESTAMP>(buf, ISC_TIMESTAMP{encodeDate(dt.date()), encodeTime(dt.time())});
        setType(SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP));
    } else {
        // Any remaining type goes out as text for the server to convert.
        setText(toCp1252(value.toString()));
    }
    // Set last, because filling the buffer above may have moved it.
    v.sqldata = buf.data();
}

// Rebuilds all buffers on each run. A name used twice in the statement has two markers, and both
// receive the same value.
void Query::Impl::bindParams()
{
    const int count = in.count();
    inData.assign(count, {});
    inNull.assign(count, 0);
    for (int i = 0; i < count; ++i) {
        // A '?' written literally in the text has no name and stays NULL.
        const QVariant value = i < parsed.markers.size() ? values.value(parsed.markers.at(i)) : QVariant();
        bindOne(i, value);
    }
}

QVariant Query::Impl::readColumn(int index)
{
    const XSQLVAR& v = out.var(index);
    if (outNull[index] == -1)
        return {};
    const char* data = v.sqldata;
    const int type = v.sqltype & ~1;
    // A negative scale counts decimals: raw 12345 with scale -2 reads as 123.45. With scale 0 the
    // integer is kept as it is.
    auto scaled = [&](qint64 raw) -> QVariant {
        if (v.sqlscale < 0)
            return double(raw) / powerOfTen(-v.sqlscale); // NUMERIC/DECIMAL read as double
        return raw;
    };
    switch (type) {
    case SQL_TEXT:
        // Fixed-length text keeps its padding: "AB" in a five-byte column comes back with three
        // trailing spaces.
        return fromCp1252(QByteArray(data, v.sqllen));
    case SQL_VARYING:
        return fromCp1252(QByteArray(data + 2, readAs<short>(data)));
    case SQL_SHORT: {
        QVariant r = scaled(readAs<ISC_SHORT>(data));
        // Unscaled 16- and 32-bit columns are narrowed to int, while 64-bit ones stay qint64, so
        // callers that look at the type see the difference.
        return r.metaType().id() == QMetaType::Double ? r : QVariant(r.toInt());
    }
    case SQL_LONG: {
        QVariant r = scaled(readAs<ISC_LONG>(data));
        return r.metaType().id() == QMetaType::Double ? r : QVariant(r.toInt());
    }
    case SQL_INT64:
        return scaled(readAs<ISC_INT64>(data));
    case SQL_FLOAT:
        return double(readAs<float>(data));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return readAs<double>(data);
    case SQL_TYPE_DATE:
        return decodeDate(readAs<ISC_DATE>(data));
    case SQL_TYPE_TIME:
        return decodeTime(readAs<ISC_TIME>(data));
    case SQL_TIMESTAMP: {
        const auto ts = readAs<ISC_TIMESTAMP>(data);
        return QDateTime(decodeDate(ts.timestamp_date), decodeTime(ts.timestamp_time));
    }
    case SQL_BLOB: {
        // The whole blob is loaded as part of reading the row, whether or not the caller asks for
        // it.
        const QByteArray bytes = readBlob(readAs<ISC_QUAD>(data));
        if (v.sqlsubtype == isc_blob_text)
            return fromCp1252(bytes);
        return bytes;
    }
    case SQL_BOOLEAN:
        return readAs<FB_BOOLEAN>(data) != FB_FALSE;
    // A column type not handled above reads as an invalid QVariant, which callers cannot tell from
    // NULL.
    default:
        return {};
    }
}

// Converts all columns at once, so the values no longer depend on buffers that the next fetch
// overwrites.
void Query::Impl::readRow()
{
    row.assign(out.count(), QVariant());
    for (int i = 0; i < out.count(); ++i)
        row[i] = readColumn(i);
    hasRow = true;
}

// Closes the cursor but keeps the statement prepared for another exec(). The row is dropped as
// well, so value() gives an invalid QVariant afterwards.
void Query::Impl::closeCursor()
{
    if (cursorOpen && stmt) {
        ISC_STATUS_ARRAY status;
        isc_dsql_free_statement(status, &stmt, DSQL_close); // a commit may have closed it already
    }
    cursorOpen = false;
    pendingRow = false;
    hasRow = false;
    row.clear();
}

// Searches the aliases in order, so the first of two equal names wins. Before the first exec()
// there are no columns and any name throws.
int Query::Impl::indexOf(const QString& column) const
{
    for (int i = 0; i < out.count(); ++i) {
        const XSQLVAR& v = out.var(i);
        if (fromCp1252(QByteArray(v.aliasname, v.aliasname_length)).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw DbError(QStringLiteral("Columna desconocida: %1").arg(column));
}

Query::Query(Transaction& transaction, const QString& sql)
    : impl_(std::make_unique<Impl>())
{
    impl_->tx = &transaction;
    impl_->parsed = detail::parseNamedParams(sql);
    // Markers keep their repeats, one per place in the statement; names keeps each only once.
    for (const QString& name : impl_->parsed.markers) {
        if (!impl_->names.contains(name))
            impl_->names << name;
    }
}

Query::~Query()
{
    if (impl_->stmt) {
        ISC_STATUS_ARRAY status;
        isc_dsql_free_statement(status, &impl_->stmt, DSQL_drop);
    }
}

void Query::setParam(const QString& name, const QVariant& value)
{
    const QString key = name.toUpper();
    // Rejecting unknown names here makes a misspelt parameter fail at once instead of running as
    // NULL.
    if (!impl_->names.contains(key))
        throw DbError(QStringLiteral("Parámetro desconocido: %1").arg(name));
    impl_->values.insert(key, value);
}

QStringList Query::paramNames() const
{
    return impl_->names;
}

void Query::exec()
{
    Impl& d = *impl_;
    // The server does not execute a statement again while its cursor is open.
    d.closeCursor();
    if (!d.prepared)
        d.prepare();
    d.bindParams();
    d.fetched = 0;
    ISC_STATUS_ARRAY status;
    isc_tr_handle* tr = d.trHandle();
    XSQLDA* in = d.in.count() > 0 ? d.in.get() : nullptr;
    // There are three ways to run: a select opens a cursor for next(), another statement with
    // output columns delivers its single row during the execute, and the rest return no data.
    if (d.statementType == isc_info_sql_stmt_select || d.statementType == isc_info_sql_stmt_select_for_upd) {
        isc_dsql_execute2(status, tr, &d.stmt, kDialect, in, nullptr);
        check(status);
        d.cursorOpen = true;
    } else if (d.out.count() > 0) {
        isc_dsql_execute2(status, tr, &d.stmt, kDialect, in, d.out.get());
        check(status);
        d.readRow();
        // Lets a loop over next() see this row once, although value() can already read it.
        d.pendingRow = true;
    } else {
        isc_dsql_execute(status, tr, &d.stmt, kDialect, in);
        check(status);
    }
}

bool Query::next()
{
    Impl& d = *impl_;
    // exec() has already read this row, so only the flag changes. The following call finds no open
    // cursor, clears the row and returns false.
    if (d.pendingRow) {
        d.pendingRow = false;
        return true;
    }
    if (!d.cursorOpen) {
        d.hasRow = false;
        d.row.clear();
        return false;
    }
    ISC_STATUS_ARRAY status;
    const ISC_STATUS rc = isc_dsql_fetch(status, &d.stmt, kDialect, d.out.get());
    if (rc == 100) {
        d.closeCursor();
        return false;
    }
    if (rc != 0) {
        const DbError error = detail::errorFrom(status);
        // Closed before throwing, so a later next() returns false instead of fetching from a
        // failed cursor.
        d.closeCursor();
        throw error;
    }
    d.readRow();
    ++d.fetched;
    return true;
}

void Query::close()
{
    impl_->closeCursor();
}

int Query::columnCount() const
{
    return impl_->prepared ? impl_->out.count() : 0;
}

QString Query::columnName(int index) const
{
    if (index < 0 || index >= columnCount())
        throw DbError(QStringLiteral("Columna fuera de rango: %1").arg(index));
    const XSQLVAR& v = impl_->out.var(index);
    return fromCp1252(QByteArray(v.aliasname, v.aliasname_length));
}

QVariant Query::value(int index) const
{
    if (index < 0 || index >= columnCount())
        throw DbError(QStringLiteral("Columna fuera de rango: %1").arg(index));
    // Before the first next() of a select, or after its last row, a column in range reads as
    // invalid, just like NULL.
    if (!impl_->hasRow)
        return {};
    return impl_->row[index];
}

QVariant Query::value(const QString& column) const
{
    return value(impl_->indexOf(column));
}

bool Query::isNull(int index) const
{
    return !value(index).isValid();
}

double Query::asDouble(const QString& column) const
{
    return value(column).toDouble();
}

qint64 Query::asInt(const QString& column) const
{
    const QVariant v = value(column);
    // NUMERIC values arrive as double and are rounded, halves away from zero: 2.5 gives 3 and -2.5
    // gives -3.
    if (v.metaType().id() == QMetaType::Double)
        return std::llround(v.toDouble());
    return v.toLongLong();
}

QString Query::asString(const QString& column) const
{
    return value(column).toString();
}

qint64 Query::rowsAffected() const
{
    const Impl& d = *impl_;
    if (!d.prepared)
        return 0;
    // For a select this is the number of rows fetched so far, not the size of the whole result.
    if (d.statementType == isc_info_sql_stmt_select || d.statementType == isc_info_sql_stmt_select_for_upd)
        return d.fetched;
    const char items[] = {isc_info_sql_records};
    char info[64] = {};
    ISC_STATUS_ARRAY status;
    // The call wants a pointer it may write through, which this const method cannot give to its
    // own handle, so it passes a copy.
    isc_stmt_handle stmt = d.stmt;
    isc_dsql_sql_info(status, &stmt, sizeof items, items, sizeof info, info);
    if (detail::failed(status) || info[0] != isc_info_sql_records)
        return 0;
    qint64 total = 0;
    // The first 3 bytes are the outer item and its length. Then come entries of item byte,
    // two-byte length and count; those that are not inserts, updates or deletes are skipped. A
    // statement that inserts 2 rows and updates 3 gives 5.
    for (const char* p = info + 3; *p != isc_info_end && p < info + sizeof info - 3;) {
        const char item = *p;
        const short len = static_cast<short>(isc_vax_integer(p + 1, 2));
        const qint64 count = isc_vax_integer(p + 3, len);
        if (item == isc_info_req_insert_count || item == isc_info_req_update_count
            || item == isc_info_req_delete_count)
            total += count;
        p += 3 + len;
    }
    return total;
}

} // namespace db
