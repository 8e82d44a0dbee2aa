/*
 * Turns a request into one output: run() filters the article dataset, then fills a report and
 * opens its preview, or builds the roll label's HTML for the caller to show and print. Marks are
 * cleared later, when a report signals that it was printed or printRoll() succeeds. Until then the
 * IDs wait in printedIds_ for the reports and in rollIds_ for the roll.
 */
#include "LabelOutput.h"

#include "ErrorDictionary.h"
#include "LabelLogo.h"
#include "RollLabel.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTextDocument>

namespace backoffice {

// Both article reports read the same rows_, which in turn reads articles_, so articles_ must stay
// declared before rows_. The dataset gets the default selection's statement here but is not
// opened.
LabelOutput::LabelOutput(data::Session& session, QObject* parent)
    : QObject(parent), session_(session), articles_(session, QStringLiteral("Tetiquetas")), rows_(articles_),
      marks_(session)
{
    articles_.setReadOnly(true);
    articles_.setSql(selection_.sqlLines());
    for (report::Report* r : std::initializer_list<report::Report*>{&QRStock00, &QRStock0, &QR_env})
        watch(*r);
    QRStock00.setDetailSource(&rows_);
    QRStock0.setDetailSource(&rows_);
}

LabelOutput::~LabelOutput() = default;

void LabelOutput::watch(report::Report& report)
{
    // The IDs are copied as soon as a report finishes, because the next report restarts the shared
    // rows_; a preview printed later still clears its own articles. QR_env does not read rows_, so
    // run() notes its article instead.
    connect(&report, &report::Report::stateChanged, this, [this, &report](report::Report::State state) {
        if (state == report::Report::State::Finished && &report != &QR_env)
            printedIds_[&report] = rows_.ids();
    });
    // Reached from a preview's print button: a database error goes to the program's error handler.
    connect(&report, &report::Report::printed, this, [this, &report] {
        guarded(nullptr, [&] { marks_.clearPrinted(printedIds_.value(&report)); });
    });
}

void LabelOutput::select(const LabelSelection& selection)
{
    articles_.setSql(selection.sqlLines());
    // Parameters of the previous filter must go, as the new statement may not have them.
    // selection_ is replaced last, so it changes only once the dataset has taken everything.
    articles_.clearParams();
    for (auto it = selection.params().begin(); it != selection.params().end(); ++it)
        articles_.setParam(it.key(), it.value());
    selection_ = selection;
}

void LabelOutput::setOrder(int item)
{
    // Changed on a copy, as in filter(), so selection_ changes only through select().
    LabelSelection selection = selection_;
    selection.setOrder(item);
    const bool wasOpen = articles_.active();
    select(selection);
    if (wasOpen)
        articles_.open();
}

std::optional<QString> LabelOutput::run(const Request& request)
{
    if (request.shelfLabels && request.format == Format::None)
        return QStringLiteral("Elija un formato de salida.");
    QImage logo;
    // Loaded before filtering, so an unreadable logo leaves the dataset and its selection
    // untouched.
    if (request.shelfLabels && request.format == Format::SheetA4)
        if (auto error = LabelLogo::load(request.logo, logo))
            return error;
    if (auto error = filter(request))
        return error;

    // Without shelf labels the format is ignored: even Format::Roll gives barcode labels here.
    // With shelf labels, only Avery takes this branch, and the same report then prints without its
    // barcode mode.
    if (!request.shelfLabels || request.format == Format::Avery) {
        QRStock00.setBarcodeLabels(!request.shelfLabels);
        QRStock00.setSymbology(request.symbology);
        QRStock00.preview();
        return std::nullopt;
    }
    if (request.format == Format::SheetA4) {
        QRStock0.QRImage1->setImage(logo);
        QRStock0.preview();
        return std::nullopt;
    }
    // Roll labels and vouchers are for the article the dataset stands on.
    if (articles_.isEmpty())
        return request.format == Format::Roll
            ? QStringLiteral("No hay ningún artículo con el código \"%1\".").arg(request.value)
            : QStringLiteral("Ningún artículo cumple el filtro elegido.");
    const qint64 id = articles_.asInt(QStringLiteral("ID"));
    if (request.format == Format::Roll) {
        rollHtml_ = RollLabel::html(articles_.asDouble(QStringLiteral("PRUN")), articles_.asString(QStringLiteral("CODFAB")),
            articles_.asString(QStringLiteral("ARTZIP")));
        // IDs add up over several roll runs while rollHtml_ holds just the latest label, so one
        // print can cover many articles.
        rollIds_ << id;
        return std::nullopt;
    }
    QR_env.setCode(articles_.asString(QStringLiteral("CODFAB")));
    printedIds_[&QR_env] = {id};
    QR_env.preview();
    return std::nullopt;
}

std::optional<QString> LabelOutput::filter(const Request& request)
{
    LabelSelection selection = selection_;
    if (auto error = selection.setFilter(request.filter, request.value, request.secondFilter, request.secondValue))
        return error;
    session_.startIfInactive();
    select(selection);
    articles_.open();
    return std::nullopt;
}

QPrinter& LabelOutput::rollPrinter()
{
    // Created on first use and then kept, so settings made on the returned printer still hold in
    // printRoll().
    if (!rollPrinter_)
        rollPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *rollPrinter_;
}

report::Result LabelOutput::printRoll(const QTextDocument& text)
{
    QPrinter& printer = rollPrinter();
    const report::PageSet page = RollLabel::page(text, printer.pageLayout().fullRect(QPageLayout::Millimeter).size());
    const report::Result printed = page.print(printer);
    if (printed) {
        // The list is emptied after the marks are cleared: if the database fails, the IDs remain
        // for the next successful print. A failed print keeps them too.
        marks_.clearPrinted(rollIds_);
        rollIds_.clear();
    }
    return printed;
}

QByteArray LabelOutput::cutCommand()
{
    return QByteArray("\x1b\x77\r\n", 4);
}

report::Result LabelOutput::cutPaper(const device::DeviceTarget& target)
{
    return device::writeToDevice(target, cutCommand(), false);
}

} // namespace backoffice
