#pragma once
// The page view of a preview: shows one page of a PageSet at a zoom. Attached to a report it copies
// each page in as the report makes it, so what it shows stays when the report is run again or freed.

#include "report/PageSet.h"
#include "report/Report.h"

#include <QPointer>
#include <QScrollArea>

class QLabel;

namespace report {

class PageView : public QScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { Fixed, WholePage, PageWidth };
    static constexpr int MinZoom = 10;
    static constexpr int MaxZoom = 300;

    explicit PageView(QWidget* parent = nullptr);
    ~PageView() override;

    // Follows `report` until its run ends (a run under way is joined); the view keeps the pages.
    void attach(Report* report);
    void detach();
    Report* report() const { return report_; }
    // Runs the attached report letting window messages through between pages. When the report is
    // already running (for another preview) the view only follows it. False when not run to its end;
    // a source's error propagates.
    bool generate();
    bool generating() const { return following_ && report_ && report_->state() == Report::State::Busy; }
    void stopGenerating();

    // Pages of a loaded file; the view no longer follows a report.
    void setPages(PageSet pages);
    const PageSet& pages() const { return pages_; }
    int pageCount() const { return pages_.pageCount(); }

    int page() const { return page_; } // 1-based; 0 with no pages
    void setPage(int page);             // clamped to the pages there are

    int zoom() const { return zoom_; }  // percent of the paper's real size
    ZoomMode zoomMode() const { return mode_; }
    void setZoom(int percent);          // fixed zoom
    void zoomToFit();                   // the whole page in the window
    void zoomToWidth();                 // the page's width in the window

signals:
    void pageAdded(int count);
    void reportStateChanged(report::Report::State state);
    void pageChanged(int page);
    void zoomChanged(int percent);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void catchUp(int complete);
    void applyMode();
    void setZoomValue(int percent);
    void render();
    double dotsPerMm() const;

    QPointer<Report> report_;
    bool following_ = false;
    QMetaObject::Connection pageConnection_;
    QMetaObject::Connection stateConnection_;
    PageSet pages_;
    int page_ = 0;
    int zoom_ = 100;
    ZoomMode mode_ = ZoomMode::Fixed;
    QLabel* canvas_;
};

} // namespace report
