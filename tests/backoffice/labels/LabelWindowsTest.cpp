// "Opciones de impresión" and "Ofertas" on a fresh database, opened from the main window: filter values
// taken as data, strict dates, the second filter, label marks cleared only for printed articles and
// committed, roll labels, the cut job, logos and the posters' frames.

#include "BackofficeFixture.h"

#include "LabelLogo.h"
#include "LabelOutput.h"
#include "RollLabel.h"
#include "TFofer.h"
#include "TForm2.h"
#include "TFsel_barcode.h"
#include "TfrmPreview.h"
#include "WindowRegistry.h"
#include "data/FinderEdit.h"
#include "report/PageView.h"
#include "report/StandardPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTextEdit>

// GoogleTest calls this when a failed comparison prints a QString. It has to stay outside the
// anonymous namespace, because argument-dependent lookup searches the global namespace, where
// QString lives.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using backoffice::LabelOutput;
using backoffice::TFofer;
using backoffice::TFsel_barcode;

// Passed to button() together with a caption to find the buttons of both windows; the ampersand is
// part of the text looked up.
const QString kUtilidades = QStringLiteral("&Utilidades");

// One row for ARTICULOS. The strings are read as UTF-8, and mark goes into IMPRIME_ETIQUETA.
struct Article {
    int id;
    const char* codfab;
    const char* artzip;
    const char* marca;
    const char* rubro;
    double prun;
    int mark;
    const char* fecha; // yyyy-MM-dd
};

// The tests' expected id lists rest on these rows. Articles 2 and 3, and the codes of 4 and 5,
// differ just where one has an underscore, so an underscore taken as a wildcard would return two
// rows instead of one. Articles 1 to 3 start out marked.
const Article kArticles[] = {
    {1, "7790070318114", "D'ANGELO 1/2", "ARCOR", "ALMACEN", 1234.567, 1, "2024-03-09"},
    {2, "7790001000019", "AZUCAR_FINA", "LEDESMA", "ALMACEN", 99999.99, 1, "2024-03-08"},
    {3, "7790001000026", "AZUCARXFINA", "LEDESMA", "ALMACEN", 850, 1, "2024-03-09"},
    {4, "ABC_1", "100% JUGO", "ARCOR", "BEBIDAS", 10.5, 0, "2024-03-09"},
    {5, "ABCX1", "JUGO 100", "CEPITA", "BEBIDAS", 12, 0, "2024-03-07"},
};

// Every test on this fixture starts logged in as ADMINISTRADOR with the five articles committed. A
// fatal assertion in SetUp keeps the test body from running.
class LabelWindows : public BackofficeFixture {
protected:
    void SetUp() override
    {
        BackofficeFixture::SetUp();
        ASSERT_TRUE(start());
        ASSERT_EQ(loginAs(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321")), QDialog::Accepted);
        // What the login recorded is dropped here, so a later check on shown.size() counts just
        // the dialogs the test itself raised.
        dialogs->dialogHandler = nullptr;
        dialogs->shown.clear();
        // The four strings go in through one arg() call, which fills %2 to %5 together, and %3
        // serves both ARTICULO and ARTZIP. The quote in D'ANGELO is doubled for the SQL literal.
        // Prices are written with three decimals, so 1234.567 reaches the statement unrounded and
        // 850 becomes 850.000.
        for (const Article& a : kArticles)
            exec(QStringLiteral("insert into ARTICULOS (ID, CODFAB, ARTICULO, ARTZIP, MARCA, RUBRO, NOMBREPRO, PRUN, "
                                "IMPRIME_ETIQUETA, FECHA) values (%1, '%2', '%3', '%3', '%4', '%5', 'PROV', %6, %7, '%8')")
                     .arg(a.id)
                     .arg(QString::fromUtf8(a.codfab), QString::fromUtf8(a.artzip).replace(u'\'', QStringLiteral("''")),
                         QString::fromUtf8(a.marca), QString::fromUtf8(a.rubro))
                     .arg(a.prun, 0, 'f', 3)
                     .arg(a.mark)
                     .arg(QString::fromUtf8(a.fecha)));
    }

    // Previews are top-level windows that a test may leave open, so they are closed before the
    // base fixture takes down what they may still use.
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<backoffice::TfrmPreview*>(w) || qobject_cast<report::StandardPreview*>(w))
                w->close();
        // Deferred deletes normally wait for an event loop, and none runs between tests. Sending
        // them by hand destroys widgets that were scheduled for deletion while the program's
        // objects still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BackofficeFixture::TearDown();
    }

    // Committed through the program's own connection.
    void exec(const QString& sql)
    {
        dm().startIfInactive();
        db::Query q(dm().session().transaction(), sql);
        q.exec();
        // The commit lets the second connection behind marked() see the change, while retaining
        // keeps the transaction context open for the program's datasets.
        dm().commitRetaining();
    }

    // The marked articles as a second connection sees them.
    QString marked() { return otherScalar(QStringLiteral("select list(ID, ',') from (select ID from ARTICULOS "
                                                          "where IMPRIME_ETIQUETA = 1 order by ID)")).toString(); }

    // Clicks the button and then looks the window up by its class name in the registry. It uses
    // EXPECT because ASSERT cannot appear in a function that returns a value, so the result may be
    // null and callers must check it before use.
    template <class W>
    W* open(const char* clase, const char* button)
    {
        QPushButton* b = startup->mainWindow()->button(kUtilidades, QString::fromUtf8(button));
        EXPECT_TRUE(b && b->isEnabled()) << button;
        if (b)
            b->click();
        W* w = backoffice::windows().find<W>(QString::fromLatin1(clase));
        EXPECT_TRUE(w && w->isVisible()) << clase;
        return w;
    }

    TFsel_barcode* labels() { return open<TFsel_barcode>("TFsel_barcode", "Codigos de &barras / Etiquetas"); }

    // Returns the first visible top-level window of type P, or null. The visibility test matters
    // when a test opens a second preview: one closed earlier may still be in the widget list,
    // awaiting deletion.
    template <class P>
    static P* openPreview()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<P*>(w); p && p->isVisible())
                return p;
        return nullptr;
    }

    // Keeps the dataset's row order, so comparing the joined ids checks the sorting as well as the
    // selection.
    static QStringList ids(data::Dataset& d)
    {
        QStringList out;
        for (int i = 0; i < d.recordCount(); ++i)
            out << d.valueAt(i, QStringLiteral("ID")).toString();
        return out;
    }

    // Picks an item as a user would. setCurrentIndex() alone does not emit activated(), so the
    // signal is sent by hand for the handlers connected to it. A failed ASSERT here leaves just
    // this helper; the calling test goes on.
    static void choose(QComboBox* combo, const QString& item)
    {
        const int index = combo->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
};

TEST_F(LabelWindows, FilterValuesAreDataAndOnlyPercentIsAWildcard)
{
    TFsel_barcode* w = labels();
    ASSERT_TRUE(w);
    // The ids are listed in code order, which holds as long as no other order is chosen: PROV
    // matches all five rows and gives 2,3,1,5,4. The date reads month first, so 03/09/2024 finds
    // the three articles of 9 March.
    struct Case {
        const char* filter;
        const char* value;
        const char* ids;
    } cases[] = {
        {"ARTICULO", "D'ANGELO%", "1"},        // a quote is a plain character
        {"ARTICULO", "AZUCAR_FINA", "2"},      // "_" matches only itself
        {"ARTICULO", "AZUCAR%FINA", "2,3"},
        {"ARTICULO", "100%", "4"},
        {"ARTICULO", "%100", "5"},
        {"CODIGO", "ABC_1", "4"},
        {"CODIGO", "ABC%", "5,4"}, // by code: "X" sorts before "_"
        {"CODIGO", "' or 1=1 --", ""},
        {"MARCA", "LEDESMA", "2,3"},
        {"MARCA", "LEDESMA' or ''='", ""},
        {"RUBRO", "BEBIDAS", "5,4"},
        {"PROVEEDOR", "PROV", "2,3,1,5,4"},
        {"FECHA", "03/09/2024", "3,1,4"},
        {"PRECIOS ACTUALIZADOS", "", "2,3,1"},
    };
    // Each request replaces the one before it. If conditions piled up, the second case would
    // return nothing, since article 2 does not match D'ANGELO%.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " " + c.value);
        LabelOutput::Request request;
        // A request names its filter by the position in the combo, so the index is looked up from
        // the visible text.
        request.filter = w->ComboFiltro->findText(QString::fromUtf8(c.filter));
        request.value = QString::fromUtf8(c.value);
        ASSERT_FALSE(w->output().filter(request));
        EXPECT_EQ(ids(w->output().articles()).join(u','), QString::fromUtf8(c.ids));
    }
}

TEST_F(LabelWindows, SecondFilterHoldsWithAnItemAndAValueAndTheOrderIsKept)
{
    TFsel_barcode* w = labels();
    ASSERT_TRUE(w);
    // Chosen before the loop so that every case sorts by description: AZUCARXFINA (3) comes before
    // AZUCAR_FINA (2), because "X" sorts before "_", and D'ANGELO (1) follows.
    choose(w->ComboOrden, QStringLiteral("DESCRIPCION"));
    struct Case {
        const char* filter;
        const char* value;
        const char* second;
        const char* secondValue;
        const char* ids;
    } cases[] = {
        {"PRECIOS ACTUALIZADOS", "", "MARCA", "LEDESMA", "3,2"}, // applies though "&VALOR" is empty
        {"PRECIOS ACTUALIZADOS", "", "MARCA", "", "3,2,1"},      // an empty "&VALOR 2" is no condition
        {"RUBRO", "BEBIDAS", "MARCA", "CEPITA", "5"},
        {nullptr, "", "", "", "4,5"},                            // no item: the filter stays, the second goes
    };
    // The order of the cases matters. The last one selects no first filter and expects 4,5, which
    // are the BEBIDAS rows left by the case before it, now without the CEPITA condition.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter ? c.filter : "-") + " " + c.second + " " + c.secondValue);
        w->ComboFiltro->setCurrentIndex(c.filter ? w->ComboFiltro->findText(QString::fromUtf8(c.filter)) : -1);
        w->EditValor->setText(QString::fromUtf8(c.value));
        w->ComboFiltro2->setCurrentIndex(w->ComboFiltro2->findText(QString::fromUtf8(c.second)));
        w->EditValor2->setText(QString::fromUtf8(c.secondValue));
        // The request is built from the controls and handed to filter() directly, so the dataset
        // can be checked without opening a preview.
        LabelOutput::Request request;
        request.filter = w->ComboFiltro->currentIndex();
        request.value = w->EditValor->text();
        request.secondFilter = w->ComboFiltro2->currentIndex();
        request.secondValue = w->EditValor2->text();
        ASSERT_FALSE(w->output().filter(request));
        EXPECT_EQ(ids(w->output().articles()).join(u','), QString::fromUtf8(c.ids));
    }
    // Ordered by code as soon as chosen.
    choose(w->ComboOrden, QStringLiteral("CODIGO DE FABRICANTE"));
    // Still the two BEBIDAS rows of the last case, turned round from 4,5 with no new call to
    // filter(): ABCX1 sorts before ABC_1.
    EXPECT_EQ(ids(w->output().articles()).join(u','), QStringLiteral("5,4"));
    // The data module's article table is not filtered.
    dm().IBTAC_ART->close();
    // Closed and reopened so that the count comes from a fresh read; a filter left on this table
    // would show fewer than five rows.
    dm().AbrirTablas();
    EXPECT_EQ(dm().IBTAC_ART->recordCount(), 5);
}

TEST_F(LabelWindows, ABadDateIsRefusedAndNothingIsPrintedOrCleared)
{
    TFsel_barcode* w = labels();
    ASSERT_TRUE(w);
    // In turn: no leading zeros, year first, month 13, 30 February, nothing at all, and a good
    // date with a trailing blank.
    for (const char* bad : {"3/9/2024", "2024-03-09", "13/01/2024", "02/30/2024", "", "03/09/2024 "}) {
        SCOPED_TRACE(bad);
        dialogs->shown.clear();
        choose(w->ComboFiltro, QStringLiteral("FECHA"));
        w->EditValor->setText(QString::fromUtf8(bad));
        w->BotonAceptar->click();
        // Exactly one message per attempt; choosing FECHA must not raise one of its own, as the
        // list was cleared before it.
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("MM/DD/AAAA")));
        EXPECT_FALSE(openPreview<backoffice::TfrmPreview>());
    }
    EXPECT_EQ(marked(), QStringLiteral("1,2,3"));
}

TEST_F(LabelWindows, MarksAreClearedForThePrintedArticlesOnlyOnceTheirPrintSucceeded)
{
    TFsel_barcode* w = labels();
    ASSERT_TRUE(w);
    choose(w->ComboFiltro, QStringLiteral("PRECIOS ACTUALIZADOS"));
    choose(w->ComboFiltro2, QStringLiteral("MARCA"));
    // Article 1 is marked too but is an ARCOR, so it stays out of the print. That makes it the
    // witness that clearing follows the printed rows and not the whole set of marks.
    w->EditValor2->setText(QStringLiteral("LEDESMA"));
    choose(w->ComboTipo, QStringLiteral("EAN 13"));

    // Previewed and closed unprinted: every mark stays.
    w->BotonAceptar->click();
    auto* preview = openPreview<backoffice::TfrmPreview>();
    ASSERT_TRUE(preview);
    const QStringList text = preview->QRPreview->pages().pageText(0);
    EXPECT_TRUE(text.contains(QStringLiteral("Cod: 7790001000019"))) << text.join(u'|').toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Código no válido para EAN 13")));
    preview->close();
    EXPECT_EQ(marked(), QStringLiteral("1,2,3"));

    // Printed: the two printed articles lose their mark, committed for everyone; article 1 keeps it.
    w->BotonAceptar->click();
    preview = openPreview<backoffice::TfrmPreview>();
    ASSERT_TRUE(preview);
    // Sending the report's own printer to a PDF file lets the print succeed without a device, and
    // the file then proves that pages were really written.
    QPrinter& printer = w->output().QRStock00.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("labels.pdf")));
    preview->printPages();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("labels.pdf"))));
    EXPECT_EQ(marked(), QStringLiteral("1"));
}

TEST_F(LabelWindows, AFailedPrintClearsNoMark)
{
    TFsel_barcode* w = labels();
    ASSERT_TRUE(w);
    choose(w->ComboFiltro, QStringLiteral("PRECIOS ACTUALIZADOS"));
    // The box must be ticked before the format is clicked: GrupoFormato is enabled only while it
    // is ticked, and click() does nothing on a disabled button.
    w->CheckGondolas->setChecked(true);
    w->Formato[0]->click();
    w->BotonAceptar->click();
    auto* preview = openPreview<backoffice::TfrmPreview>();
    ASSERT_TRUE(preview);
    // 1234.567 is shown rounded to two decimals.
    EXPECT_TRUE(preview->QRPreview->pages().pageText(0).contains(QStringLiteral("1234.57")));
    QPrinter& printer = w->output().QRStock00.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Files cannot be created under /proc on Linux, whatever the user's rights, so the print is
    // bound to fail.
    printer.setOutputFileName(QStringLiteral("/proc/no-such-folder/labels.pdf"));
    preview->printPages();
    EXPECT_EQ(marked(), QStringLiteral("1,2,3"));
}

TEST_F(LabelWindows, RollLabelShowsTheExactPriceAndPrintsThroughTheEngine)
{
    TFsel_barcode* w = labels();
    ASSERT_TRUE(w);
    w->CheckGondolas->setChecked(true);
    // Clicking this format is itself what selects CODIGO, raises the prompt and brings up the memo
    // and the cut button, as the next checks show.
    w->Formato[1]->click();
    EXPECT_EQ(w->ComboFiltro->currentText(), QStringLiteral("CODIGO"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Ingrese el código del producto para imprimir su etiqueta!"));
    EXPECT_TRUE(w->MemoEtiqueta->isVisibleTo(w));
    EXPECT_TRUE(w->BotonCortarPapel->isVisibleTo(w));

    // A code matching no article: a message, nothing shown.
    dialogs->shown.clear();
    QTest::keyClicks(w->EditValor, QStringLiteral("0000"));
    w->BotonAceptar->click();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("No hay ningún artículo con el código \"0000\"."));
    EXPECT_TRUE(w->MemoEtiqueta->toPlainText().trimmed().isEmpty());

    w->EditValor->setText(QStringLiteral("7790001000019"));
    w->BotonAceptar->click();
    const QStringList lines = w->MemoEtiqueta->toPlainText().split(u'\n');
    ASSERT_GE(lines.size(), 3);
    // 99999.99 is the telling price: formatted to six significant digits it would come out as
    // 100000. The size check above guards the three lines taken here.
    EXPECT_EQ(lines.mid(0, 3), QStringList({QStringLiteral("$ 99999.99"), QStringLiteral("7790001000019"),
                                            QStringLiteral("AZUCAR_FINA")}));
    // Showing the label in the memo clears no mark; that waits for the print below.
    EXPECT_EQ(marked(), QStringLiteral("1,2,3"));

    // Roll labels print through rollPrinter(), so redirecting the printer of QRStock00 would have
    // no effect here.
    QPrinter& printer = w->output().rollPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("roll.pdf")));
    w->BotonImprimirEtiqueta->click();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("roll.pdf"))));
    EXPECT_TRUE(w->MemoEtiqueta->toPlainText().isEmpty());
    // Article 2 alone was printed, so 1 and 3 keep their marks.
    EXPECT_EQ(marked(), QStringLiteral("1,3"));
}

// Needs no database or window, hence no fixture. 123456.785 has more digits than a six-digit
// general format can hold, which would give 123457, and 0.5 checks the leading and the padded
// zero.
TEST(RollLabelText, PricesKeepEveryDigitWithTwoDecimals)
{
    EXPECT_EQ(backoffice::RollLabel::price(1234.567), QStringLiteral("$ 1234.57"));
    EXPECT_EQ(backoffice::RollLabel::price(123456.785), QStringLiteral("$ 123456.79"));
    EXPECT_EQ(backoffice::RollLabel::price(0.5), QStringLiteral("$ 0.50"));
}

TEST_F(LabelWindows, CutJobIsTheCutCommandAloneThroughTheLineDevice)
{
    TFsel_barcode* w = labels();
    ASSERT_TRUE(w);
    const QString file = dir.filePath(QStringLiteral("cut.prn"));
    // Set before the click so that the job goes to a file whose bytes can be read back.
    w->destinoCorte = {device::DeviceTarget::Kind::File, file};
    w->CheckGondolas->setChecked(true);
    w->Formato[1]->click();
    w->BotonCortarPapel->click();
    w->BotonCortarPapel->click(); // each job replaces the last: one job, the four bytes
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toHex(' '), QByteArray("1b 77 0d 0a"));
}

TEST_F(LabelWindows, LogoAskedForMustExistANoLogoMayBeMissing)
{
    TFsel_barcode* w = labels();
    ASSERT_TRUE(w);
    choose(w->ComboFiltro, QStringLiteral("PRECIOS ACTUALIZADOS"));
    w->CheckGondolas->setChecked(true);
    w->Formato[3]->click();

    w->CheckLogo->setChecked(true);
    // The logo has not been saved yet at this point, so asking for it must stop the print with a
    // message. This step has to come before the file is written below.
    w->BotonAceptar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("No se puede leer el archivo de logo C:\\Tarvenholm\\Logo.jpg."));
    EXPECT_FALSE(openPreview<backoffice::TfrmPreview>());

    w->CheckLogo->setChecked(false);
    w->BotonAceptar->click();
    auto* preview = openPreview<backoffice::TfrmPreview>();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->QRPreview->pages().pageText(0).size(), 9); // three labels of three lines
    preview->close();

    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // The program knows the logo by a Windows path, so the test saves it where mapWindowsPath()
    // places that path on this system.
    ASSERT_TRUE(logo.save(settings::mapWindowsPath(backoffice::LabelLogo::logoPath()), "JPG"));
    w->CheckLogo->setChecked(true);
    w->BotonAceptar->click();
    preview = openPreview<backoffice::TfrmPreview>();
    ASSERT_TRUE(preview);
    const auto& items = preview->QRPreview->pages().pages.at(0).items;
    // One image per label, for the three marked articles.
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const report::PageItem& i) {
        return i.kind == report::PageItem::Kind::Image;
    }), 3);
}

TEST_F(LabelWindows, VouchersCarryTheArticlesBarcodeInTheStandardPreview)
{
    TFsel_barcode* w = labels();
    ASSERT_TRUE(w);
    choose(w->ComboFiltro, QStringLiteral("CODIGO"));
    w->EditValor->setText(QStringLiteral("7790070318114"));
    w->CheckGondolas->setChecked(true);
    w->Formato[2]->click();
    w->BotonAceptar->click();
    auto* preview = openPreview<report::StandardPreview>();
    ASSERT_TRUE(preview);
    const auto& items = w->output().QR_env.pages().pages.at(0).items;
    const auto bars = std::count_if(items.begin(), items.end(),
        [](const report::PageItem& i) { return i.kind == report::PageItem::Kind::Rect; });
    // An EAN-13 symbol has 30 bars: two in each of its three guards and two in each of its twelve
    // drawn digits. Eight equal barcodes give a count divisible by 8, and the bound of 160 lies
    // well below 8 times 30, so partly drawn symbols fail.
    EXPECT_EQ(bars % 8, 0);
    EXPECT_GT(bars, 8 * 20);
    EXPECT_TRUE(w->output().QR_env.pages().pageText(0).isEmpty()); // a valid EAN-13: no note
}

TEST_F(LabelWindows, SampleFollowsTheTypeAndTheText)
{
    TFsel_barcode* w = labels();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->sampleShowsBars()); // Code 39 at first, "123456789"
    // The symbology for printing is already EAN-13 while the sample still shows Code 39.
    EXPECT_EQ(w->symbology(), report::Symbology::Ean13);
    choose(w->ComboTipo, QStringLiteral("EAN 13"));
    // The sample text "123456789" has nine digits, which do not make an EAN-13. Setting a 13-digit
    // code with a correct check digit brings the bars back, with no need to choose the type again.
    EXPECT_FALSE(w->sampleShowsBars());
    w->EditEjemplo->setText(QStringLiteral("7790070318114"));
    EXPECT_TRUE(w->sampleShowsBars());
    choose(w->ComboTipo, QStringLiteral("Code 128 C"));
    // The text is still the 13-digit code, and Code 128 C packs digits in pairs, so one is left
    // over.
    EXPECT_FALSE(w->sampleShowsBars()); // an odd count of digits
    QStringList items;
    for (int i = 0; i < w->ComboTipo->count(); ++i)
        items << w->ComboTipo->itemText(i);
    EXPECT_EQ(items, QStringList({"CodaBar", "Code 128 A", "Code 128 B", "Code 128 C", "Code 25 Interleaved", "Code 39",
                                  "EAN 13", "EAN 8", "UPCA", "UPCE"}));

    w->CheckGondolas->setChecked(true);
    // isVisibleTo() tells whether the widget would show along with its window, so the check does
    // not depend on the window being on screen.
    EXPECT_FALSE(w->ImagenEjemplo->isVisibleTo(w));
    EXPECT_TRUE(w->GrupoFormato->isEnabled());
    w->Formato[3]->click();
    EXPECT_TRUE(w->ImagenFormato[3]->isVisibleTo(w));
    EXPECT_FALSE(w->ImagenFormato[0]->isVisibleTo(w));
    // A label with no picture still counts as visible, so the pixmap is checked separately.
    EXPECT_FALSE(w->ImagenFormato[3]->pixmap().isNull());
    w->CheckGondolas->setChecked(false);
    EXPECT_TRUE(w->ImagenEjemplo->isVisibleTo(w));
    EXPECT_FALSE(w->GrupoFormato->isEnabled());
    EXPECT_FALSE(w->ImagenFormato[3]->isVisibleTo(w));
}

TEST_F(LabelWindows, PosterFrameIsWhiteWithoutBordersAndTheChosenColourWithThem)
{
    TFofer* w = open<TFofer>("TFofer", "Cartel Ofertas");
    ASSERT_TRUE(w);
    // Typed key by key, as the article is found while typing: "ABCX" is enough to reach ABCX1.
    QTest::keyClicks(w->EditCodigo, QStringLiteral("ABCX"));
    EXPECT_EQ(w->EditDescripcion->text(), QStringLiteral("JUGO 100"));

    // Gathers the colours of all frame lines on the first page. Comparing with a set of one colour
    // proves both that lines were drawn, since none would give an empty set, and that no line
    // differs. The pen is 15 pixels at 96 per inch, 3.96875 in millimetres.
    auto frameColours = [](const report::Report& r) {
        QSet<QRgb> colours;
        for (const report::PageItem& i : r.pages().pages.at(0).items)
            if (i.kind == report::PageItem::Kind::Line) {
                EXPECT_NEAR(i.penWidth, 15 * 25.4 / 96, 1e-9);
                colours.insert(i.color.rgb());
            }
        return colours;
    };
    w->BotonVistaPrevia->click();
    EXPECT_EQ(frameColours(w->QROfer1), QSet<QRgb>({QColor(Qt::white).rgb()}));
    EXPECT_EQ(w->QROfer1.pages().pageText(0),
        QStringList({QStringLiteral("¡¡¡   OFERTA   !!!"), QStringLiteral("12.00"), QStringLiteral("JUGO 100")}));

    w->CheckBordes->setChecked(true);
    w->ComboColor->setCurrentIndex(w->ComboColor->findText(QStringLiteral("Rojo")));
    w->BotonVistaPrevia->click();
    EXPECT_EQ(frameColours(w->QROfer1), QSet<QRgb>({QColor(Qt::red).rgb()}));

    // The third-page poster: the chosen font on its title only.
    dialogs->dialogHandler = [](QDialog* d) {
        auto* fonts = qobject_cast<QFontDialog*>(d);
        if (!fonts)
            return int(QDialog::Rejected);
        fonts->setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 40));
        return int(QDialog::Accepted);
    };
    w->BotonFuente->click();
    w->TresPorPagina->setChecked(true);
    w->BotonVistaPrevia->click();
    // The borders and the colour chosen for the full-page poster carry over to this report.
    EXPECT_EQ(frameColours(w->QROfer_media), QSet<QRgb>({QColor(Qt::red).rgb()}));
    for (const report::PageItem& i : w->QROfer_media.pages().pages.at(0).items) {
        if (i.kind != report::PageItem::Kind::Text)
            continue;
        // Comparing the two conditions checks both directions: the title must have the chosen
        // font, and any other text must not.
        EXPECT_EQ(i.font.family() == QStringLiteral("DejaVu Serif"), i.text == QStringLiteral("¡¡¡ OFERTA !!!"))
            << i.text.toStdString();
    }
    EXPECT_EQ(w->QROfer_media.title(), QStringLiteral("oferta"));
}

TEST_F(LabelWindows, DepositModeRefusesBothWindows)
{
    // The session opened by SetUp is ended first, so that DEPO logs in to a program started anew.
    startup.reset();
    ASSERT_TRUE(start());
    ASSERT_EQ(loginAs(QStringLiteral("DEPO"), QStringLiteral("777")), QDialog::Accepted);
    for (const char* caption : {"Codigos de &barras / Etiquetas", "Cartel Ofertas"}) {
        // Looked up directly and not through open(), which expects an enabled button. The buttons
        // must still exist in this mode, but disabled.
        QPushButton* b = startup->mainWindow()->button(kUtilidades, QString::fromUtf8(caption));
        ASSERT_TRUE(b);
        EXPECT_FALSE(b->isEnabled()) << caption;
    }
}

} // namespace
