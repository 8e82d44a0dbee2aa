/*
 * Shows a report in its own window while the pages are still being made. open() creates and shows
 * the window, then run() calls the view's generate(); the view's signals lead to updateControls(),
 * which sets the page label and buttons to match. running_ and closeAfterRun_ link run() with
 * closeEvent(): a close during the run only asks the view to stop, and run() frees the window once
 * generate() has returned. The report is held by a QPointer, so the window can outlive it.
 */
#include "report/StandardPreview.h"

#include "report/PageView.h"
#include "report/Report.h"
#include "ui/DialogService.h"
#include "ui/ErrorText.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace report {

namespace {

QToolButton* toolButton(QWidget* parent, QLayout* layout, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    layout->addWidget(b);
    return b;
}

} // namespace

StandardPreview* StandardPreview::open(Report& report)
{
    auto* window = new StandardPreview(report);
    window->show();
    // The guard turns null if the window is destroyed during run(). After a close during the run
    // the object may still exist, because deleteLater() only queues the deletion; closeAfterRun_
    // then makes the result null as well.
    QPointer<StandardPreview> guard(window);
    window->run();
    return guard && !guard->closeAfterRun_ ? guard.data() : nullptr;
}

StandardPreview::StandardPreview(Report& report, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , report_(&report)
    , view_(new PageView(this))
{
    setWindowTitle(report.title().isEmpty() ? QStringLiteral("Vista previa")
                                            : QStringLiteral("Vista previa - ") + report.title());
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    layout->addWidget(view_, 1);

    zoomFit = toolButton(this, bar, QStringLiteral("Página entera"), QStringLiteral("Ver la página entera"));
    zoom100 = toolButton(this, bar, QStringLiteral("100 %"), QStringLiteral("Tamaño real"));
    zoomWidth = toolButton(this, bar, QStringLiteral("Ancho"), QStringLiteral("Ancho de la página"));
    auto* zooms = new QButtonGroup(this);
    for (QToolButton* b : {zoomFit, zoom100, zoomWidth}) {
        b->setCheckable(true);
        zooms->addButton(b);
    }
    firstPage = toolButton(this, bar, QStringLiteral("|<"), QStringLiteral("Primera página"));
    priorPage = toolButton(this, bar, QStringLiteral("<"), QStringLiteral("Página anterior"));
    nextPage = toolButton(this, bar, QStringLiteral(">"), QStringLiteral("Página siguiente"));
    lastPage = toolButton(this, bar, QStringLiteral(">|"), QStringLiteral("Última página"));
    pageLabel = new QLabel(this);
    bar->addWidget(pageLabel);
    bar->addStretch(1);
    printButton = toolButton(this, bar, QStringLiteral("Imprimir"), QStringLiteral("Imprimir el reporte"));
    closeButton = toolButton(this, bar, QStringLiteral("Cerrar"), QStringLiteral("Cerrar la vista previa"));

    connect(zoomFit, &QToolButton::clicked, view_, &PageView::zoomToFit);
    connect(zoom100, &QToolButton::clicked, view_, [this] { view_->setZoom(100); });
    connect(zoomWidth, &QToolButton::clicked, view_, &PageView::zoomToWidth);
    connect(firstPage, &QToolButton::clicked, view_, [this] { view_->setPage(1); });
    connect(priorPage, &QToolButton::clicked, view_, [this] { view_->setPage(view_->page() - 1); });
    connect(nextPage, &QToolButton::clicked, view_, [this] { view_->setPage(view_->page() + 1); });
    connect(lastPage, &QToolButton::clicked, view_, [this] { view_->setPage(view_->pageCount()); });
    connect(printButton, &QToolButton::clicked, this, &StandardPreview::print);
    connect(closeButton, &QToolButton::clicked, this, &QWidget::close);
    connect(view_, &PageView::pageAdded, this, &StandardPreview::updateControls);
    connect(view_, &PageView::pageChanged, this, &StandardPreview::updateControls);
    connect(view_, &PageView::reportStateChanged, this, &StandardPreview::updateControls);

    // setChecked() does not emit clicked, so zoomToFit() has to be called too, or the view would
    // not match the checked button.
    zoomFit->setChecked(true);
    view_->zoomToFit();
    view_->attach(&report);
    resize(800, 900);
    updateControls();
}

StandardPreview::~StandardPreview() = default;

bool StandardPreview::run()
{
    running_ = true;
    bool done = false;
    // An exception ends here as a message: done stays false, and the lines below still reset the
    // flag, refresh the buttons and free a closed window.
    try {
        done = view_->generate();
    } catch (const std::exception& e) {
        ui::DialogService::instance().error(this, ui::errorText(e));
    }
    running_ = false;
    updateControls();
    if (closeAfterRun_)
        deleteLater();
    return done;
}

void StandardPreview::updateControls()
{
    const int page = view_->page();
    const int count = view_->pageCount();
    pageLabel->setText(count == 0 ? QString() : QStringLiteral("Página %1 de %2").arg(page).arg(count));
    // On page 1 of 3 the two backward buttons are off and the two forward ones on; on page 3 it is
    // the reverse. This also keeps the page() - 1 and page() + 1 of the click handlers between 1
    // and the count.
    firstPage->setEnabled(page > 1);
    priorPage->setEnabled(page > 1);
    nextPage->setEnabled(page < count);
    lastPage->setEnabled(page < count);
    printButton->setEnabled(!view_->generating() && count > 0);
}

void StandardPreview::print()
{
    if (view_->generating() || view_->pageCount() == 0)
        return;
    QPrinter fallback(QPrinter::HighResolution);
    // A reference, so what the user picks in the dialog lands in the report's own printer; the
    // fallback serves when the report is gone.
    QPrinter& printer = report_ ? report_->printer() : fallback;
    QPrintDialog dialog(&printer, this);
    if (ui::DialogService::instance().execDialog(&dialog) != QDialog::Accepted)
        return;
    // The report may have gone while the dialog was open, hence the second test of report_ below.
    // It is told only about a print that succeeded.
    const Result printed = view_->pages().print(printer);
    if (!printed)
        ui::DialogService::instance().error(this, printed.error);
    else if (report_)
        report_->previewPrinted();
}

void StandardPreview::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (report_)
        report_->previewEnded();
    if (running_) {
        // Freed once the run has stopped, never under it.
        view_->stopGenerating();
        closeAfterRun_ = true;
        return;
    }
    deleteLater();
}

} // namespace report
