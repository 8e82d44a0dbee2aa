#pragma once
// The engine's own preview window, for reports without a preview event of their own: page
// navigation, zoom, print. A new window per preview, freed when closed.

#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;

namespace report {

class PageView;
class Report;

class StandardPreview : public QWidget {
    Q_OBJECT
public:
    // Shows the window and runs the report into it. Null when the window was closed during the run.
    static StandardPreview* open(Report& report);

    explicit StandardPreview(Report& report, QWidget* parent = nullptr);
    ~StandardPreview() override;

    PageView* view() const { return view_; }
    QToolButton* firstPage = nullptr;
    QToolButton* priorPage = nullptr;
    QToolButton* nextPage = nullptr;
    QToolButton* lastPage = nullptr;
    QToolButton* zoomFit = nullptr;
    QToolButton* zoom100 = nullptr;
    QToolButton* zoomWidth = nullptr;
    QToolButton* printButton = nullptr;
    QToolButton* closeButton = nullptr;
    QLabel* pageLabel = nullptr;

    void print(); // the print dialog, then every page

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool run();
    void updateControls();

    QPointer<Report> report_;
    PageView* view_;
    bool running_ = false;
    bool closeAfterRun_ = false;
};

} // namespace report
