/*
 * Keeps a report's bands, groups and sources, and runs them into pages. prepare() guards the state
 * and hands the work to a Generator, which writes straight into pages_, so the pages can be read
 * while the run is still going. Generator::run() reads the sources, then drives details(), which
 * passes bands to place(); place() breaks columns and pages, and put() draws at the current
 * position. After each page pageReady is emitted and, if yielding is on, window messages are
 * handled. Printing and PDF export run the report anew first.
 */
#include "report/Report.h"

#include "report/DocumentPrinter.h"

#include "report/StandardPreview.h"
#include "ui/Clock.h"

#include <QCoreApplication>
#include <QPrinter>

#include <algorithm>

namespace report {

Report::Report(QObject* parent) : QObject(parent) {}

Report::~Report() = default;

void Report::setColumns(int count, double spaceMm)
{
    columns_ = std::max(1, count);
    columnSpace_ = std::max(0.0, spaceMm);
}

void Report::setDetailSource(DataSource* source, QString name)
{
    detail_ = source;
    detailName_ = std::move(name);
}

// Names match without regard to case, and a repeated name replaces the earlier source. Only the
// pointer is kept, so the source must outlive the runs; a null one yields an empty row.
void Report::addSource(const QString& name, DataSource* source)
{
    for (auto& [n, s] : sources_)
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            s = source;
            return;
        }
    sources_.emplace_back(name, source);
}

// Rows are captured at the start of a run, so before the first run, or for an unknown name, the
// result is an empty row.
Row Report::sourceRow(const QString& name) const
{
    for (const auto& [n, row] : sourceRows_)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return row;
    return {};
}

// The reference survives later additions because the list holds pointers, but adding a second band
// of the same type destroys the first one together with its elements.
Band& Report::addBand(BandType type, double heightMm)
{
    Q_ASSERT(type != BandType::GroupHeader && type != BandType::GroupFooter);
    auto band = std::make_unique<Band>(type, heightMm);
    Band& ref = *band;
    auto same = std::find_if(bands_.begin(), bands_.end(), [type](const auto& b) { return b->type() == type; });
    if (same != bands_.end())
        *same = std::move(band);
    else
        bands_.push_back(std::move(band));
    return ref;
}

Band* Report::band(BandType type) const
{
    for (const auto& b : bands_)
        if (b->type() == type)
            return b.get();
    return nullptr;
}

Group& Report::addGroup(const QString& column)
{
    return addGroup([column](const Row& row) { return row.value(column); });
}

// Groups nest in the order they are added, the outermost first; details() relies on this when it
// compares keys.
Group& Report::addGroup(Group::Key key)
{
    groups_.push_back(std::make_unique<Group>(std::move(key)));
    return *groups_.back();
}

void Report::forEachBand(const std::function<void(Band&)>& f) const
{
    for (const auto& b : bands_)
        f(*b);
    for (const auto& g : groups_) {
        f(g->header);
        f(g->footer);
    }
}

// The first match wins, searching the plain bands before the groups, and each group's header
// before its footer.
Element* Report::element(const QString& name) const
{
    Element* found = nullptr;
    forEachBand([&](Band& b) {
        if (!found)
            found = b.element(name);
    });
    return found;
}

void Report::setState(State state)
{
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged(state);
}

namespace {

// Thrown between pages when the run was asked to stop.
struct Stopped {};

void resetExpressions(const Band& band)
{
    for (const auto& e : band.elements())
        if (auto* x = dynamic_cast<Expression*>(e.get()))
            x->reset();
}

} // namespace

// Lays the bands out on pages for one run of a report.
class Generator {
public:
    // Replaces the report's earlier pages and fixes the page geometry for the whole run. On a 297
    // mm page with 10 mm margins and a 15 mm footer, footerTop_ is 272. With 190 mm between the
    // margins, two columns 10 mm apart are 90 mm wide each.
    explicit Generator(Report& report) : r_(report), out_(report.pages_)
    {
        out_ = PageSet();
        out_.title = r_.title_;
        out_.pageSizeMm = r_.pageSize_;
        printedAt_ = ui::Clock::instance().now(); // the printing date and time SysData elements show
        const QMarginsF& m = r_.margins_;
        left_ = m.left();
        width_ = std::max(1.0, r_.pageSize_.width() - m.left() - m.right());
        top_ = m.top();
        const Band* footer = enabled(BandType::PageFooter);
        footerTop_ = r_.pageSize_.height() - m.bottom() - (footer ? footer->height() : 0);
        columnWidth_ = std::max(1.0, (width_ - (r_.columns_ - 1) * r_.columnSpace_) / r_.columns_);
    }

    void run()
    {
        r_.sourceRows_.clear();
        for (auto& [name, source] : r_.sources_) {
            Row row;
            if (source) {
                source->restart();
                if (source->next())
                    row = Row::capture(*source);
            }
            r_.sourceRows_.emplace_back(name, std::move(row));
        }
        // Totals left from an earlier run would otherwise carry over into this one.
        r_.forEachBand([](Band& b) { resetExpressions(b); });

        // The title and headers see the first detail row, as a dataset opened on its first record.
        bool any = false;
        if (r_.detail_) {
            r_.detail_->restart();
            any = r_.detail_->next();
            if (any)
                row_ = Row::capture(*r_.detail_);
        }
        // A report without detail rows still gets one page, with its title, headers, summary and
        // footer.
        startPage(true);
        if (any)
            details();
        // row_ still holds the last detail row here, since details() returns without replacing it.
        if (const Band* summary = enabled(BandType::Summary))
            place(*summary);
        finishPage();
    }

private:
    const Band* enabled(BandType type) const
    {
        const Band* b = r_.band(type);
        return b && b->isEnabled() ? b : nullptr;
    }

    // Reads one row ahead to learn which groups end. With groups by region and then city, a next
    // row in the same region but another city gives broken = 1: only the city footer prints, and
    // only the city header opens again. After the last row broken stays 0, so every group closes,
    // innermost first.
    void details()
    {
        DataSource& source = *r_.detail_;
        const auto& groups = r_.groups_;
        size_t opened = 0; // groups from this index inwards open before the row
        for (;;) {
            for (size_t g = opened; g < groups.size(); ++g) {
                // Reset on opening, not on closing, so the footer can still print the totals of
                // the group that ends.
                resetExpressions(groups[g]->header);
                resetExpressions(groups[g]->footer);
                place(groups[g]->header);
            }
            // Accumulating before the detail band is placed lets a running total include the row
            // being printed.
            r_.forEachBand([this](Band& b) {
                for (const auto& e : b.elements())
                    if (auto* x = dynamic_cast<Expression*>(e.get()))
                        x->accumulate(row_);
            });
            ++detailNumber_;
            if (const Band* detail = enabled(BandType::Detail))
                place(*detail);

            const bool more = source.next();
            Row next = more ? Row::capture(source) : Row();
            size_t broken = 0;
            if (more)
                while (broken < groups.size() && groups[broken]->key(next) == groups[broken]->key(row_))
                    ++broken;
            // Footers print with the group's last row still current.
            for (size_t g = groups.size(); g > broken; --g)
                place(groups[g - 1]->footer);
            if (!more)
                return;
            row_ = std::move(next);
            opened = broken;
        }
    }

    void startPage(bool first)
    {
        // Checked before the page is added, so a stopped run leaves no half-made page behind.
        if (r_.stopRequested_)
            throw Stopped{};
        out_.pages.emplace_back();
        ++pageNumber_;
        y_ = top_;
        column_ = 0;
        lowest_ = y_;
        if (const Band* b = enabled(BandType::PageHeader))
            put(*b, false);
        if (first)
            if (const Band* b = enabled(BandType::Title))
                put(*b, false);
        if (const Band* b = enabled(BandType::ColumnHeader))
            put(*b, false);
        // put() also sets this, but only when a band is printed; without any header the columns
        // start at the top margin.
        columnTop_ = y_;
    }

    void finishPage()
    {
        if (const Band* footer = enabled(BandType::PageFooter)) {
            y_ = footerTop_;
            put(*footer, false);
        }
        emit r_.pageReady(out_.pageCount());
        // Handlers run from here can call stop() or prepare(); the first takes effect at the next
        // startPage(), the second is refused because the state is Busy.
        if (r_.yield_)
            QCoreApplication::processEvents();
    }

    // Places a band below what is already on the page, moving to the next column or page when it
    // does not fit; a band taller than an empty page is printed cut.
    void place(const Band& band)
    {
        if (!band.isEnabled())
            return;
        const bool columnar = band.inColumns();
        // Columns may end at different heights, so a full-width band starts below the longest one.
        if (!columnar)
            y_ = std::max(y_, lowest_);
        // With footerTop_ at 272, a 10 mm band at 265 would end at 275 and moves on. A band
        // already at the top of its column stays, or one too tall for any page would break pages
        // forever. The small tolerance keeps rounding in summed heights from pushing out a band
        // that fits exactly.
        if (y_ + band.height() > footerTop_ + 1e-9 && y_ > columnTop_ + 1e-9) {
            if (columnar && column_ + 1 < r_.columns_) {
                ++column_;
                y_ = columnTop_;
            } else {
                finishPage();
                startPage(false);
            }
        }
        put(band, columnar);
    }

    void put(const Band& band, bool columnar)
    {
        const double x = columnar ? left_ + column_ * (columnWidth_ + r_.columnSpace_) : left_;
        const QRectF box(x, y_, columnar ? columnWidth_ : width_, band.height());
        PrintContext context{r_, row_, pageNumber_, detailNumber_, printedAt_, band.font(r_.font_), box};
        auto& items = out_.pages.back().items;
        // Remembers where this band's items begin, so that cutting leaves those of earlier bands
        // alone. The page footer is exempt because it lies below the limit by design.
        const size_t first = items.size();
        band.emitTo(out_.pages.back(), context);
        if (band.type() != BandType::PageFooter && box.bottom() > footerTop_ + 1e-9)
            cutAt(items, first, footerTop_);
        y_ += band.height();
        lowest_ = std::max(lowest_, y_);
        // Columns begin again at the left, directly under a full-width band.
        if (!columnar) {
            column_ = 0;
            columnTop_ = y_;
        }
    }

    // What a too tall band draws below `limit` is cut off.
    static void cutAt(std::vector<PageItem>& items, size_t first, double limit)
    {
        for (size_t i = first; i < items.size();) {
            PageItem& item = items[i];
            // A line may run upwards, with its bottom above its top, so the smaller of the two
            // decides whether the item lies wholly below the limit.
            if (std::min(item.rect.top(), item.rect.bottom()) >= limit) {
                items.erase(items.begin() + std::ptrdiff_t(i));
                continue;
            }
            if (item.rect.bottom() > limit) {
                // The picture is cropped in step with its rectangle, or it would be squeezed into
                // the shorter one. An image 20 mm high starting at 262 with the limit at 272 keeps
                // half, so 200 of 400 pixel rows. This must come before setBottom() changes the
                // height.
                if (item.kind == PageItem::Kind::Image && !item.image.isNull()) {
                    const double kept = (limit - item.rect.top()) / item.rect.height();
                    item.image = item.image.copy(0, 0, item.image.width(), std::max(1, int(item.image.height() * kept)));
                }
                item.rect.setBottom(limit);
            }
            ++i;
        }
    }

    Report& r_;
    PageSet& out_;
    QDateTime printedAt_;
    Row row_;
    int pageNumber_ = 0;
    int detailNumber_ = 0;
    double left_ = 0, width_ = 0, top_ = 0, footerTop_ = 0, columnWidth_ = 0;
    // y_ is where the next band goes, lowest_ the deepest point reached in any column of the page,
    // and columnTop_ where a new column starts.
    double y_ = 0, lowest_ = 0, columnTop_ = 0;
    int column_ = 0;
};

bool Report::prepare()
{
    if (state_ == State::Busy)
        return false;
    // Drops a stop() left from before this run, such as one that came after the last page of the
    // previous run had begun.
    stopRequested_ = false;
    setState(State::Busy);
    try {
        Generator(*this).run();
    } catch (const Stopped&) {
        stopRequested_ = false;
        setState(State::Ready);
        return false;
    } catch (...) {
        // Without the return to Ready the report would stay Busy and refuse every later run. Pages
        // made so far remain in pages_.
        stopRequested_ = false;
        setState(State::Ready);
        throw;
    }
    setState(State::Finished);
    return true;
}

void Report::preview()
{
    if (previewHandler_)
        previewHandler_(*this);
    else
        StandardPreview::open(*this);
}

// Created on first use and then kept, so settings made on it hold for later prints.
QPrinter& Report::printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

Result Report::print()
{
    return print(printer());
}

// A source's error leaves as an exception from prepare(), not as a failed Result, so callers have
// to handle both.
Result Report::print(QPrinter& target)
{
    if (!prepare())
        return Result::failure(QStringLiteral("El reporte se está generando; espere a que termine."));
    return DocumentPrinter(title_).print(pages_, target);
}

Result Report::exportPdf(const QString& path)
{
    if (!prepare())
        return Result::failure(QStringLiteral("El reporte se está generando; espere a que termine."));
    return pages_.exportPdf(path);
}

} // namespace report
