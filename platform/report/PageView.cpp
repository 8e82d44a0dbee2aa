/*
 * Shows one page of its own page set as a pixmap in a scroll area and keeps up with a report while
 * that runs. attach() connects to the report's signals, and catchUp() then copies finished pages
 * over and shows the first. setPages() takes a ready set instead and cuts the tie to the report.
 * Drawing ends in render(), which uses page_ and zoom_; in the two fitting modes applyMode() works
 * the zoom out from the viewport. One attach() covers one run: once it ends, generate() returns
 * false until the next attach().
 */
#include "report/PageView.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollBar>

#include <algorithm>

namespace report {

namespace {
constexpr double mmPerInch = 25.4;
constexpr int viewMarginPx = 8; // room around the page inside the window
} // namespace

PageView::PageView(QWidget* parent)
    : QScrollArea(parent)
    , canvas_(new QLabel)
{
    canvas_->setAlignment(Qt::AlignCenter);
    canvas_->setBackgroundRole(QPalette::Dark);
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignCenter);
    setWidget(canvas_);
    setWidgetResizable(false);
}

PageView::~PageView()
{
    // The report's run is not stopped; only the connections go, before the members their handlers
    // use are destroyed.
    detach();
}

void PageView::attach(Report* report)
{
    detach();
    report_ = report;
    if (!report)
        return;
    following_ = true;
    pages_ = PageSet();
    pages_.title = report->title();
    pages_.pageSizeMm = report->pageSizeMm();
    page_ = 0;
    pageConnection_ = connect(report, &Report::pageReady, this, [this](int count) { catchUp(count); });
    stateConnection_ = connect(report, &Report::stateChanged, this, [this](Report::State state) {
        if (state != Report::State::Busy && report_) {
            // The run is over: the view keeps its own pages from here on.
            catchUp(report_->pages().pageCount());
            // Staying connected would let a later run append its pages after the ones already
            // held.
            disconnect(pageConnection_);
            disconnect(stateConnection_);
            following_ = false;
        }
        emit reportStateChanged(state);
    });
    // Joining a run already under way: every page but the one in the making is complete.
    if (report->state() == Report::State::Busy)
        catchUp(report->pages().pageCount() - 1);
}

void PageView::detach()
{
    disconnect(pageConnection_);
    disconnect(stateConnection_);
    following_ = false;
    report_ = nullptr;
}

bool PageView::generate()
{
    if (!report_ || !following_)
        return false;
    if (report_->state() == Report::State::Busy)
        return false; // another preview runs it; the pages arrive here too
    // Messages let through during the run may detach this view or delete the report, so the guard
    // below uses its own tracked pointer instead of report_. It also resets the flag when a
    // source's error passes through.
    QPointer<Report> report = report_;
    report->setYieldBetweenPages(true);
    struct Restore {
        QPointer<Report>& r;
        ~Restore()
        {
            if (r)
                r->setYieldBetweenPages(false);
        }
    } restore{report};
    return report->prepare();
}

void PageView::stopGenerating()
{
    if (generating())
        report_->stop();
}

// `complete` counts finished pages from the first. With 3 pages held and 5 complete, indexes 3 and
// 4 are copied; a count no higher than what is held, or -1 when joining before the first page,
// adds nothing.
void PageView::catchUp(int complete)
{
    if (!report_)
        return;
    const PageSet& source = report_->pages();
    pages_.title = source.title;
    pages_.pageSizeMm = source.pageSizeMm;
    complete = std::min(complete, source.pageCount());
    const int before = pages_.pageCount();
    for (int i = before; i < complete; ++i)
        pages_.pages.push_back(source.pages[size_t(i)]);
    if (pages_.pageCount() == before)
        return;
    if (page_ == 0) {
        page_ = 1;
        applyMode();
        render();
        emit pageChanged(page_);
    }
    emit pageAdded(pages_.pageCount());
}

void PageView::setPages(PageSet pages)
{
    detach();
    pages_ = std::move(pages);
    page_ = pages_.isEmpty() ? 0 : 1;
    applyMode();
    // Needed even after applyMode(), which draws nothing when the zoom comes out unchanged.
    render();
    emit pageChanged(page_);
}

void PageView::setPage(int page)
{
    const int clamped = pages_.isEmpty() ? 0 : std::clamp(page, 1, pages_.pageCount());
    if (clamped == page_)
        return;
    page_ = clamped;
    render();
    emit pageChanged(page_);
}

double PageView::dotsPerMm() const
{
    return logicalDpiX() / mmPerInch;
}

void PageView::setZoom(int percent)
{
    mode_ = ZoomMode::Fixed;
    setZoomValue(percent);
}

void PageView::zoomToFit()
{
    mode_ = ZoomMode::WholePage;
    applyMode();
}

void PageView::zoomToWidth()
{
    mode_ = ZoomMode::PageWidth;
    applyMode();
}

// At 96 dots per inch a 210 mm page is about 794 pixels wide at 100 percent. A viewport 413 pixels
// wide leaves 397 inside the margins, so the page width mode gives 50.
void PageView::applyMode()
{
    if (mode_ == ZoomMode::Fixed)
        return;
    const QSizeF paper = pages_.pageSizeMm.isValid() && !pages_.pageSizeMm.isEmpty() ? pages_.pageSizeMm : QSizeF(210, 297);
    const double w = std::max(1, viewport()->width() - 2 * viewMarginPx);
    const double h = std::max(1, viewport()->height() - 2 * viewMarginPx);
    const double full = dotsPerMm();
    const double byWidth = w / (paper.width() * full);
    const double byHeight = h / (paper.height() * full);
    const double scale = mode_ == ZoomMode::PageWidth ? byWidth : std::min(byWidth, byHeight);
    setZoomValue(int(scale * 100));
}

void PageView::setZoomValue(int percent)
{
    percent = std::clamp(percent, MinZoom, MaxZoom);
    if (percent == zoom_)
        return;
    // Stored before drawing, because resizing the canvas can change the scroll bars and lead
    // through resizeEvent() back here; an equal zoom then returns at once.
    zoom_ = percent;
    render();
    emit zoomChanged(zoom_);
}

void PageView::render()
{
    if (page_ < 1 || page_ > pages_.pageCount()) {
        canvas_->setPixmap(QPixmap());
        canvas_->resize(0, 0);
        return;
    }
    const QImage image = pages_.pageImage(page_ - 1, dotsPerMm() * zoom_ / 100.0);
    canvas_->setPixmap(QPixmap::fromImage(image));
    canvas_->resize(image.size());
}

void PageView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    applyMode();
}

} // namespace report
