// The engine's page file: a magic, a version, the length of the body, the body and its MD5.
// Every count, length and value read is checked against the bytes left and against fixed limits,
// so a damaged or hostile file is refused rather than trusted.

#include "report/PageSet.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QImageReader>
#include <QSaveFile>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <optional>

namespace report {

namespace {

const QByteArray magic("TVRPAGES");
// fromBytes accepts this number alone, so a change to the record layout needs a new one.
constexpr quint16 currentVersion = 1;
constexpr int hashSize = 16;

// Applied by load before the file is read into memory; fromBytes does not test it.
constexpr qint64 maxFileBytes = 256LL * 1024 * 1024;
constexpr quint32 maxPages = 100000;
constexpr quint32 maxItemsPerPage = 200000;
constexpr quint32 maxTextBytes = 1024 * 1024;
constexpr quint32 maxImageBytes = 32 * 1024 * 1024;
constexpr double maxCoordinateMm = 100000;
constexpr double maxPageSideMm = 10000;

// Appends values in big-endian order, so a file reads the same on any machine.
class Writer {
public:
    void u8(quint8 v) { data.append(char(v)); }
    void u16(quint16 v) { put(qToBigEndian(v)); }
    void u32(quint32 v) { put(qToBigEndian(v)); }
    // The bit pattern is swapped as an integer, which keeps the double exact.
    void f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        put(qToBigEndian(bits));
    }
    // Length first, then the bytes: "abc" becomes 00 00 00 03 61 62 63. For str the length counts
    // UTF-8 bytes, not characters, so "ñ" has length 2.
    void bytes(const QByteArray& b)
    {
        u32(quint32(b.size()));
        data.append(b);
    }
    void str(const QString& s) { bytes(s.toUtf8()); }

    QByteArray data;

private:
    template <typename T>
    void put(T v) { data.append(reinterpret_cast<const char*>(&v), sizeof v); }
};

// Reads fail once and stay failed; callers check ok() at the end of each record.
class Reader {
public:
    // Keeps a reference, not a copy: the array must outlive the reader.
    explicit Reader(const QByteArray& data) : data_(data) {}
    bool ok() const { return ok_; }
    void fail() { ok_ = false; }
    qsizetype left() const { return data_.size() - pos_; }

    quint8 u8() { return take<quint8>(); }
    quint16 u16() { return qFromBigEndian(take<quint16>()); }
    quint32 u32() { return qFromBigEndian(take<quint32>()); }
    double f64()
    {
        const quint64 bits = qFromBigEndian(take<quint64>());
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // A finite value within [lo, hi]; anything else fails the read.
    double number(double lo, double hi)
    {
        const double v = f64();
        // The isfinite test is needed because NaN compares false with both limits and would slip
        // through.
        if (!std::isfinite(v) || v < lo || v > hi) {
            fail();
            return 0;
        }
        return v;
    }
    QByteArray bytes(quint32 limit)
    {
        const quint32 n = u32();
        // Tested before anything is copied: a length of 50 with 20 bytes left fails here. The
        // limit comes before the cast, so the cast only sees small numbers.
        if (!ok_ || n > limit || qsizetype(n) > left()) {
            fail();
            return {};
        }
        QByteArray b = data_.mid(pos_, n);
        pos_ += n;
        return b;
    }
    QString str() { return QString::fromUtf8(bytes(maxTextBytes)); }

private:
    template <typename T>
    T take()
    {
        // A failed read returns zero and leaves the position alone, so callers may go on reading
        // and check ok() later, but must do so before using a value as a count.
        T v{};
        if (!ok_ || left() < qsizetype(sizeof v)) {
            fail();
            return v;
        }
        std::memcpy(&v, data_.constData() + pos_, sizeof v);
        pos_ += sizeof v;
        return v;
    }

    const QByteArray& data_;
    qsizetype pos_ = 0;
    bool ok_ = true;
};

// These bits are stored in files, so their values must stay as they are. Bold with underline is
// stored as 5.
enum FontFlag : quint8 { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

// Fields carry no tags, so readItem must take them in this exact order and width; a change on one
// side alone shifts everything after it.
void writeItem(Writer& w, const PageItem& item)
{
    w.u8(quint8(item.kind));
    w.f64(item.rect.x());
    w.f64(item.rect.y());
    w.f64(item.rect.width());
    w.f64(item.rect.height());
    w.str(item.text);
    w.str(item.font.family());
    // Qt reports -1 for a font sized in pixels. It is stored as 0, which readItem takes as "leave
    // the default size".
    w.f64(item.font.pointSizeF() > 0 ? item.font.pointSizeF() : 0);
    w.u8(quint8((item.font.bold() ? Bold : 0) | (item.font.italic() ? Italic : 0)
        | (item.font.underline() ? Underline : 0) | (item.font.strikeOut() ? StrikeOut : 0)));
    w.u32(quint32(item.alignment));
    w.u32(item.color.rgba());
    w.f64(item.penWidth);
    w.u8(quint8(item.penStyle));
    // The flag tells "no fill" apart from a valid colour whose value is 0. The colour is written
    // in both cases to keep the record's shape.
    w.u8(item.brush.isValid() ? 1 : 0);
    w.u32(item.brush.isValid() ? item.brush.rgba() : 0);
    // Stays empty for an item without an image, giving a length of 0 that readItem skips.
    QByteArray png;
    if (!item.image.isNull()) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        item.image.save(&buffer, "PNG");
    }
    w.bytes(png);
}

// Gives nullopt for any value it refuses, and the caller then drops the whole load.
std::optional<PageItem> readItem(Reader& r)
{
    PageItem item;
    const quint8 kind = r.u8();
    if (kind < quint8(PageItem::Kind::Text) || kind > quint8(PageItem::Kind::Image))
        return std::nullopt;
    item.kind = PageItem::Kind(kind);
    const double x = r.number(-maxCoordinateMm, maxCoordinateMm);
    const double y = r.number(-maxCoordinateMm, maxCoordinateMm);
    const double w = r.number(-maxCoordinateMm, maxCoordinateMm);
    const double h = r.number(-maxCoordinateMm, maxCoordinateMm);
    item.rect = QRectF(x, y, w, h);
    item.text = r.str();
    const QString family = r.str();
    const double points = r.number(0, 1000);
    const quint8 flags = r.u8();
    item.font = QFont(family);
    if (points > 0)
        item.font.setPointSizeF(points);
    item.font.setBold(flags & Bold);
    item.font.setItalic(flags & Italic);
    item.font.setUnderline(flags & Underline);
    item.font.setStrikeOut(flags & StrikeOut);
    // Keeps only the horizontal and vertical alignment bits; other text flags, such as word wrap,
    // do not survive a load.
    const quint32 validAlignment = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask;
    item.alignment = int(r.u32() & validAlignment);
    item.color = QColor::fromRgba(r.u32());
    item.penWidth = r.number(0, 1000);
    const quint8 style = r.u8();
    if (style > quint8(Qt::DashDotDotLine))
        return std::nullopt;
    item.penStyle = Qt::PenStyle(style);
    const bool filled = r.u8() != 0;
    const QRgb brush = r.u32();
    if (filled)
        item.brush = QColor::fromRgba(brush);
    const QByteArray png = r.bytes(maxImageBytes);
    // Failure is sticky, so this one check covers every read above. Without it a truncated record
    // would pass as an item full of zeros.
    if (!r.ok())
        return std::nullopt;
    if (!png.isEmpty()) {
        QBuffer buffer;
        buffer.setData(png);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "PNG");
        // The size comes from the PNG header, so a picture declared 30000 pixels wide is refused
        // before its pixels are decoded.
        const QSize size = reader.size();
        if (!size.isValid() || size.width() > 20000 || size.height() > 20000)
            return std::nullopt;
        if (!reader.read(&item.image))
            return std::nullopt;
    }
    return item;
}

QString damaged() { return QStringLiteral("El archivo de reporte está dañado o incompleto."); }

} // namespace

// The body is built first because its length and digest stand around it. A body of 100 bytes gives
// a file of 8 + 2 + 4 + 100 + 16 = 130.
QByteArray PageSet::toBytes() const
{
    Writer body;
    body.str(title);
    body.f64(pageSizeMm.width());
    body.f64(pageSizeMm.height());
    body.u32(quint32(pages.size()));
    for (const Page& page : pages) {
        body.u32(quint32(page.items.size()));
        for (const PageItem& item : page.items)
            writeItem(body, item);
    }
    Writer file;
    file.data = magic;
    file.u16(currentVersion);
    file.u32(quint32(body.data.size()));
    file.data.append(body.data);
    file.data.append(QCryptographicHash::hash(body.data, QCryptographicHash::Md5));
    return file.data;
}

// Parses into a separate PageSet and moves it over this one at the very end, so a failed load
// leaves the current pages untouched.
Result PageSet::fromBytes(const QByteArray& bytes)
{
    if (!bytes.startsWith(magic))
        return Result::failure(QStringLiteral("El archivo no es un reporte guardado."));
    const QByteArray rest = bytes.mid(magic.size());
    Reader head(rest);
    const quint16 version = head.u16();
    const quint32 length = head.u32();
    if (!head.ok())
        return Result::failure(damaged());
    // Comes before the length and digest tests, so a file of another version gets its own message
    // instead of being called damaged.
    if (version != currentVersion)
        return Result::failure(QStringLiteral("El archivo de reporte es de una versión (%1) que este programa no puede leer.").arg(version));
    // Must match exactly: both a cut file and one with extra bytes at the end fail. With a body of
    // 100, 116 bytes are left here.
    if (qsizetype(length) + hashSize != head.left())
        return Result::failure(damaged());
    const qsizetype bodyStart = rest.size() - head.left();
    const QByteArray body = rest.mid(bodyStart, length);
    // A matching digest shows that the body is as it was written, not that its values are in
    // range, so the reads below keep their own limits.
    if (QCryptographicHash::hash(body, QCryptographicHash::Md5) != rest.right(hashSize))
        return Result::failure(damaged());

    Reader r(body);
    PageSet loaded;
    loaded.title = r.str();
    const double width = r.number(1, maxPageSideMm);
    const double height = r.number(1, maxPageSideMm);
    loaded.pageSizeMm = QSizeF(width, height);
    const quint32 pageCount = r.u32();
    if (!r.ok() || pageCount > maxPages)
        return Result::failure(damaged());
    // Pages and items are appended as they are read, with no space reserved from the counts, so a
    // large count without data behind it fails at the first missing byte.
    for (quint32 p = 0; p < pageCount; ++p) {
        const quint32 itemCount = r.u32();
        if (!r.ok() || itemCount > maxItemsPerPage)
            return Result::failure(damaged());
        Page page;
        for (quint32 i = 0; i < itemCount; ++i) {
            std::optional<PageItem> item = readItem(r);
            if (!item)
                return Result::failure(damaged());
            page.items.push_back(std::move(*item));
        }
        loaded.pages.push_back(std::move(page));
    }
    // Bytes left over mean that the counts and the content disagree.
    if (!r.ok() || r.left() != 0)
        return Result::failure(damaged());
    *this = std::move(loaded);
    return Result::success();
}

// QSaveFile writes to a temporary file and replaces the target on commit, so an earlier report at
// this path survives a failure.
Result PageSet::save(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Result::failure(QStringLiteral("No se puede guardar el reporte en %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = toBytes();
    // A short write skips commit, and the temporary file is discarded when `file` is destroyed.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return Result::failure(QStringLiteral("No se puede guardar el reporte en %1: %2").arg(path, file.errorString()));
    return Result::success();
}

Result PageSet::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::failure(QStringLiteral("No se puede abrir el archivo: %1").arg(path));
    if (file.size() > maxFileBytes)
        return Result::failure(QStringLiteral("El archivo %1 es demasiado grande para ser un reporte guardado.").arg(path));
    return fromBytes(file.readAll());
}

} // namespace report
