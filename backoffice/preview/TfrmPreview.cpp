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

QToolButton* boton(QWidget* parent, QHBoxLayout* bar, const QString& name, const QString& text, const QString& hint)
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
void informarError(QWidget* parent, const report::Result& result)
{
    if (!result)
        AppException(parent, std::runtime_error(result.error.toStdString()));
}

QString textoEstado(report::Report::State state)
{
    switch (state) {
    case report::Report::State::Ready: return QStringLiteral(" LISTO");
    case report::Report::State::Busy: return QStringLiteral(" OCUPADO");
    case report::Report::State::Finished: return QStringLiteral(" TERMINADO");
    }
    return {};
}

QPrinter& impresoraDeReserva()
{
    // Pages of a report already freed still print, on the default printer.
    static std::unique_ptr<QPrinter> printer;
    if (!printer)
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer;
}

} // namespace

TfrmPreview* TfrmPreview::mostrar(report::Report& report, int allowPrint)
{
    auto* window = new TfrmPreview;
    window->setWindowTitle(QStringLiteral("Generando reporte, espere por favor..."));
    window->attach(report);
    window->AllowPrint = allowPrint;
    window->showMaximized();
    QPointer<TfrmPreview> guard(window);
    window->generar();
    return guard && !guard->cerrarAlTerminar_ ? guard.data() : nullptr;
}

void TfrmPreview::usarEnReporte(report::Report& report, std::function<int()> allowPrint)
{
    report.setPreviewHandler([allowPrint](report::Report& r) { mostrar(r, allowPrint ? allowPrint() : 1); });
}

TfrmPreview::TfrmPreview(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Vista preliminar"));
    crearControles();
}

TfrmPreview::~TfrmPreview() = default;

void TfrmPreview::crearControles()
{
    auto* layout = new QVBoxLayout(this);
    barra_ = new QHBoxLayout;
    layout->addLayout(barra_);

    lbPage = new QLabel(QStringLiteral("Pa&g:"), this);
    barra_->addWidget(lbPage);
    sePage = new QSpinBox(this);
    sePage->setObjectName(QStringLiteral("sePage"));
    sePage->setRange(1, 1);
    lbPage->setBuddy(sePage);
    barra_->addWidget(sePage);
    sbFirst = boton(this, barra_, QStringLiteral("sbFirst"), QStringLiteral("|<"), QStringLiteral("Ir a la primera página"));
    sbPrior = boton(this, barra_, QStringLiteral("sbPrior"), QStringLiteral("<"), QStringLiteral("Ir a la página anterior"));
    sbNext = boton(this, barra_, QStringLiteral("sbNext"), QStringLiteral(">"), QStringLiteral("Ir a la siguiente página"));
    sbLast = boton(this, barra_, QStringLiteral("sbLast"), QStringLiteral(">|"), QStringLiteral("Ir a la ultima página"));

    sbFit = boton(this, barra_, QStringLiteral("sbFit"), QStringLiteral("Ajustar"), QStringLiteral("Ajustar al ancho"));
    sb100 = boton(this, barra_, QStringLiteral("sb100"), QStringLiteral("100 %"), QStringLiteral("Tamaño real"));
    sbWidth = boton(this, barra_, QStringLiteral("sbWidth"), QStringLiteral("Ancho"), QStringLiteral("Ancho de la página"));
    auto* zooms = new QButtonGroup(this);
    zooms->setExclusive(true);
    for (QToolButton* b : {sbFit, sb100, sbWidth}) {
        b->setCheckable(true);
        zooms->addButton(b);
    }
    lbZoom = new QLabel(QStringLiteral("&Zoom"), this);
    barra_->addWidget(lbZoom);
    seZoom = new QSpinBox(this);
    seZoom->setObjectName(QStringLiteral("seZoom"));
    seZoom->setRange(report::PageView::MinZoom, report::PageView::MaxZoom);
    seZoom->setSingleStep(10);
    seZoom->setValue(100);
    lbZoom->setBuddy(seZoom);
    barra_->addWidget(seZoom);

    sbSetup = boton(this, barra_, QStringLiteral("sbSetup"), QStringLiteral("Impresora"), QStringLiteral("Configurar impresora"));
    sbPrint = boton(this, barra_, QStringLiteral("sbPrint"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir..."));
    lbCopies = new QLabel(QStringLiteral("Copias"), this);
    barra_->addWidget(lbCopies);
    seCopies = new QSpinBox(this);
    seCopies->setObjectName(QStringLiteral("seCopies"));
    seCopies->setRange(1, 99);
    lbCopies->setBuddy(seCopies);
    barra_->addWidget(seCopies);
    sbOpen = boton(this, barra_, QStringLiteral("sbOpen"), QStringLiteral("Abrir"), QStringLiteral("Abrir reporte guardado..."));
    sbSave = boton(this, barra_, QStringLiteral("sbSave"), QStringLiteral("Guardar"), QStringLiteral("Guardar Como..."));
    sbSalir = boton(this, barra_, QStringLiteral("sbSalir"), QStringLiteral("&Salir"), QStringLiteral("CERRAR Vista preliminar"));
    barra_->addStretch(1);

    QRPreview = new report::PageView(this);
    QRPreview->setObjectName(QStringLiteral("QRPreview"));
    layout->addWidget(QRPreview, 1);

    connect(sbFirst, &QToolButton::clicked, this, &TfrmPreview::primera);
    connect(sbPrior, &QToolButton::clicked, this, &TfrmPreview::anterior);
    connect(sbNext, &QToolButton::clicked, this, &TfrmPreview::siguiente);
    connect(sbLast, &QToolButton::clicked, this, &TfrmPreview::ultima);
    connect(sbFit, &QToolButton::clicked, this, &TfrmPreview::ajustar);
    connect(sb100, &QToolButton::clicked, this, &TfrmPreview::tamanoReal);
    connect(sbWidth, &QToolButton::clicked, this, &TfrmPreview::anchoPagina);
    connect(sbSetup, &QToolButton::clicked, this, &TfrmPreview::configurarImpresora);
    connect(sbPrint, &QToolButton::clicked, this, &TfrmPreview::imprimir);
    connect(sbOpen, &QToolButton::clicked, this, &TfrmPreview::abrir);
    connect(sbSave, &QToolButton::clicked, this, &TfrmPreview::guardar);
    connect(sbSalir, &QToolButton::clicked, this, &QWidget::close);
    connect(sePage, &QSpinBox::valueChanged, this, [this](int page) {
        QCoreApplication::processEvents();
        QRPreview->setPage(page);
    });
    connect(seZoom, &QSpinBox::valueChanged, this, [this](int zoom) {
        QCoreApplication::processEvents();
        QRPreview->setZoom(zoom);
    });
    connect(QRPreview, &report::PageView::pageAdded, this, &TfrmPreview::paginaAgregada);
    connect(QRPreview, &report::PageView::reportStateChanged, this, [this](report::Report::State state) {
        estado_ = state;
        actualizarTitulo();
        actualizarBotones();
    });
    connect(QRPreview, &report::PageView::zoomChanged, this, &TfrmPreview::mostrarZoom);
    actualizarBotones();
}

void TfrmPreview::attach(report::Report& report)
{
    PreviewReport = &report;
    estado_ = report.state();
    cargado_ = false;
    QRPreview->attach(&report);
}

bool TfrmPreview::generando() const
{
    return QRPreview->generating();
}

bool TfrmPreview::generar()
{
    corriendo_ = true;
    actualizarBotones();
    bool terminado = false;
    try {
        terminado = QRPreview->generate();
    } catch (...) {
        AppException(this, std::current_exception());
    }
    corriendo_ = false;
    if (cerrarAlTerminar_) {
        deleteLater();
        return false;
    }
    actualizarTitulo();
    actualizarBotones();
    return terminado;
}

void TfrmPreview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    iniciarPendiente_ = true;
    aplicarAllowPrint();
}

void TfrmPreview::aplicarAllowPrint()
{
    // The buttons after them in the bar move left into the gap.
    const bool permitido = AllowPrint != 0;
    for (QWidget* w : {static_cast<QWidget*>(sbPrint), static_cast<QWidget*>(sbSetup),
                       static_cast<QWidget*>(lbCopies), static_cast<QWidget*>(seCopies)}) {
        w->setVisible(permitido);
        w->setEnabled(permitido);
    }
    actualizarBotones();
}

void TfrmPreview::iniciarVista()
{
    iniciarPendiente_ = false;
    const QSignalBlocker block(sePage);
    sePage->setRange(1, std::max(1, QRPreview->pageCount()));
    sePage->setValue(1);
    QRPreview->setPage(1);
    sbFit->setChecked(true);
    QRPreview->zoomToFit();
    mostrarZoom();
}

void TfrmPreview::paginaAgregada(int count)
{
    if (iniciarPendiente_)
        iniciarVista();
    sePage->setMaximum(std::max(1, count));
    actualizarTitulo();
}

QString TfrmPreview::titulo() const
{
    return cargado_ ? tituloCargado_ : QRPreview->pages().title;
}

void TfrmPreview::actualizarTitulo()
{
    const int n = QRPreview->pageCount();
    if (n == 0)
        return;
    if (cargado_) {
        setWindowTitle(titulo() + QStringLiteral(" - ") + QString::number(n)
                       + (n == 1 ? QStringLiteral(" página") : QStringLiteral(" páginas")));
        return;
    }
    setWindowTitle(titulo() + (n == 1 ? QStringLiteral(" - 1 página") : QStringLiteral(" - %1 paginas").arg(n))
                   + textoEstado(estado_));
}

void TfrmPreview::actualizarBotones()
{
    // Printing, saving and loading wait for the run to end; navigation and zoom work meanwhile.
    const bool libre = !generando() && !corriendo_;
    const bool paginas = QRPreview->pageCount() > 0;
    sbPrint->setEnabled(AllowPrint != 0 && libre && paginas);
    sbSetup->setEnabled(AllowPrint != 0 && libre && paginas);
    sbSave->setEnabled(libre && paginas);
    sbOpen->setEnabled(libre);
}

void TfrmPreview::mostrarZoom()
{
    const QSignalBlocker block(seZoom);
    seZoom->setValue(QRPreview->zoom());
}

void TfrmPreview::primera()
{
    QCoreApplication::processEvents();
    sePage->setValue(1);
}

void TfrmPreview::anterior()
{
    QCoreApplication::processEvents();
    if (sePage->value() >= 2)
        sePage->setValue(sePage->value() - 1);
}

void TfrmPreview::siguiente()
{
    QCoreApplication::processEvents();
    if (sePage->value() < QRPreview->pageCount())
        sePage->setValue(sePage->value() + 1);
}

void TfrmPreview::ultima()
{
    QCoreApplication::processEvents();
    sePage->setValue(QRPreview->pageCount());
}

void TfrmPreview::ajustar()
{
    QCoreApplication::processEvents();
    sbFit->setChecked(true);
    QRPreview->zoomToFit();
    mostrarZoom();
}

void TfrmPreview::tamanoReal()
{
    QCoreApplication::processEvents();
    sb100->setChecked(true);
    QRPreview->setZoom(100);
    mostrarZoom();
}

void TfrmPreview::anchoPagina()
{
    QCoreApplication::processEvents();
    sbWidth->setChecked(true);
    QRPreview->zoomToWidth();
    mostrarZoom();
}

void TfrmPreview::imprimir()
{
    if (AllowPrint == 0 || generando() || corriendo_ || QRPreview->pageCount() == 0)
        return;
    sbPrint->setEnabled(false);
    QPrinter& printer = PreviewReport ? PreviewReport->printer() : impresoraDeReserva();
    printer.setCopyCount(seCopies->value());
    const report::Result printed = QRPreview->pages().print(printer);
    sbPrint->setEnabled(true);
    informarError(this, printed);
    if (printed && PreviewReport)
        PreviewReport->previewPrinted();
}

void TfrmPreview::configurarImpresora()
{
    if (AllowPrint == 0 || generando() || corriendo_)
        return;
    QPrinter& printer = PreviewReport ? PreviewReport->printer() : impresoraDeReserva();
    QPrintDialog dialog(&printer, this);
    if (ui::DialogService::instance().execDialog(&dialog) != QDialog::Accepted)
        return;
    if (!PreviewReport || PreviewReport->tag() == 0)
        imprimir();
}

void TfrmPreview::guardar()
{
    if (generando() || corriendo_ || QRPreview->pageCount() == 0)
        return;
    QStringList filters{report::pageFileFilter()};
    for (const report::ExportFormat& f : report::exportFormats())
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
    const bool sinPunto = !QFileInfo(file).fileName().contains(u'.');
    if (filter == filters.first() || filter.isEmpty()) {
        if (sinPunto)
            file += u'.' + report::pageFileSuffix();
        informarError(this, QRPreview->pages().save(file));
        return;
    }
    for (const report::ExportFormat& f : report::exportFormats())
        if (f.filter == filter) {
            if (sinPunto)
                file += u'.' + f.suffix;
            informarError(this, f.write(QRPreview->pages(), file));
            return;
        }
}

void TfrmPreview::abrir()
{
    if (generando() || corriendo_)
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
    tituloCargado_ = loaded.title.isEmpty() ? file : loaded.title;
    cargado_ = true;
    QRPreview->setPages(std::move(loaded));
    actualizarTitulo();
    iniciarVista();
    actualizarBotones();
}

void TfrmPreview::closeEvent(QCloseEvent* event)
{
    event->accept();
    const bool corriaAqui = corriendo_;
    if (corriaAqui)
        QRPreview->stopGenerating();
    QRPreview->detach();
    if (PreviewReport)
        PreviewReport->previewEnded();
    if (corriaAqui) {
        // Freed once the run has stopped, never under it.
        cerrarAlTerminar_ = true;
        return;
    }
    deleteLater();
}

} // namespace backoffice
