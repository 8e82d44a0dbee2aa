// What previews rely on: a page view that follows a run page by page and keeps its own pages, a run
// that can be stopped between pages and is not restarted from inside itself, the preview event, and
// the engine's standard preview.

#include "ReportLines.h"
#include "report/PageView.h"
#include "report/Report.h"
#include "report/StandardPreview.h"
#include "ui/DialogService.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace report;

namespace {

// Seven rows, three rows a page: three pages.
class RunningReport : public ::testing::Test {
protected:
    // Builds the report without running it, as the tests start the run themselves. Of the 60 mm
    // height, 10 go to margins and 12 to the header; the remaining 38 take three rows of 10 mm, so
    // the pages hold 3, 3 and 1.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        auto scripted = std::make_unique<ui::ScriptedDialogService>();
        // Kept before ownership moves to the service, since the unique_ptr is empty afterwards.
        // The pointer is for setting handlers and must not be deleted.
        dialogs = scripted.get();
        ui::DialogService::setInstance(std::move(scripted));
        report = std::make_unique<Report>();
        for (int i = 1; i <= 7; ++i)
            rows.addRow({QStringLiteral("r%1").arg(i)});
        report->setTitle(QStringLiteral("Prueba"));
        report->setPageSizeMm({90, 60});
        report->setMarginsMm({5, 5, 5, 5});
        report->setDetailSource(&rows);
        report->addBand(BandType::PageHeader, 12);
        report->addBand(BandType::Detail, 10).add<Field>(QStringLiteral("N"), QRectF(0, 0, 0, 5), QString(), QStringLiteral("NOMBRE"));
    }

    // Removes previews a test left open while the report still exists, as fixture members are
    // destroyed after TearDown. The loop walks a list of its own, so deleting a window does not
    // disturb it.
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<StandardPreview*>(w))
                delete w;
        // Drops the handlers a test installed, which capture its local variables. From here on
        // dialogs points to a service that has been replaced.
        ui::DialogService::setInstance(std::make_unique<ui::ScriptedDialogService>());
    }

    // Lists visible previews, so one that is closed but still waits for its deletion does not
    // count.
    static QList<StandardPreview*> previews()
    {
        QList<StandardPreview*> list;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<StandardPreview*>(w); p && p->isVisible())
                list << p;
        return list;
    }

    QTemporaryDir dir;
    ui::ScriptedDialogService* dialogs = nullptr;
    MemoryDataSource rows{{QStringLiteral("NOMBRE")}};
    // Held by pointer so that a test can destroy the report while something attached to it lives
    // on.
    std::unique_ptr<Report> report;
};

TEST_F(RunningReport, PageViewFollowsTheRunAndKeepsItsPagesAfterwards)
{
    PageView view;
    view.attach(report.get());
    std::vector<int> seen;
    // The signal carries the number of pages made so far, so a run of three pages gives 1, 2, 3.
    QObject::connect(&view, &PageView::pageAdded, [&](int count) { seen.push_back(count); });
    EXPECT_TRUE(view.generate());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(view.page(), 1);
    const auto shown = view.pages().text();
    EXPECT_EQ(shown.at(2), QStringList{"r7"});

    // Another run with other rows, then the report gone: the view still shows its own pages.
    rows.clear();
    rows.addRow({QStringLiteral("otro")});
    report->prepare();
    // The view is still attached here, so this also checks that it survives the end of its report.
    report.reset();
    EXPECT_EQ(view.pages().text(), shown);
    // Page numbers start at 1 and are limited to the last page, so 9 becomes 3. The zoom is
    // limited in the same way.
    view.setPage(9);
    EXPECT_EQ(view.page(), 3);
    view.setZoom(1000);
    EXPECT_EQ(view.zoom(), PageView::MaxZoom);
}

// A stopped run reports false and goes back to Ready, not Finished, but keeps the two pages it
// completed.
TEST_F(RunningReport, StoppedBetweenPagesKeepsWhatWasMadeAndRunsAgainLater)
{
    QObject::connect(report.get(), &Report::pageReady, [&](int count) {
        if (count == 2)
            report->stop();
    });
    EXPECT_FALSE(report->prepare());
    EXPECT_EQ(report->state(), Report::State::Ready);
    EXPECT_EQ(report->pages().pageCount(), 2);
    // Without this the handler would stop the second run at page 2 as well.
    QObject::disconnect(report.get(), &Report::pageReady, nullptr, nullptr);
    EXPECT_TRUE(report->prepare());
    EXPECT_EQ(report->pages().pageCount(), 3);
    EXPECT_EQ(report->state(), Report::State::Finished);
}

// A window message let through between pages may ask for the same report again; the run under way
// must not be overwritten.
TEST_F(RunningReport, ARunIsNotRestartedFromInsideItself)
{
    report->prepare();
    const auto expected = report->pages().text();

    // Starts as true so that the check below fails if the handler never ran.
    bool nested = true;
    Result nestedPrint;
    QObject::connect(report.get(), &Report::pageReady, [&](int count) {
        if (count == 1) {
            nested = report->prepare();
            nestedPrint = report->exportPdf(dir.filePath(QStringLiteral("x.pdf")));
        }
    });
    EXPECT_TRUE(report->prepare());
    EXPECT_FALSE(nested);
    EXPECT_FALSE(nestedPrint);
    EXPECT_EQ(report->pages().text(), expected);
}

// Follows one preview from opening to closing. A handler takes the place of the standard window;
// once an empty one is set, the standard window appears again.
TEST_F(RunningReport, PreviewUsesTheReportsPreviewEventElseTheStandardPreview)
{
    int handled = 0;
    report->setPreviewHandler([&](Report& r) {
        EXPECT_EQ(&r, report.get());
        ++handled;
    });
    report->preview();
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(previews().isEmpty());

    report->setPreviewHandler({});
    report->preview();
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(previews().size(), 1);
    StandardPreview* p = previews().front();
    EXPECT_EQ(p->view()->pageCount(), 3);
    EXPECT_EQ(p->pageLabel->text(), QStringLiteral("Página 1 de 3"));
    EXPECT_FALSE(p->priorPage->isEnabled());
    p->lastPage->click();
    EXPECT_EQ(p->pageLabel->text(), QStringLiteral("Página 3 de 3"));
    EXPECT_FALSE(p->nextPage->isEnabled());

    const QString pdf = dir.filePath(QStringLiteral("estandar.pdf"));
    // Answers the print dialog as a user would: it points the report's printer at a PDF file and
    // accepts, so the click prints without blocking or needing a device.
    dialogs->dialogHandler = [&](QDialog*) {
        report->printer().setOutputFormat(QPrinter::PdfFormat);
        report->printer().setOutputFileName(pdf);
        return int(QDialog::Accepted);
    };
    p->printButton->click();
    EXPECT_TRUE(QFile::exists(pdf));

    int ended = 0;
    QObject::connect(report.get(), &Report::afterPreview, [&] { ++ended; });
    // Becomes null when the window is deleted, which a plain pointer could not show.
    QPointer<StandardPreview> guard(p);
    p->closeButton->click();
    // No event loop runs in the test, so the deferred deletion has to be delivered by hand before
    // it can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(guard.isNull());
}

// The window must already be visible when the first page is reported, or previews() would not find
// it. Closing it there ends the run with that one page, and open() returns null instead of a
// window about to be deleted.
TEST_F(RunningReport, StandardPreviewClosedDuringTheRunStopsItAndGoesAway)
{
    QPointer<StandardPreview> window;
    QObject::connect(report.get(), &Report::pageReady, [&](int count) {
        if (count == 1) {
            window = previews().value(0);
            window->close();
        }
    });
    EXPECT_EQ(StandardPreview::open(*report), nullptr);
    EXPECT_EQ(report->pages().pageCount(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

} // namespace
