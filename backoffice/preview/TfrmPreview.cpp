/*
 * Shows a report in a window of its own while its pages are still being made, and lets the user
 * browse, zoom, print, save or reopen them. showPreview attaches the report, shows the window and
 * then runs the report; the page view signals each new page, and the first one after a show sets
 * up page 1 and the zoom. running_ and the page view's own generating state together hold back
 * printing, saving and loading until the run ends. A window closed during its run is deleted only
 * when runReport regains control.
 */
#include "TfrmPreview.h"

#include "ErrorDictionary.h"
#include "report/PageView.h"
#include "report/Report.h"
#include "ui/DialogService.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

namespace backoffice {

namespace {

QToolButton* toolButton(QWidget* parent, QHBoxLayout* bar, const QString& name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(b);
    return b;
}

// Errors of printing and files go to the program's error handler like any other.
void reportError(QWidget* parent, const report::Result& result)
{
    // A true result passes silently; only a failed one has its text put into an exception object,
    // which is handed over without being thrown.
    if (!result)
        AppException(parent, std::runtime_error(result.error.toStdString()));
}

QString stateText(report::Report::State state)
{
    switch (state) {
    case report::Report::State::Ready: return QStringLiteral(" LISTO");
    case report::Report::State::Busy: return QStringLiteral(" OCUPADO");
    case report::Report::State::Finished: return QStringLiteral(" TERMINADO");
    }
    return {};
}

QPrinter& fallbackPrinter()
{
    // Pages of a report already freed still print, on the default printer.
    static std::unique_ptr<QPrinter> printer;
    // Creation waits for the first use; the one printer is then shared by windows whose report is
    // gone, so settings chosen there last until the program ends.
    if (!printer)
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer;
}

} // namespace

TfrmPreview* TfrmPreview::showPreview(report::Report& report, int allowPrint)
{
    auto* window = new TfrmPreview;
    window->setWindowTitle(QStringLiteral("Generando reporte, espere por favor..."));
    window->attach(report);
    // Set before the window is shown, because showEvent reads it to decide whether the print
    // controls appear.
    window->AllowPrint = allowPrint;
    window->showMaximized();
    // The user can close the window while runReport is working. Closing then sets closeWhenDone_
    // and leaves the deletion to the event loop, so the flag is tested as well as the pointer: a
    // window that still exists may already be on its way out.
    QPointer<TfrmPreview> guard(window);
    window->runReport();
    return guard && !guard->closeWhenDone_ ? guard.data() : nullptr;
}

void TfrmPreview::useFor(report::Report& report, std::function<int()> allowPrint)
{
    // The handler keeps its own copy of allowPrint, and an empty function counts as 1, printing
    // allowed. The returned window is dropped because it deletes itself on closing.
    report.setPreviewHandler([allowPrint](report::Report& r) { showPreview(r, allowPrint ? allowPrint() : 1); });
}

TfrmPreview::TfrmPreview(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Vista preliminar"));
    createControls();
}

TfrmPreview::~TfrmPreview() = default;

void TfrmPreview::createControls()
{
    auto* layout = new QVBoxLayout(this);
    toolBar_ = new QHBoxLayout;
    layout->addLayout(toolBar_);

    lbPage = new QLabel(QStringLiteral("Pa&g:"), this);
    toolBar_->addWidget(lbPage);
    sePage = new QSpinBox(this);
    sePage->setObjectName(QStringLiteral("sePage"));
    sePage->setRange(1, 1);
    lbPage->setBuddy(sePage);
    toolBar_->addWidget(sePage);
    sbFirst = toolButton(this, toolBar_, QStringLiteral("sbFirst"), QStringLiteral("|<"), QStringLiteral("Ir a la primera página"));
    sbPrior = toolButton(this, toolBar_, QStringLiteral("sbPrior"), QStringLiteral("<"), QStringLiteral("Ir a la página anterior"));
    sbNext = toolButton(this, toolBar_, QStringLiteral("sbNext"), QStringLiteral(">"), QStringLiteral("Ir a la siguiente página"));
    sbLast = toolButton(this, toolBar_, QStringLiteral("sbLast"), QStringLiteral(">|"), QStringLiteral("Ir a la ultima página"));

    sbFit = toolButton(this, toolBar_, QStringLiteral("sbFit"), QStringLiteral("Ajustar"), QStringLiteral("Ajustar al ancho"));
    sb100 = toolButton(this, toolBar_, QStringLiteral("sb100"), QStringLiteral("100 %"), QStringLiteral("Tamaño real"));
    sbWidth = toolButton(this, toolBar_, QStringLiteral("sbWidth"), QStringLiteral("Ancho"), QStringLiteral("Ancho de la página"));
    auto* zooms = new QButtonGroup(this);
    zooms->setExclusive(true);
    for (QToolButton* b : {sbFit, sb100, sbWidth}) {
        b->setCheckable(true);
        zooms->addButton(b);
    }
    lbZoom = new QLabel(QStringLiteral("&Zoom"), this);
    toolBar_->addWidget(lbZoom);
    seZoom = new QSpinBox(this);
    seZoom->setObjectName(QStringLiteral("seZoom"));
    seZoom->setRange(report::PageView::MinZoom, report::PageView::MaxZoom);
    seZoom->setSingleStep(10);
    seZoom->setValue(100);
    lbZoom->setBuddy(seZoom);
    toolBar_->addWidget(seZoom);

    sbSetup = toolButton(this, toolBar_, QStringLiteral("sbSetup"), QStringLiteral("Impresora"), QStringLiteral("Configurar impresora"));
    sbPrint = toolButton(this, toolBar_, QStringLiteral("sbPrint"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir..."));
    lbCopies = new QLabel(QStringLiteral("Copias"), this);
    toolBar_->addWidget(lbCopies);
    seCopies = new QSpinBox(this);
    seCopies->setObjectName(QStringLiteral("seCopies"));
    seCopies->setRange(1, 99);
    lbCopies->setBuddy(seCopies);
    toolBar_->addWidget(seCopies);
    sbOpen = toolButton(this, toolBar_, QStringLiteral("sbOpen"), QStringLiteral("Abrir"), QStringLiteral("Abrir reporte guardado..."));
    sbSave = toolButton(this, toolBar_, QStringLiteral("sbSave"), QStringLiteral("Guardar"), QStringLiteral("Guardar Como..."));
    sbSalir = toolButton(this, toolBar_, QStringLiteral("sbSalir"), QStringLiteral("&Salir"), QStringLiteral("CERRAR Vista preliminar"));
    toolBar_->addStretch(1);

    QRPreview = new report::PageView(this);
    QRPreview->setObjectName(QStringLiteral("QRPreview"));
    layout->addWidget(QRPreview, 1);

    connect(sbFirst, &QToolButton::clicked, this, &TfrmPreview::firstPage);
    connect(sbPrior, &QToolButton::clicked, this, &TfrmPreview::priorPage);
    connect(sbNext, &QToolButton::clicked, this, &TfrmPreview::nextPage);
    connect(sbLast, &QToolButton::clicked, this, &TfrmPreview::lastPage);
    connect(sbFit, &QToolButton::clicked, this, &TfrmPreview::zoomFit);
    connect(sb100, &QToolButton::clicked, this, &TfrmPreview::zoomActualSize);
    connect(sbWidth, &QToolButton::clicked, this, &TfrmPreview::zoomPageWidth);
    connect(sbSetup, &QToolButton::clicked, this, &TfrmPreview::printerSetup);
    connect(sbPrint, &QToolButton::clicked, this, &TfrmPreview::printPages);
    connect(sbOpen, &QToolButton::clicked, this, &TfrmPreview::loadSaved);
    connect(sbSave, &QToolButton::clicked, this, &TfrmPreview::saveAs);
    connect(sbSalir, &QToolButton::clicked, this, &QWidget::close);
    // firstPage, priorPage, nextPage and lastPage only set this box; the view turns here. QSpinBox
    // emits valueChanged only on a real change, so asking for the page already shown does nothing.
    connect(sePage, &QSpinBox::valueChanged, this, [this](int page) {
        QCoreApplication::processEvents();
        QRPreview->setPage(page);
    });
    connect(seZoom, &QSpinBox::valueChanged, this, [this](int zoom) {
        QCoreApplication::processEvents();
        QRPreview->setZoom(zoom);
    });
    connect(QRPreview, &report::PageView::pageAdded, this, &TfrmPreview::onPageAdded);
    connect(QRPreview, &report::PageView::reportStateChanged, this, [this](report::Report::State state) {
        state_ = state;
        updateCaption();
        updateButtons();
    });
    connect(QRPreview, &report::PageView::zoomChanged, this, &TfrmPreview::showZoom);
    updateButtons();
}

void TfrmPreview::attach(report::Report& report)
{
    // A QPointer, so it turns null by itself if the report is destroyed while the window stays
    // open; later uses test it first.
    PreviewReport = &report;
    state_ = report.state();
    loaded_ = false;
    QRPreview->attach(&report);
}

bool TfrmPreview::isRunning() const
{
    return QRPreview->generating();
}

bool TfrmPreview::runReport()
{
    // Raised before generate, during which the window stays usable, so a click on Print or Open in
    // the middle of the run finds it busy.
    running_ = true;
    updateButtons();
    bool completed = false;
    try {
        completed = QRPreview->generate();
    } catch (...) {
        // Caught here so that the steps below still run: without them running_ would stay set and
        // a window closed meanwhile would never be deleted.
        AppException(this, std::current_exception());
    }
    running_ = false;
    // closeEvent has already detached the view and told the report, so only the deletion is left.
    // Caption and buttons are not touched.
    if (closeWhenDone_) {
        deleteLater();
        return false;
    }
    updateCaption();
    updateButtons();
    return completed;
}

void TfrmPreview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    initPending_ = true;
    applyAllowPrint();
}

void TfrmPreview::applyAllowPrint()
{
    // The buttons after them in the bar move left into the gap.
    const bool allowed = AllowPrint != 0;
    for (QWidget* w : {static_cast<QWidget*>(sbPrint), static_cast<QWidget*>(sbSetup),
                       static_cast<QWidget*>(lbCopies), static_cast<QWidget*>(seCopies)}) {
        w->setVisible(allowed);
        w->setEnabled(allowed);
    }
    // The loop enabled the print controls by permission alone; this narrows the two buttons again
    // to an idle window that has pages.
    updateButtons();
}

void TfrmPreview::initView()
{
    initPending_ = false;
    // Blocked because setting the range and value could otherwise call setPage through the spin
    // box; the view is told directly below, even when the box already held 1.
    const QSignalBlocker block(sePage);
    // With no pages the range is 1 to 1, since the box has no page 0.
    sePage->setRange(1, std::max(1, QRPreview->pageCount()));
    sePage->setValue(1);
    QRPreview->setPage(1);
    sbFit->setChecked(true);
    QRPreview->zoomToFit();
    showZoom();
}

void TfrmPreview::onPageAdded(int count)
{
    // The first page after a show sets up the view; later pages only extend the range, so a user
    // who has moved on is not sent back to page 1.
    if (initPending_)
        initView();
    sePage->setMaximum(std::max(1, count));
    updateCaption();
}

QString TfrmPreview::reportTitle() const
{
    return loaded_ ? loadedTitle_ : QRPreview->pages().title;
}

void TfrmPreview::updateCaption()
{
    const int n = QRPreview->pageCount();
    if (n == 0)
        return;
    if (loaded_) {
        setWindowTitle(reportTitle() + QStringLiteral(" - ") + QString::number(n)
                       + (n == 1 ? QStringLiteral(" página") : QStringLiteral(" páginas")));
        return;
    }
    // A run of three pages in the Busy state reads "title - 3 paginas OCUPADO"; a loaded file has
    // no run state to show and returned above.
    setWindowTitle(reportTitle() + (n == 1 ? QStringLiteral(" - 1 página") : QStringLiteral(" - %1 paginas").arg(n))
                   + stateText(state_));
}

void TfrmPreview::updateButtons()
{
    // Printing, saving and loading wait for the run to end; navigation and zoom work meanwhile.
    const bool idle = !isRunning() && !running_;
    const bool hasPages = QRPreview->pageCount() > 0;
    // AllowPrint is tested again because this also runs on state changes and would otherwise
    // enable the buttons against the caller's wish.
    sbPrint->setEnabled(AllowPrint != 0 && idle && hasPages);
    sbSetup->setEnabled(AllowPrint != 0 && idle && hasPages);
    sbSave->setEnabled(idle && hasPages);
    sbOpen->setEnabled(idle);
}

void TfrmPreview::showZoom()
{
    // Blocked so that displaying the view's zoom is not taken as a zoom typed by the user and sent
    // back through setZoom.
    const QSignalBlocker block(seZoom);
    seZoom->setValue(QRPreview->zoom());
}

void TfrmPreview::firstPage()
{
    QCoreApplication::processEvents();
    sePage->setValue(1);
}

void TfrmPreview::priorPage()
{
    QCoreApplication::processEvents();
    if (sePage->value() >= 2)
        sePage->setValue(sePage->value() - 1);
}

void TfrmPreview::nextPage()
{
    QCoreApplication::processEvents();
    // The limit is the count of pages made so far, so during a run this can stop at a page that is
    // last only for now.
    if (sePage->value() < QRPreview->pageCount())
        sePage->setValue(sePage->value() + 1);
}

void TfrmPreview::lastPage()
{
    QCoreApplication::processEvents();
    // With no pages the value 0 is raised to the box's minimum, 1.
    sePage->setValue(QRPreview->pageCount());
}

void TfrmPreview::zoomFit()
{
    QCoreApplication::processEvents();
    // Needed when called from code: a click has already checked the button.
    sbFit->setChecked(true);
    QRPreview->zoomToFit();
    showZoom();
}

void TfrmPreview::zoomActualSize()
{
    QCoreApplication::processEvents();
    sb100->setChecked(true);
    QRPreview->setZoom(100);
    showZoom();
}

void TfrmPreview::zoomPageWidth()
{
    QCoreApplication::processEvents();
    sbWidth->setChecked(true);
    QRPreview->zoomToWidth();
    showZoom();
}

void TfrmPreview::printPages()
{
    // Checked here too, since printerSetup and other callers arrive without passing through the
    // button's enabled state.
    if (AllowPrint == 0 || isRunning() || running_ || QRPreview->pageCount() == 0)
        return;
    sbPrint->setEnabled(false);
    QPrinter& printer = PreviewReport ? PreviewReport->printer() : fallbackPrinter();
    printer.setCopyCount(seCopies->value());
    const report::Result printed = QRPreview->pages().print(printer);
    sbPrint->setEnabled(true);
    reportError(this, printed);
    if (printed && PreviewReport)
        PreviewReport->previewPrinted();
}

void TfrmPreview::printerSetup()
{
    if (AllowPrint == 0 || isRunning() || running_)
        return;
    QPrinter& printer = PreviewReport ? PreviewReport->printer() : fallbackPrinter();
    QPrintDialog dialog(&printer, this);
    if (ui::DialogService::instance().execDialog(&dialog) != QDialog::Accepted)
        return;
    // Accepting the dialog prints at once, unless the report carries a non-zero tag; then only the
    // printer settings are kept.
    if (!PreviewReport || PreviewReport->tag() == 0)
        printPages();
}

void TfrmPreview::saveAs()
{
    if (isRunning() || running_ || QRPreview->pageCount() == 0)
        return;
    std::vector<report::ExportFormat> formats = report::exportFormats();
    if (PreviewReport)
        formats.insert(formats.end(), PreviewReport->extraExportFormats().begin(), PreviewReport->extraExportFormats().end());
    QStringList filters{report::pageFileFilter()};
    for (const report::ExportFormat& f : formats)
        filters << f.filter;
    QFileDialog dialog(this, QStringLiteral("Guardar Como..."));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
    if (ui::DialogService::instance().execDialog(&dialog) != QDialog::Accepted)
        return;
    QString file = dialog.selectedFiles().value(0);
    if (file.isEmpty())
        return;
    const QString filter = dialog.selectedNameFilter();
    // Only the file name is searched, so a dot in a folder does not count: "/a.b/ventas" still
    // gets a suffix, while "ventas.txt" keeps its own.
    const bool noDot = !QFileInfo(file).fileName().contains(u'.');
    if (filter == filters.first() || filter.isEmpty()) {
        if (noDot)
            file += u'.' + report::pageFileSuffix();
        reportError(this, QRPreview->pages().save(file));
        return;
    }
    for (const report::ExportFormat& f : formats)
        if (f.filter == filter) {
            if (noDot)
                file += u'.' + f.suffix;
            reportError(this, f.write(QRPreview->pages(), file));
            return;
        }
}

void TfrmPreview::loadSaved()
{
    if (isRunning() || running_)
        return;
    const QString file = ui::DialogService::instance().openFileName(
        this, QStringLiteral("Abrir reporte guardado..."), QString(), QStringLiteral("Archivos de Reportes (*.qrp)|*.qrp"));
    if (file.isEmpty())
        return;
    report::PageSet loaded;
    // A missing or damaged file leaves the pages shown as they were.
    if (!QFileInfo(file).isFile() || !loaded.load(file)) {
        ui::DialogService::instance().info(this, QStringLiteral("No se puede abrir el archivo seleccionado: ") + file);
        return;
    }
    // Copied before the pages are moved away; a file without a title shows its path.
    loadedTitle_ = loaded.title.isEmpty() ? file : loaded.title;
    loaded_ = true;
    QRPreview->setPages(std::move(loaded));
    updateCaption();
    // Must follow setPages, as it takes the page range from the new pages; it also returns to page
    // 1 and the fitted zoom.
    initView();
    updateButtons();
}

void TfrmPreview::closeEvent(QCloseEvent* event)
{
    event->accept();
    // True when this close came in while runReport is still on the stack below, waiting for its
    // generate call to end.
    const bool ranHere = running_;
    if (ranHere)
        QRPreview->stopGenerating();
    QRPreview->detach();
    if (PreviewReport)
        PreviewReport->previewEnded();
    if (ranHere) {
        // Freed once the run has stopped, never under it.
        closeWhenDone_ = true;
        return;
    }
    deleteLater();
}

} // namespace backoffice
