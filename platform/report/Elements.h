#pragma once
// What a band holds. Positions and sizes are millimetres from the band's top-left corner; nothing
// stretches: a text longer than its box is cut at the box.

#include "report/DataSource.h"
#include "report/Format.h"
#include "report/PageSet.h"
#include "report/Symbology.h"

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace report {

class Report;

// Lines drawn on chosen sides of a box.
struct Frame {
    bool left = false, top = false, right = false, bottom = false;
    double width = 0.2; // mm
    Qt::PenStyle style = Qt::SolidLine;
    QColor color = Qt::black;

    static Frame all(Qt::PenStyle style = Qt::SolidLine, double width = 0.2)
    {
        return {true, true, true, true, width, style, Qt::black};
    }
    bool any() const { return left || top || right || bottom; }
    void emitTo(Page& page, const QRectF& box) const;
};

// What an element sees while its band is printed.
struct PrintContext {
    const Report& report;
    const Row& row;        // current row of the detail source (the last one after the detail)
    int pageNumber = 1;
    int detailNumber = 0;  // rows printed so far
    QDateTime printedAt;
    QFont font;            // the band's font, inherited by elements without their own
    QRectF band;           // the band's box on the page

    QVariant value(const QString& source, const QString& column) const;
};

class Element {
public:
    Element(QString name, QRectF geometry) : name_(std::move(name)), geometry_(geometry) {}
    virtual ~Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const QString& name() const { return name_; }
    QRectF geometry() const { return geometry_; }
    void setGeometry(QRectF mm) { geometry_ = mm; }
    void setFont(const QFont& font) { font_ = font; }
    QFont font(const QFont& inherited) const { return font_.value_or(inherited); }
    void setAlignment(Qt::Alignment alignment) { alignment_ = alignment; }
    Qt::Alignment alignment() const { return alignment_; }
    void setFrame(Frame frame) { frame_ = frame; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    void setColor(QColor color) { color_ = color; }
    QColor color() const { return color_; }

    void emitTo(Page& page, const PrintContext& context) const;

protected:
    // The element's box on the page; a width of 0 reaches the band's right edge.
    QRectF box(const PrintContext& context) const;
    void emitText(Page& page, const PrintContext& context, const QString& text) const;
    virtual void emitContent(Page& page, const PrintContext& context) const = 0;

private:
    QString name_;
    QRectF geometry_;
    std::optional<QFont> font_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
    Frame frame_;
    QColor color_ = Qt::black;
    bool visible_ = true;
};

// A fixed text, set from code before printing.
class Label : public Element {
public:
    Label(QString name, QRectF geometry, QString text = {}) : Element(std::move(name), geometry), text_(std::move(text)) {}
    void setText(QString text) { text_ = std::move(text); }
    const QString& text() const { return text_; }

protected:
    void emitContent(Page& page, const PrintContext& context) const override { emitText(page, context, text_); }

private:
    QString text_;
};

// A column of a data source; an empty source name means the report's detail source.
class Field : public Element {
public:
    Field(QString name, QRectF geometry, QString source, QString column, Format format = {})
        : Element(std::move(name), geometry), source_(std::move(source)), column_(std::move(column)), format_(std::move(format)) {}
    void setFormat(Format format) { format_ = std::move(format); }

protected:
    void emitContent(Page& page, const PrintContext& context) const override;

private:
    QString source_;
    QString column_;
    Format format_;
};

// A sum or count over the detail rows: in a group footer or header since the group began,
// elsewhere since the report began.
class Expression : public Element {
public:
    enum class Function { Sum, Count };
    using Term = std::function<QVariant(const Row&)>;

    Expression(QString name, QRectF geometry, Function function, QString column, Format format = Format::number(2))
        : Element(std::move(name), geometry), function_(function), column_(std::move(column)), format_(std::move(format)) {}
    // A computed term in place of a column (for instance quantity times price).
    void setTerm(Term term) { term_ = std::move(term); }
    void setFormat(Format format) { format_ = std::move(format); }

    void reset() { sum_ = 0; count_ = 0; }
    void accumulate(const Row& row);
    QVariant result() const;

protected:
    void emitContent(Page& page, const PrintContext& context) const override;

private:
    Function function_;
    QString column_;
    Format format_;
    Term term_;
    double sum_ = 0;
    qint64 count_ = 0;
};

// Values the report itself knows; `prefix` stands before them ("Hoja: " + page number).
class SysData : public Element {
public:
    enum class Kind { Date, Time, DateTime, PageNumber, DetailNumber, ReportTitle };
    SysData(QString name, QRectF geometry, Kind kind, QString prefix = {})
        : Element(std::move(name), geometry), kind_(kind), prefix_(std::move(prefix)) {}

protected:
    void emitContent(Page& page, const PrintContext& context) const override;

private:
    Kind kind_;
    QString prefix_;
};

// An image set from code or bytes, or read from a blob column.
class Picture : public Element {
public:
    Picture(QString name, QRectF geometry) : Element(std::move(name), geometry) {}
    void setImage(QImage image) { image_ = std::move(image); }
    bool setImageData(const QByteArray& bytes); // false when the bytes are no image
    void bindTo(QString source, QString column) { source_ = std::move(source); column_ = std::move(column); }
    void setStretch(bool stretch) { stretch_ = stretch; }
    void setCenter(bool center) { center_ = center; }

protected:
    void emitContent(Page& page, const PrintContext& context) const override;

private:
    QImage image_;
    QString source_;
    QString column_;
    bool stretch_ = false;
    bool center_ = false;
};

class Shape : public Element {
public:
    enum class Kind { Rectangle, Circle, HorizontalLine, VerticalLine };
    Shape(QString name, QRectF geometry, Kind kind) : Element(std::move(name), geometry), kind_(kind) {}
    void setPen(double widthMm, Qt::PenStyle style = Qt::SolidLine) { penWidth_ = widthMm; penStyle_ = style; }
    void setBrush(QColor brush) { brush_ = brush; }

protected:
    void emitContent(Page& page, const PrintContext& context) const override;

private:
    Kind kind_;
    double penWidth_ = 0.2;
    Qt::PenStyle penStyle_ = Qt::SolidLine;
    QColor brush_;
};

// A barcode of a fixed text or a column: filled bars `moduleWidth` mm per module, as high as the box,
// from the box's left edge (centred when the alignment says so). A code that does not fit the
// symbology shows itself and a note in place of bars.
class Barcode : public Element {
public:
    Barcode(QString name, QRectF geometry, QString source, QString column)
        : Element(std::move(name), geometry), source_(std::move(source)), column_(std::move(column)) {}
    void setText(QString text) { text_ = std::move(text); }
    QString value(const PrintContext& context) const;
    void setSymbology(Symbology symbology) { symbology_ = symbology; }
    Symbology symbology() const { return symbology_; }
    void setModuleWidth(double mm) { moduleWidth_ = mm; }
    double moduleWidth() const { return moduleWidth_; }

    // What the element draws, for a box anywhere (the label window's sample draws through it too).
    static void draw(Page& page, const QRectF& box, Symbology symbology, const QString& code, double moduleWidthMm,
                     const QFont& font, Qt::Alignment alignment, QColor color = Qt::black);

protected:
    void emitContent(Page& page, const PrintContext& context) const override;

private:
    QString source_;
    QString column_;
    QString text_;
    Symbology symbology_ = Symbology::Ean13;
    double moduleWidth_ = 0.2;
};

enum class BandType { PageHeader, Title, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

class Band {
public:
    Band(BandType type, double heightMm) : type_(type), height_(heightMm) {}
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandType type() const { return type_; }
    double height() const { return height_; }
    void setHeight(double mm) { height_ = mm; }
    void setFrame(Frame frame) { frame_ = frame; }
    void setFont(const QFont& font) { font_ = font; }
    QFont font(const QFont& inherited) const { return font_.value_or(inherited); }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Detail and group bands flow in the report's columns; the others span the page.
    bool inColumns() const
    {
        return type_ == BandType::Detail || type_ == BandType::GroupHeader || type_ == BandType::GroupFooter;
    }

    template <typename T, typename... Args>
    T& add(Args&&... args)
    {
        auto element = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *element;
        elements_.push_back(std::move(element));
        return ref;
    }
    Element* element(const QString& name) const;
    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }

    void emitTo(Page& page, const PrintContext& context) const;

private:
    BandType type_;
    double height_;
    Frame frame_;
    std::optional<QFont> font_;
    bool enabled_ = true;
    std::vector<std::unique_ptr<Element>> elements_;
};

} // namespace report
