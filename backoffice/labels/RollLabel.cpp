/*
 * Makes the roll label in two steps: html() writes three styled paragraphs for a text area, and
 * page() reads that area's document back into positioned text items. Since page() works from the
 * document, it prints what the text area holds at that moment, including several labels one below
 * the other.
 */
#include "RollLabel.h"

#include "report/Format.h"

#include <QTextBlock>
#include <QTextDocument>

namespace backoffice {

QString RollLabel::price(double prun)
{
    return QStringLiteral("$ ") + report::formatNumber(prun, 2);
}

QString RollLabel::html(double prun, const QString& codfab, const QString& artzip)
{
    // Both places are filled in one arg() call, so a "%1" inside an article's text is not taken
    // for a placeholder. Escaping keeps "<" or "&" in a text from being read as markup.
    const QString line = QStringLiteral("<p align=\"center\" style=\"margin:0\"><span style=\"%1\">%2</span></p>");
    return line.arg(QStringLiteral("font-size:48pt; color:#000000"), price(prun).toHtmlEscaped())
        + line.arg(QStringLiteral("font-size:10pt; font-style:italic; color:#0000ff"), codfab.toHtmlEscaped())
        + line.arg(QStringLiteral("font-size:10pt; color:#000000"), artzip.toHtmlEscaped());
}

report::PageSet RollLabel::page(const QTextDocument& text, const QSizeF& pageSizeMm)
{
    report::PageSet set;
    set.title = QStringLiteral("Etiqueta");
    set.pageSizeMm = pageSizeMm;
    set.pages.emplace_back();
    double y = 0;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        QTextCharFormat format = block.charFormat();
        // The span's font and colour belong to the text fragment, not to the block; an empty
        // paragraph has no fragment and keeps the block's format.
        if (block.begin() != block.end())
            format = block.begin().fragment().charFormat();
        QFont font = format.font();
        // A font sized in pixels reports -1 points, which would give a negative line height.
        if (font.pointSizeF() <= 0)
            font.setPointSizeF(10);
        // Line height from the point size (1 pt = 0.3528 mm) with room for accents and descenders.
        const double height = font.pointSizeF() * 0.3528 * 1.3;
        report::PageItem item;
        item.kind = report::PageItem::Kind::Text;
        item.rect = QRectF(0, y, pageSizeMm.width(), height);
        item.text = block.text();
        item.font = font;
        item.alignment = int(Qt::AlignHCenter | Qt::AlignTop);
        item.color = format.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : format.foreground().color();
        set.pages.back().items.push_back(std::move(item));
        // A 48 pt price takes about 22.0 mm and each 10 pt line about 4.6 mm, so one label is
        // about 31.2 mm high.
        y += height;
    }
    return set;
}

} // namespace backoffice
