#pragma once
// A banded report: page header, title (first page), column header, detail once per row of the
// detail source with group headers and footers around it, summary, page footer. Generating it
// produces a PageSet page by page, so a preview can show each page as it comes.

#include "report/DataSource.h"
#include "report/Elements.h"
#include "report/PageSet.h"
#include "report/Result.h"

#include <QDateTime>
#include <QFont>
#include <QMarginsF>
#include <QObject>
#include <QSizeF>

#include <functional>
#include <memory>
#include <vector>

class QPrinter;

namespace report {

// Header and footer around the detail rows that share a key; a key change closes the group
// (and every inner one) and opens the next.
class Group {
public:
    using Key = std::function<QVariant(const Row&)>;
    explicit Group(Key key) : key(std::move(key)) {}
    Key key;
    Band header{BandType::GroupHeader, 0};
    Band footer{BandType::GroupFooter, 0};
};

class Report : public QObject {
    Q_OBJECT
public:
    enum class State { Ready, Busy, Finished };
    Q_ENUM(State)

    explicit Report(QObject* parent = nullptr);
    ~Report() override;

    void setTitle(QString title) { title_ = std::move(title); }
    const QString& title() const { return title_; }
    void setPageSizeMm(QSizeF size) { pageSize_ = size; }
    QSizeF pageSizeMm() const { return pageSize_; }
    void setMarginsMm(QMarginsF margins) { margins_ = margins; }
    QMarginsF marginsMm() const { return margins_; }
    // Detail and group bands flow down `count` columns `spaceMm` apart, left to right.
    void setColumns(int count, double spaceMm = 0);
    int columns() const { return columns_; }
    void setFont(const QFont& font) { font_ = font; }
    const QFont& font() const { return font_; }
    // Free for the caller, as the reports' tag was (printer setup prints when it is 0).
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

    // The detail band runs once per row of this source; fields with an empty source read it.
    void setDetailSource(DataSource* source, QString name = {});
    const QString& detailSourceName() const { return detailName_; }
    DataSource* detailSource() const { return detail_; }
    // Another source read at its first row (a company's one-row table).
    void addSource(const QString& name, DataSource* source);
    Row sourceRow(const QString& name) const;

    // One band of each of these kinds: PageHeader, Title, ColumnHeader, Detail, Summary, PageFooter.
    Band& addBand(BandType type, double heightMm);
    Band* band(BandType type) const;
    Group& addGroup(const QString& column);
    Group& addGroup(Group::Key key);
    const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }

    Element* element(const QString& name) const;
    template <typename T>
    T* find(const QString& name) const { return dynamic_cast<T*>(element(name)); }
    Label* label(const QString& name) const { return find<Label>(name); }

    // Runs the report over its sources; pages() grows as each page is made (pageReady). A source's
    // error (a db::DbError) propagates, leaving the state Ready and the pages made until then.
    // False when stopped, or when the report is already being run (a nested run would overwrite
    // the pages still in the making).
    bool prepare();
    // A preview keeps its window working while the report runs: window messages are let through
    // after each page, and stop() ends the run before the next page, keeping the pages made.
    void setYieldBetweenPages(bool yield) { yield_ = yield; }
    void stop() { stopRequested_ = true; }

    // The report's preview event: the program's own preview window. Without one, preview() opens
    // the engine's standard preview. Every preview calls previewEnded() when it closes.
    using PreviewHandler = std::function<void(Report&)>;
    void setPreviewHandler(PreviewHandler handler) { previewHandler_ = std::move(handler); }
    void preview();
    void previewEnded() { emit afterPreview(); }
    // A preview printed this report's pages without error.
    void previewPrinted() { emit printed(); }
    const PageSet& pages() const { return pages_; }
    State state() const { return state_; }

    // Formats a preview's save offers for this report besides the engine's own.
    void addExportFormat(ExportFormat format) { exportFormats_.push_back(std::move(format)); }
    const std::vector<ExportFormat>& extraExportFormats() const { return exportFormats_; }

    // The printer the report prints on: the default one unless changed (printer setup).
    QPrinter& printer();
    // Runs the report and prints it on printer(), or on `printer`, with no dialog; with no printer
    // to reach, as a PDF named after the title (DocumentPrinter).
    Result print();
    Result print(QPrinter& printer);
    Result exportPdf(const QString& path);

signals:
    // Another page is complete; `count` pages so far.
    void pageReady(int count);
    void stateChanged(report::Report::State state);
    // A preview of this report has been closed.
    void afterPreview();
    // A preview of this report has printed it.
    void printed();

private:
    friend class Generator;
    void setState(State state);
    void forEachBand(const std::function<void(Band&)>& f) const;

    QString title_;
    QSizeF pageSize_{210, 297};
    QMarginsF margins_{10, 10, 10, 10};
    int columns_ = 1;
    double columnSpace_ = 0;
    QFont font_;
    int tag_ = 0;
    DataSource* detail_ = nullptr;
    QString detailName_;
    std::vector<std::pair<QString, DataSource*>> sources_;
    std::vector<std::pair<QString, Row>> sourceRows_;
    std::vector<std::unique_ptr<Band>> bands_;
    std::vector<std::unique_ptr<Group>> groups_;
    PageSet pages_;
    State state_ = State::Ready;
    std::unique_ptr<QPrinter> printer_;
    bool yield_ = false;
    bool stopRequested_ = false;
    PreviewHandler previewHandler_;
    std::vector<ExportFormat> exportFormats_;
};

} // namespace report
