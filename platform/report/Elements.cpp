/*
 * Turns the elements of a report band into page items: texts, images, lines, rectangles and
 * ellipses. Band::emitTo passes the page to each element, which adds its content and then its
 * frame, placed by box() relative to the band's rectangle in the PrintContext. Values from columns
 * are looked up through PrintContext::value. An Expression also gathers: accumulate() has to see
 * its rows before its content is emitted, since the text is made from the count and sum at that
 * moment.
 */
#include "report/Elements.h"

#include "report/BarcodePattern.h"
#include "report/Report.h"

#include <QBuffer>
#include <QImageReader>

namespace report {

void Frame::emitTo(Page& page, const QRectF& box) const
{
    // For a line item the rectangle holds the two end points, so its width or height is zero here.
    // Code that skips items with an empty rectangle would lose these lines.
    auto line = [&](QPointF a, QPointF b) {
        PageItem item;
        item.kind = PageItem::Kind::Line;
        item.rect = QRectF(a, b);
        item.color = color;
        item.penWidth = width;
        item.penStyle = style;
        page.items.push_back(std::move(item));
    };
    if (top)
        line(box.topLeft(), box.topRight());
    if (bottom)
        line(box.bottomLeft(), box.bottomRight());
    if (left)
        line(box.topLeft(), box.bottomLeft());
    if (right)
        line(box.topRight(), box.bottomRight());
}

QVariant PrintContext::value(const QString& source, const QString& column) const
{
    // An empty source name means the detail row carried by the context; only another name goes to
    // the report's own row for that source.
    if (source.isEmpty() || source.compare(report.detailSourceName(), Qt::CaseInsensitive) == 0)
        return row.value(column);
    return report.sourceRow(source).value(column);
}

QRectF Element::box(const PrintContext& context) const
{
    QRectF r = geometry_.translated(context.band.topLeft());
    // A width of zero or less means "up to the band's right edge": in a band from 10 to 110, an
    // element at 20 runs from 30 to 110. Height works the same way toward the bottom.
    if (geometry_.width() <= 0)
        r.setRight(context.band.right());
    if (geometry_.height() <= 0)
        r.setBottom(context.band.bottom());
    return r;
}

void Element::emitTo(Page& page, const PrintContext& context) const
{
    if (!visible_)
        return;
    emitContent(page, context);
    // Drawn even if the content added nothing, so a picture without an image still shows its
    // frame.
    if (frame_.any())
        frame_.emitTo(page, box(context));
}

void Element::emitText(Page& page, const PrintContext& context, const QString& text) const
{
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.rect = box(context);
    item.text = text;
    item.font = font(context.font);
    item.alignment = int(alignment_);
    item.color = color_;
    page.items.push_back(std::move(item));
}

void Field::emitContent(Page& page, const PrintContext& context) const
{
    emitText(page, context, formatValue(context.value(source_, column_), format_));
}

void Expression::accumulate(const Row& row)
{
    // A term, where set, replaces the column altogether.
    const QVariant v = term_ ? term_(row) : row.value(column_);
    if (!v.isValid() || v.isNull())
        return; // nulls are neither summed nor counted
    ++count_;
    // Text that is no number adds 0 here but has already been counted.
    sum_ += v.toDouble();
}

QVariant Expression::result() const
{
    // Whatever is not Count gives the sum, so a further function needs a branch of its own here.
    return function_ == Function::Count ? QVariant(count_) : QVariant(sum_);
}

void Expression::emitContent(Page& page, const PrintContext& context) const
{
    // Works on a copy, so the element's own format keeps its decimals; a count of 3 shows without
    // any, whatever the format says.
    Format format = format_;
    if (function_ == Function::Count && format.kind == Format::Kind::Number)
        format.decimals = 0;
    emitText(page, context, formatValue(result(), format));
}

void SysData::emitContent(Page& page, const PrintContext& context) const
{
    // Date and time come from the context and not from the clock, so elements emitted with the
    // same context agree to the second.
    QString text;
    switch (kind_) {
    case Kind::Date:
        text = context.printedAt.toString(QStringLiteral("dd/MM/yyyy"));
        break;
    case Kind::Time:
        text = context.printedAt.toString(QStringLiteral("HH:mm:ss"));
        break;
    case Kind::DateTime:
        text = context.printedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        break;
    case Kind::PageNumber:
        text = QString::number(context.pageNumber);
        break;
    case Kind::DetailNumber:
        text = QString::number(context.detailNumber);
        break;
    case Kind::ReportTitle:
        text = context.report.title();
        break;
    }
    emitText(page, context, prefix_ + text);
}

namespace {

QImage imageFrom(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The reader recognises the image format from the bytes themselves. Empty or unreadable data
    // leaves the image null, which the callers test for.
    QImageReader reader(&buffer);
    QImage image;
    reader.read(&image);
    return image;
}

} // namespace

bool Picture::setImageData(const QByteArray& bytes)
{
    // The former image is replaced even when the bytes cannot be read: after a false result the
    // picture is empty.
    image_ = imageFrom(bytes);
    return !image_.isNull();
}

void Picture::emitContent(Page& page, const PrintContext& context) const
{
    QImage image = image_;
    // With a column set, the fixed image is not a fallback: a null value in the row draws nothing.
    if (!column_.isEmpty()) {
        const QVariant v = context.value(source_, column_);
        image = v.typeId() == QMetaType::QImage ? v.value<QImage>() : imageFrom(v.toByteArray());
    }
    if (image.isNull())
        return;
    const QRectF frame = box(context);
    QRectF target = frame;
    if (!stretch_) {
        // Natural size from the image's own resolution (96 dpi when it has none).
        const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 3780;
        const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 3780;
        // Pixels to millimetres: at 3780 dots per metre, 189 pixels make 50 mm.
        const QSizeF size(image.width() * 1000.0 / dpmX, image.height() * 1000.0 / dpmY);
        target = QRectF(frame.topLeft(), size);
        if (center_)
            target.moveCenter(frame.center());
        // Cut what falls outside the element, keeping the drawn part at its natural scale.
        const QRectF visible = target.intersected(frame);
        if (visible.isEmpty())
            return;
        const double px = image.width() / size.width();
        const double py = image.height() / size.height();
        // Maps the visible part back to pixels. Those 50 mm centred in a 30 mm frame lose 10 mm on
        // each side: at 3.78 pixels per mm the copy starts at pixel 37 and is 113 wide. The
        // minimum of 1 keeps a thin sliver from becoming an empty copy.
        const QRect source(int((visible.left() - target.left()) * px), int((visible.top() - target.top()) * py),
            std::max(1, int(visible.width() * px + 0.5)), std::max(1, int(visible.height() * py + 0.5)));
        if (source != image.rect())
            image = image.copy(source);
        // The rectangle shrinks along with the image; otherwise the cut piece would be stretched
        // over the full size.
        target = visible;
    }
    PageItem item;
    item.kind = PageItem::Kind::Image;
    item.rect = target;
    item.image = std::move(image);
    page.items.push_back(std::move(item));
}

void Shape::emitContent(Page& page, const PrintContext& context) const
{
    const QRectF r = box(context);
    PageItem item;
    item.penWidth = penWidth_;
    item.penStyle = penStyle_;
    item.brush = brush_;
    switch (kind_) {
    case Kind::Rectangle:
        item.kind = PageItem::Kind::Rect;
        item.rect = r;
        break;
    case Kind::Circle:
        item.kind = PageItem::Kind::Ellipse;
        item.rect = r;
        break;
    case Kind::HorizontalLine:
        item.kind = PageItem::Kind::Line;
        // Runs through the middle of the box, not along its top. With height 0 the box reaches the
        // band's bottom, so in a band from 0 to 10 an element at 2 draws its line at 6.
        item.rect = QRectF(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        break;
    case Kind::VerticalLine:
        item.kind = PageItem::Kind::Line;
        item.rect = QRectF(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
        break;
    }
    page.items.push_back(std::move(item));
}

QString Barcode::value(const PrintContext& context) const
{
    return column_.isEmpty() ? text_ : context.value(source_, column_).toString();
}

void Barcode::emitContent(Page& page, const PrintContext& context) const
{
    draw(page, box(context), symbology_, value(context), moduleWidth_, font(context.font), alignment(), color());
}

void Barcode::draw(Page& page, const QRectF& box, Symbology symbology, const QString& code, double moduleWidthMm,
                   const QFont& font, Qt::Alignment alignment, QColor color)
{
    const BarcodePattern pattern = BarcodePattern::encode(symbology, code);
    if (!pattern.valid) {
        // A code that cannot be encoded is shown as text in the upper half of the box, with the
        // note on the symbology in the lower half.
        const QRectF upper(box.left(), box.top(), box.width(), box.height() / 2);
        for (const auto& [rect, text] : {std::pair{upper, code},
                 std::pair{upper.translated(0, upper.height()), BarcodePattern::invalidNote(symbology)}}) {
            PageItem item;
            item.kind = PageItem::Kind::Text;
            item.rect = rect;
            item.text = text;
            item.font = font;
            item.alignment = int(alignment);
            item.color = color;
            page.items.push_back(std::move(item));
        }
        return;
    }
    // Bars are not cut at the box: a cut barcode would scan as another code or not at all.
    const double width = pattern.modules * moduleWidthMm;
    // 100 modules of 0.3 mm make 30 mm: in a 40 mm box they start at the left edge, 5 mm in when
    // centred and 10 mm in when aligned right. A symbol wider than the box sticks out on both
    // sides when centred.
    double left = box.left();
    if (alignment & Qt::AlignHCenter)
        left = box.center().x() - width / 2;
    else if (alignment & Qt::AlignRight)
        left = box.right() - width;
    for (const BarcodePattern::Bar& bar : pattern.bars) {
        PageItem item;
        item.kind = PageItem::Kind::Rect;
        item.rect = QRectF(left + bar.start * moduleWidthMm, box.top(), bar.width * moduleWidthMm, box.height());
        // A pen would draw around each bar and widen it, upsetting the ratio of bars to gaps that
        // a scanner reads.
        item.penStyle = Qt::NoPen;
        item.penWidth = 0;
        item.brush = color;
        page.items.push_back(std::move(item));
    }
}

Element* Band::element(const QString& name) const
{
    // The first match wins if two names differ only in case. The band keeps ownership, so the
    // pointer is good only while the element stays in it.
    for (const auto& e : elements_)
        if (e->name().compare(name, Qt::CaseInsensitive) == 0)
            return e.get();
    return nullptr;
}

void Band::emitTo(Page& page, const PrintContext& context) const
{
    for (const auto& e : elements_)
        e->emitTo(page, context);
    // The band's own frame follows its elements and uses the band rectangle as it is.
    if (frame_.any())
        frame_.emitTo(page, context.band);
}

} // namespace report
