// "Vista preliminar": captions while a report runs into it, navigation, zoom, printing only once the
// run has ended, the page file saved and loaded back, PDF export, and several previews at once.

#include "PrintTo.h"
#include "TfrmPreview.h"

#include "db/Database.h"
#include "report/PageView.h"
#include "report/Report.h"
#include "ui/DialogService.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using backoffice::TfrmPreview;
using report::BandType;

namespace {

// Counts the page objects in the raw bytes of a PDF. The search text also matches the page tree's
// "/Type /Pages", so a match followed by "s" is skipped. It relies on the dictionaries being plain
// text with exactly this spacing. A file that cannot be opened gives -1, which no expected page
// count can equal.
int pdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = file.readAll();
    int count = 0;
    // The search text is 11 characters long, so at + 11 is the character right behind the match.
    // Going on from at + 1 finds the next match and ends the loop when indexOf gives -1.
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        if (pdf.mid(at + 11, 1) != "s")
            ++count;
    return count;
}

// Rows that fail once `failAt` rows have been read, as a query whose connection is lost.
class FailingRows : public report::MemoryDataSource {
public:
    using MemoryDataSource::MemoryDataSource;
    // Number of rows delivered before the failure; a negative value switches it off. With 5, the
    // calls that find read_ at 0 to 4 deliver rows and the sixth call throws.
    int failAt = -1;
    void restart() override
    {
        // Each run counts from zero again, so a report that is run twice fails at the same row
        // both times.
        read_ = 0;
        MemoryDataSource::restart();
    }
    bool next() override
    {
        // The test for failAt comes first, so read_ moves only while a failure is armed. The
        // postfix increment compares the rows read before this call.
        if (failAt >= 0 && read_++ == failAt)
            throw db::DbError(QStringLiteral("Se perdió la conexión con la base de datos."));
        return MemoryDataSource::next();
    }

private:
    // Calls to next() since the last restart, counted only while failAt is not negative.
    int read_ = 0;
};

// A report of seven rows on small pages: three pages.
class PreviewWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        auto scripted = std::make_unique<ui::ScriptedDialogService>();
        // The raw pointer is taken before ownership moves to the service. It stays usable until
        // TearDown installs another instance, which is after the test body has ended.
        dialogs = scripted.get();
        ui::DialogService::setInstance(std::move(scripted));
        for (int i = 1; i <= 7; ++i)
            rows.addRow({QStringLiteral("Artículo %1").arg(i)});
        report.setTitle(QStringLiteral("Listado"));
        // These sizes fix the page count the tests rely on. 60 mm less two margins of 5 leaves 50,
        // the header takes 12, and the remaining 38 hold three detail bands of 10. Seven rows
        // therefore fall as 3, 3 and 1.
        report.setPageSizeMm({90, 60});
        report.setMarginsMm({5, 5, 5, 5});
        // The report keeps this pointer: tests change rows and preview again without setting the
        // source anew. As rows is declared before report, it is also destroyed after it.
        report.setDetailSource(&rows);
        report.addBand(BandType::PageHeader, 12).add<report::Label>(QStringLiteral("T"), QRectF(0, 0, 0, 6), QStringLiteral("LISTADO"));
        report.addBand(BandType::Detail, 10).add<report::Field>(QStringLiteral("N"), QRectF(0, 0, 0, 5), QString(), QStringLiteral("NOMBRE"));
    }

    void TearDown() override
    {
        // topLevelWidgets() returns a list of its own, so deleting inside the loop does not
        // disturb the iteration. Hidden previews are removed too, while the fixture's report still
        // exists.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmPreview*>(w))
                delete w;
        // A new instance drops the old dialogHandler, whose lambda may hold references to locals
        // of the finished test.
        ui::DialogService::setInstance(std::make_unique<ui::ScriptedDialogService>());
    }

    // The tests run no event loop of their own, so an object given to deleteLater() would linger.
    // This delivers just the pending deferred deletes, and has to be called before checking that a
    // closed window is gone.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Only visible windows count. A closed preview that still waits for its deferred delete is a
    // top-level widget as well, but hidden. The order of the list is not defined, so value(0) and
    // front() are meaningful only when a single preview is open.
    static QList<TfrmPreview*> openPreviews()
    {
        QList<TfrmPreview*> list;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TfrmPreview*>(w); p && p->isVisible())
                list << p;
        return list;
    }

    // Answers the save dialog with this file name and filter.
    void answerSave(const QString& file, const QString& filter)
    {
        // File and filter are captured by value because the handler runs later, when the button
        // under test opens the dialog and the arguments of this call are gone.
        dialogs->dialogHandler = [file, filter](QDialog* d) {
            auto* chooser = qobject_cast<QFileDialog*>(d);
            // Any dialog other than a file chooser is answered as cancelled, so an unexpected one
            // cannot pass for a successful save.
            if (!chooser)
                return int(QDialog::Rejected);
            chooser->selectNameFilter(filter);
            chooser->selectFile(file);
            return int(QDialog::Accepted);
        };
    }

    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    ui::ScriptedDialogService* dialogs = nullptr;
    FailingRows rows{{QStringLiteral("NOMBRE")}};
    report::Report report;
};

TEST_F(PreviewWindow, CaptionCountsThePagesAsTheyComeThenSaysFinished)
{
    QStringList captions;
    // Turns false at the first page that finds the print button disabled and stays false. If no
    // page arrived it would remain true and the check below would fail.
    bool printableWhileRunning = true;
    QPointer<TfrmPreview> window;
    // showPreview() returns only after the run, so the window has to be caught from inside. At
    // Busy it is already visible but has no pages yet, which is the moment to record the first
    // caption and hook into its page view.
    QObject::connect(&report, &report::Report::stateChanged, [&](report::Report::State state) {
        if (state != report::Report::State::Busy)
            return;
        TfrmPreview* w = openPreviews().value(0);
        captions << w->windowTitle();
        // The window has already updated its caption when this slot runs, so each page adds the
        // text that counts it.
        QObject::connect(w->QRPreview, &report::PageView::pageAdded, w, [&, w] {
            captions << w->windowTitle();
            printableWhileRunning = printableWhileRunning && w->sbPrint->isEnabled();
        });
    });
    window = TfrmPreview::showPreview(report);
    ASSERT_TRUE(window);
    captions << window->windowTitle();
    // One caption before any page, one for each of the three pages, and a last one read after the
    // run. Run captions write the plural without an accent, while the singular has one.
    EXPECT_EQ(captions, (QStringList{"Generando reporte, espere por favor...", "Listado - 1 página OCUPADO",
                                     "Listado - 2 paginas OCUPADO", "Listado - 3 paginas OCUPADO",
                                     "Listado - 3 paginas TERMINADO"}));
    EXPECT_FALSE(printableWhileRunning);
    EXPECT_TRUE(window->sbPrint->isEnabled());
    EXPECT_TRUE(window->isMaximized());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window->sePage->maximum(), 3);
    EXPECT_EQ(window->sePage->value(), 1);
    EXPECT_TRUE(window->sbFit->isChecked());
    EXPECT_EQ(window->seZoom->value(), window->QRPreview->zoom());
}

TEST_F(PreviewWindow, OnePageReportReadsOnePaginaAndFinished)
{
    // The source is refilled before the run, so the single row gives one page and the singular
    // caption.
    rows.clear();
    rows.addRow({QStringLiteral("único")});
    TfrmPreview* window = TfrmPreview::showPreview(report);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Listado - 1 página TERMINADO"));
}

TEST_F(PreviewWindow, PageButtonsStayWithinThePages)
{
    TfrmPreview* w = TfrmPreview::showPreview(report);
    ASSERT_TRUE(w);
    struct Step {
        QToolButton* button;
        int page;
    };
    // The steps build on each other: each one starts from the page the previous step left,
    // beginning at page 1. Their order therefore matters.
    const Step steps[] = {
        {w->sbPrior, 1}, // previous on page 1 does nothing
        {w->sbNext, 2}, {w->sbLast, 3},
        {w->sbNext, 3},  // next on the last page does nothing
        {w->sbPrior, 2}, {w->sbFirst, 1},
    };
    for (const Step& s : steps) {
        s.button->click();
        EXPECT_EQ(w->sePage->value(), s.page) << s.button->objectName().toStdString();
        EXPECT_EQ(w->QRPreview->page(), s.page);
    }
    w->sePage->setValue(3);
    EXPECT_EQ(w->QRPreview->page(), 3);
    // Page indexes start at 0 here although the page box starts at 1. Text 0 of the page is the
    // header "LISTADO", so text 1 is the first detail row, and the third page holds just the
    // seventh.
    EXPECT_EQ(w->QRPreview->pages().pageText(2).value(1), QStringLiteral("Artículo 7"));
}

TEST_F(PreviewWindow, ZoomButtonsAndZoomBoxAgreeWithTheView)
{
    TfrmPreview* w = TfrmPreview::showPreview(report);
    ASSERT_TRUE(w);
    // A preview opens maximized. A set size gives the width and whole-page fits definite
    // dimensions to work from.
    w->resize(1000, 700);
    w->sb100->click();
    EXPECT_EQ(w->QRPreview->zoom(), 100);
    EXPECT_TRUE(w->sb100->isChecked());
    w->sbWidth->click();
    // Kept as the upper bound for the whole-page fit below, which has to satisfy the height as
    // well as the width.
    const int byWidth = w->QRPreview->zoom();
    EXPECT_EQ(w->seZoom->value(), byWidth);
    EXPECT_TRUE(w->sbWidth->isChecked() && !w->sbFit->isChecked());
    w->sbFit->click();
    // The page is wider than the window is high relative to its size: the whole page needs less.
    EXPECT_LE(w->QRPreview->zoom(), byWidth);
    EXPECT_EQ(w->seZoom->value(), w->QRPreview->zoom());
    // The other direction: typing into the box drives the view, where the buttons above drove
    // both.
    w->seZoom->setValue(150);
    EXPECT_EQ(w->QRPreview->zoom(), 150);
    EXPECT_EQ(w->seZoom->minimum(), 10);
    EXPECT_EQ(w->seZoom->maximum(), 300);
    EXPECT_EQ(w->seZoom->singleStep(), 10);
}

TEST_F(PreviewWindow, NavigationWorksWhileTheReportStillRuns)
{
    int pageWhenSecondArrived = 0;
    QObject::connect(&report, &report::Report::stateChanged, [&](report::Report::State state) {
        if (state != report::Report::State::Busy)
            return;
        TfrmPreview* w = openPreviews().value(0);
        QObject::connect(w->QRPreview, &report::PageView::pageAdded, w, [&, w](int count) {
            // Page 1 is still shown when the second page arrives, so one click on next must lead
            // to page 2 even though the run has not ended.
            if (count == 2) {
                w->sbNext->click();
                pageWhenSecondArrived = w->QRPreview->page();
                w->printPages(); // refused until the run ends
            }
        });
    });
    // With PDF output a print job would leave a file, so its absence after the run shows that the
    // early printPages() call did nothing. The printer is set before showPreview() because the
    // call comes in the middle of the run.
    report.printer().setOutputFormat(QPrinter::PdfFormat);
    report.printer().setOutputFileName(path("temprano.pdf"));
    TfrmPreview* w = TfrmPreview::showPreview(report);
    ASSERT_TRUE(w);
    EXPECT_EQ(pageWhenSecondArrived, 2);
    EXPECT_FALSE(QFile::exists(path("temprano.pdf")));
}

TEST_F(PreviewWindow, PrintsEveryPageOnTheReportsPrinterAndSetupPrintsWhenTagIsZero)
{
    TfrmPreview* w = TfrmPreview::showPreview(report);
    ASSERT_TRUE(w);
    report.printer().setOutputFormat(QPrinter::PdfFormat);
    report.printer().setOutputFileName(path("impreso.pdf"));
    w->sbPrint->click();
    EXPECT_EQ(pdfPageCount(path("impreso.pdf")), 3);
    EXPECT_TRUE(w->sbPrint->isEnabled());

    struct SetupCase {
        int tag;
        int answer;
        bool prints;
    };
    // Accepting the setup dialog prints only when the report's tag is 0. With tag 1 it just
    // changes the settings, and a rejected dialog prints nothing whatever the tag.
    const SetupCase cases[] = {{0, QDialog::Accepted, true}, {1, QDialog::Accepted, false}, {0, QDialog::Rejected, false}};
    for (const SetupCase& c : cases) {
        // Accepted is 1 and Rejected is 0, so the three cases are traced as 1, 11 and 0.
        SCOPED_TRACE(c.tag * 10 + c.answer);
        // The first case leaves a file behind; without this the later cases would find it and seem
        // to have printed.
        QFile::remove(path("setup.pdf"));
        report.setTag(c.tag);
        QString shown;
        // The handler plays the user: it redirects the printer while the dialog is open, so a
        // print that follows goes to setup.pdf. It also records the dialog's class to show which
        // dialog was opened.
        dialogs->dialogHandler = [&](QDialog* d) {
            shown = d->metaObject()->className();
            report.printer().setOutputFormat(QPrinter::PdfFormat);
            report.printer().setOutputFileName(path("setup.pdf"));
            return c.answer;
        };
        w->sbSetup->click();
        EXPECT_EQ(shown, QStringLiteral("QPrintDialog"));
        EXPECT_EQ(QFile::exists(path("setup.pdf")), c.prints);
    }
}

TEST_F(PreviewWindow, WithoutPrintingThePrintControlsGoAndTheOthersCloseTheGap)
{
    TfrmPreview* allowed = TfrmPreview::showPreview(report, 1);
    TfrmPreview* denied = TfrmPreview::showPreview(report, 0);
    ASSERT_TRUE(allowed && denied);
    for (TfrmPreview* w : {allowed, denied}) {
        // Both windows open maximized. They get the same normal size so that button positions can
        // be compared between them.
        w->showNormal();
        w->resize(1200, 600);
    }
    // Lets the pending resize and layout events run, since the x positions read below depend on
    // them.
    QApplication::processEvents();
    EXPECT_TRUE(allowed->sbPrint->isVisible() && allowed->sbSetup->isVisible() && allowed->seCopies->isVisible());
    EXPECT_FALSE(denied->sbPrint->isVisible());
    EXPECT_FALSE(denied->sbSetup->isVisible());
    EXPECT_FALSE(denied->seCopies->isVisible());
    // With the print controls hidden, the open button stands where the setup button stands in the
    // other window.
    EXPECT_EQ(denied->sbOpen->x(), allowed->sbSetup->x());
    EXPECT_LT(denied->sbSalir->x(), allowed->sbSalir->x());
    report.printer().setOutputFormat(QPrinter::PdfFormat);
    report.printer().setOutputFileName(path("nunca.pdf"));
    // Called directly, as the hidden button cannot be clicked: the refusal lies in printPages()
    // itself and not just in the missing button.
    denied->printPages();
    EXPECT_FALSE(QFile::exists(path("nunca.pdf")));
}

TEST_F(PreviewWindow, SavedPagesLoadBackIntoAnotherPreview)
{
    TfrmPreview* w = TfrmPreview::showPreview(report);
    ASSERT_TRUE(w);
    answerSave(path("informe"), QStringLiteral("Archivos de Reportes (*.qrp)"));
    w->sbSave->click();
    ASSERT_TRUE(QFile::exists(path("informe.qrp"))) << "a name without extension gets .qrp";

    // The second preview starts with one page of other text, so three pages with the first
    // window's text can only come from the file.
    rows.clear();
    rows.addRow({QStringLiteral("otro")});
    TfrmPreview* other = TfrmPreview::showPreview(report);
    ASSERT_TRUE(other);
    // Opening asks the dialog service for a file name, taken from this queue, whereas saving goes
    // through a QFileDialog answered by dialogHandler.
    dialogs->fileNames.push_back(path("informe.qrp"));
    other->sbOpen->click();
    ASSERT_EQ(dialogs->fileRequests.size(), 1u);
    EXPECT_EQ(dialogs->fileRequests.back().filter, QStringLiteral("Archivos de Reportes (*.qrp)|*.qrp"));
    EXPECT_TRUE(dialogs->shown.empty());
    // A loaded file has no run behind it, so its caption carries no state word.
    EXPECT_EQ(other->windowTitle(), QStringLiteral("Listado - 3 páginas"));
    EXPECT_EQ(other->QRPreview->pages().text(), w->QRPreview->pages().text());
    EXPECT_EQ(other->sePage->value(), 1);
    EXPECT_EQ(other->sePage->maximum(), 3);

    // A file whose report had no title takes the file's name.
    report::PageSet untitled = w->QRPreview->pages();
    untitled.title.clear();
    untitled.pages.resize(1);
    // Saved from a changed copy of the page set, so the pages shown in the first window stay
    // untouched.
    ASSERT_TRUE(untitled.save(path("sin_titulo.qrp")));
    dialogs->fileNames.push_back(path("sin_titulo.qrp"));
    other->sbOpen->click();
    EXPECT_EQ(other->windowTitle(), path("sin_titulo.qrp") + QStringLiteral(" - 1 página"));
}

TEST_F(PreviewWindow, MissingOrDamagedFileGivesTheMessageAndKeepsThePages)
{
    TfrmPreview* w = TfrmPreview::showPreview(report);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->QRPreview->pages().save(path("bueno.qrp")));
    QFile good(path("bueno.qrp"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    QByteArray bytes = good.readAll();
    QByteArray flipped = bytes;
    // One byte in the middle is changed and the length stays the same, so this damage can be
    // noticed only from the content, unlike the truncated case.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x5a);
    struct Bad {
        const char* name;
        QByteArray content; // empty: no file at all
    };
    const Bad cases[] = {{"falta.qrp", {}}, {"cortado.qrp", bytes.left(bytes.size() / 3)}, {"alterado.qrp", flipped},
                         {"otro.qrp", QByteArray("no es un reporte")}};
    const QString caption = w->windowTitle();
    const auto before = w->QRPreview->pages().text();
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty content means the file is not created at all. Otherwise the QFile goes out of
        // scope at the end of this block, which flushes and closes it before the preview reads it.
        if (!c.content.isEmpty()) {
            QFile f(path(c.name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        // Cleared for each case, so that the size check below means exactly one message for this
        // file.
        dialogs->shown.clear();
        dialogs->fileNames.push_back(path(c.name));
        w->loadSaved();
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown.back().text, QStringLiteral("No se puede abrir el archivo seleccionado: ") + path(c.name));
        // A failed load must leave the window as it was. The cases share one window, so a page
        // lost in an earlier case would show up in the later ones too.
        EXPECT_EQ(w->QRPreview->pages().text(), before);
        EXPECT_EQ(w->windowTitle(), caption);
    }
}

TEST_F(PreviewWindow, ExportsToPdfThroughTheSaveDialog)
{
    TfrmPreview* w = TfrmPreview::showPreview(report);
    ASSERT_TRUE(w);
    QStringList offered;
    // Has a handler of its own, as it must record the offered filters before choosing one.
    dialogs->dialogHandler = [&](QDialog* d) {
        auto* chooser = qobject_cast<QFileDialog*>(d);
        offered = chooser->nameFilters();
        chooser->selectNameFilter(QStringLiteral("Documento PDF (*.pdf)"));
        chooser->selectFile(path("listado.pdf"));
        return int(QDialog::Accepted);
    };
    w->sbSave->click();
    EXPECT_EQ(offered, (QStringList{"Archivos de Reportes (*.qrp)", "Documento PDF (*.pdf)"}));
    EXPECT_EQ(pdfPageCount(path("listado.pdf")), 3);
    // The chosen name already has an extension, so the default .qrp must not be appended.
    EXPECT_FALSE(QFile::exists(path("listado.pdf.qrp")));
}

TEST_F(PreviewWindow, SeveralPreviewsKeepTheirOwnPages)
{
    report::MemoryDataSource others({QStringLiteral("NOMBRE")});
    others.addRow({QStringLiteral("Proveedor A")});
    report::Report second;
    second.setTitle(QStringLiteral("Proveedores"));
    second.setDetailSource(&others);
    // This report has no header band, so the only text on its page is the supplier's name.
    second.addBand(BandType::Detail, 10).add<report::Field>(QStringLiteral("N"), QRectF(0, 0, 0, 5), QString(), QStringLiteral("NOMBRE"));

    TfrmPreview* first = TfrmPreview::showPreview(report);
    TfrmPreview* other = TfrmPreview::showPreview(second);
    ASSERT_TRUE(first && other);
    EXPECT_EQ(openPreviews().size(), 2);
    // The same report previewed again with other rows leaves the first window as it was.
    rows.clear();
    rows.addRow({QStringLiteral("nuevo")});
    TfrmPreview* again = TfrmPreview::showPreview(report);
    ASSERT_TRUE(again);
    EXPECT_EQ(first->QRPreview->pageCount(), 3);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Listado - 3 paginas TERMINADO"));
    EXPECT_EQ(again->QRPreview->pageCount(), 1);
    EXPECT_EQ(other->QRPreview->pages().pageText(0), QStringList{"Proveedor A"});

    // A QPointer turns null when its object is destroyed, so it can be tested after the window is
    // gone where the plain pointer could not.
    QPointer<TfrmPreview> closed(other);
    other->sbSalir->click();
    flushDeletes();
    EXPECT_TRUE(closed.isNull()) << "freed when closed";
    EXPECT_EQ(openPreviews().size(), 2);
    EXPECT_EQ(first->QRPreview->pageCount(), 3);
}

// Pressing the report's button again while its first preview still runs: the second window joins
// the run instead of starting another one over it.
TEST_F(PreviewWindow, ASecondPreviewOfARunningReportFollowsThatRun)
{
    QPointer<TfrmPreview> second;
    // Opens the second window from inside the first one's run, when one page is finished. The
    // check on second keeps a repeated first page from opening yet another window.
    QObject::connect(&report, &report::Report::pageReady, [&](int count) {
        if (count == 1 && !second)
            second = TfrmPreview::showPreview(report);
    });
    TfrmPreview* first = TfrmPreview::showPreview(report);
    ASSERT_TRUE(first && second);
    for (TfrmPreview* w : {first, second.data()}) {
        // The second window opened after page 1 was made, so a count of three shows that it also
        // took over the page it had missed.
        EXPECT_EQ(w->QRPreview->pageCount(), 3);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Listado - 3 paginas TERMINADO"));
        EXPECT_TRUE(w->sbPrint->isEnabled());
    }
    EXPECT_EQ(second->QRPreview->pages().text(), first->QRPreview->pages().text());
}

TEST_F(PreviewWindow, ClosingWhileTheReportRunsStopsItAndFreesTheWindowAfterwards)
{
    int ended = 0;
    QObject::connect(&report, &report::Report::afterPreview, [&] { ++ended; });
    QPointer<TfrmPreview> window;
    // The exit button is clicked from within the run's own signal, while showPreview() is still on
    // the stack. Hence the window is freed by a deferred delete and showPreview() returns null.
    QObject::connect(&report, &report::Report::pageReady, [&](int count) {
        if (count == 1) {
            window = openPreviews().value(0);
            window->sbSalir->click();
        }
    });
    EXPECT_EQ(TfrmPreview::showPreview(report), nullptr);
    EXPECT_EQ(report.state(), report::Report::State::Ready);
    // The run stops after the page that was ready at the time of closing, and afterPreview is
    // still emitted, once.
    EXPECT_EQ(report.pages().pageCount(), 1);
    EXPECT_EQ(ended, 1);
    flushDeletes();
    EXPECT_TRUE(window.isNull());
    // The report runs again normally afterwards.
    QObject::disconnect(&report, &report::Report::pageReady, nullptr, nullptr);
    // The slot had to be disconnected first, or it would close this window at its first page as
    // well.
    TfrmPreview* w = TfrmPreview::showPreview(report);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Listado - 3 paginas TERMINADO"));
}

TEST_F(PreviewWindow, AFailingSourceReachesTheErrorHandlerAndKeepsThePagesMade)
{
    // Five rows are read before the failure: three fill page 1 and two go on page 2, which is kept
    // although it is not full.
    rows.failAt = 5;
    TfrmPreview* w = TfrmPreview::showPreview(report);
    ASSERT_TRUE(w);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown.back().text, QStringLiteral("Se perdió la conexión con la base de datos."));
    EXPECT_EQ(w->QRPreview->pageCount(), 2);
    // The window is returned in spite of the error, but its caption ends in LISTO and not in the
    // TERMINADO of a completed run.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Listado - 2 paginas LISTO"));
}

// The categories report's way: no printing in the first preview after start, printing in later ones.
TEST_F(PreviewWindow, AReportPreviewsHereWithThePrintFlagItGivesEachTime)
{
    int allowPrint = 0;
    QObject::connect(&report, &report::Report::afterPreview, [&] { allowPrint = 1; });
    // The flag is asked for at each preview and read through a reference. The first preview gets
    // 0, and as afterPreview then sets it to 1, the next one may print.
    TfrmPreview::useFor(report, [&] { return allowPrint; });
    report.preview();
    ASSERT_EQ(openPreviews().size(), 1);
    TfrmPreview* first = openPreviews().front();
    EXPECT_FALSE(first->sbPrint->isVisible());
    first->close();
    flushDeletes();
    report.preview();
    ASSERT_EQ(openPreviews().size(), 1);
    EXPECT_TRUE(openPreviews().front()->sbPrint->isVisible());
}

} // namespace
