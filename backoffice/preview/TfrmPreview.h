#pragma once
// "Vista preliminar": the preview window of the back office's reports. A new window per preview,
// freed when closed; several may be open at once. The report runs into it page by page while the
// window stays usable; printing waits until the run has finished.

#include "report/Report.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QSpinBox;
class QToolButton;
class QHBoxLayout;

namespace report {
class PageView;
}

namespace backoffice {

class TfrmPreview : public QWidget {
    Q_OBJECT
public:
    // What each report's preview event does: create the window with the caption
    // "Generando reporte, espere por favor...", attach it to the report, give it AllowPrint, show it,
    // and run the report. Null when the window was closed before the run ended.
    static TfrmPreview* showPreview(report::Report& report, int allowPrint = 1);
    // Makes `report` preview in this window; `allowPrint` is asked each time (some reports allow
    // printing only after their first preview has ended).
    static void useFor(report::Report& report, std::function<int()> allowPrint = {});

    explicit TfrmPreview(QWidget* parent = nullptr);
    ~TfrmPreview() override;

    QPointer<report::Report> PreviewReport;
    int AllowPrint = 1;

    // Controls of the top bar.
    QLabel* lbPage = nullptr;
    QSpinBox* sePage = nullptr;
    QToolButton* sbFirst = nullptr;
    QToolButton* sbPrior = nullptr;
    QToolButton* sbNext = nullptr;
    QToolButton* sbLast = nullptr;
    QToolButton* sbFit = nullptr;
    QToolButton* sb100 = nullptr;
    QToolButton* sbWidth = nullptr;
    QLabel* lbZoom = nullptr;
    QSpinBox* seZoom = nullptr;
    QToolButton* sbSetup = nullptr;
    QToolButton* sbPrint = nullptr;
    QLabel* lbCopies = nullptr;
    QSpinBox* seCopies = nullptr;
    QToolButton* sbOpen = nullptr;
    QToolButton* sbSave = nullptr;
    QToolButton* sbSalir = nullptr;
    report::PageView* QRPreview = nullptr;

    void attach(report::Report& report); // PreviewReport and the page view
    bool runReport();                      // runs the attached report; false when it did not end

    // Actions of the buttons (also reached by tests).
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void zoomFit();
    void zoomActualSize();
    void zoomPageWidth();
    void printPages();
    void printerSetup();
    void saveAs();
    void loadSaved();

    bool isRunning() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void applyAllowPrint();
    void initView();
    void onPageAdded(int count);
    void updateCaption();
    void updateButtons();
    void showZoom();
    QString reportTitle() const;

    QHBoxLayout* toolBar_ = nullptr;
    report::Report::State state_ = report::Report::State::Ready; // of this window's run
    bool initPending_ = true;
    bool running_ = false;
    bool closeWhenDone_ = false;
    QString loadedTitle_;   // the title of a loaded file
    bool loaded_ = false;
};

} // namespace backoffice
