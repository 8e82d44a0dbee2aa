// The lists of the "&Informes" page on a fresh database, opened from the main window: missing articles
// of all or one category, the price list and the catalogue on their own query (filter values bound, the
// shared article table untouched), the price list as text, and the kardex of known and unknown codes.

#include "BackofficeFixture.h"

#include "TFSFALTAN.h"
#include "TFkardex.h"
#include "TForm2.h"
#include "TFsel_listas.h"
#include "TFsel_listas_catalogo.h"
#include "TfrmPreview.h"
#include "WindowRegistry.h"
#include "data/DataGrid.h"
#include "report/PageView.h"
#include "report/StandardPreview.h"

#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

// GoogleTest finds PrintTo by argument-dependent lookup, and QString belongs to the global
// namespace, so this function must stay outside the unnamed namespace below. Without it a failed
// comparison would print the characters one by one as a container.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using namespace backoffice;

const QString kInformes = QStringLiteral("&Informes");

// The texts are plain values, not SQL. SetUp() doubles apostrophes in marca alone, so an
// apostrophe in codfab, articulo or rubro would break the insert.
struct Article {
    int id;
    const char* codfab;
    const char* articulo;
    const char* marca;
    const char* rubro;
    double cantIni;
    double cantMin;
    double prun, prun2, costo;
};

// Stock is CANT_INI here (nothing bought or sold).
const Article kArticles[] = {
    {1, "A001", "AGUA CERO", "D'ANGELO", "A_B", 0, 0, 10, 11, 5},      // missing: stock 0
    {2, "A002", "ARROZ JUSTO", "D'ANGELO", "A_B", 5, 5, 20, 22, 8},    // not missing: at its minimum
    {3, "A003", "ACEITE BAJO", "DANGELO", "AXB", 3, 5, 1234.5, 1300, 900}, // missing: below minimum
    {4, "A004", "AZUCAR NEG", "OTRA", "AXB", -2, 0, 40, 44, 30},       // missing: negative
    {5, "A005", "ATUN SOBRA", "OTRA", "A_B", 50, 5, 60, 66, 45},       // not missing
};

// Each test starts logged in, with two categories and five articles. The tests press buttons of
// the main window, then read the printed text back from the preview or the report and compare the
// article codes in it.
class StockLists : public BackofficeFixture {
protected:
    void SetUp() override
    {
        BackofficeFixture::SetUp();
        ASSERT_TRUE(start());
        ASSERT_EQ(loginAs(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321")), QDialog::Accepted);
        dialogs->dialogHandler = nullptr;
        dialogs->shown.clear();
        // The two names differ only where "_" stands. Used as a LIKE pattern, A_B would match AXB
        // as well, so this pair tells equality from pattern matching.
        exec(QStringLiteral("insert into RUBROS (ID, NRO, RUBRO) values (1, 1, 'A_B')"));
        exec(QStringLiteral("insert into RUBROS (ID, NRO, RUBRO) values (2, 2, 'AXB')"));
        // arg() replaces the lowest-numbered marker left, so the calls must follow the numbering:
        // the id fills %1, the four texts fill %2 to %5, and the figures fill %6 to %10. The texts
        // go in together in one call, so a "%" followed by a digit inside one of them is not taken
        // for a marker.
        for (const Article& a : kArticles)
            exec(QStringLiteral("insert into ARTICULOS (ID, CODFAB, ARTICULO, MARCA, RUBRO, NOMBREPRO, CANT_INI, CANT_MIN, "
                                "PRUN, PRUN2, PRUN3, COSTO) values (%1, '%2', '%3', '%4', '%5', 'PROV', %6, %7, %8, %9, 3, %10)")
                     .arg(a.id)
                     .arg(QString::fromUtf8(a.codfab), QString::fromUtf8(a.articulo),
                          QString::fromUtf8(a.marca).replace(u'\'', QStringLiteral("''")), QString::fromUtf8(a.rubro))
                     .arg(a.cantIni)
                     .arg(a.cantMin)
                     .arg(a.prun)
                     .arg(a.prun2)
                     .arg(a.costo));
    }

    // Some tests leave a preview open, such as the one that saves the list as text. Previews are
    // closed here before the base fixture takes down the rest.
    void TearDown() override
    {
        closePreviews();
        BackofficeFixture::TearDown();
    }

    void exec(const QString& sql) { execCommitted(sql); }

    // Clicks the real button, then looks the window up by its registered name. Failures are
    // recorded with EXPECT, because ASSERT cannot be used in a function that returns a value. The
    // result may therefore be null, and callers check it before use.
    template <class W>
    W* open(const char* clase, const char* button)
    {
        QPushButton* b = startup->mainWindow()->button(kInformes, QString::fromUtf8(button));
        EXPECT_TRUE(b && b->isEnabled()) << button;
        if (b)
            b->click();
        W* w = windows().find<W>(QString::fromLatin1(clase));
        EXPECT_TRUE(w && w->isVisible()) << clase;
        return w;
    }

    // The pages of the newest preview window, closed afterwards.
    static QStringList previewText()
    {
        QStringList text;
        // All visible previews are gathered and closed, so the text belongs to one list only if no
        // other preview was left open. An empty result means that no preview appeared, which the
        // test without a chosen category relies on.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TfrmPreview*>(w); p && p->isVisible()) {
                for (const QStringList& page : p->QRPreview->pages().text())
                    text << page;
                p->close();
            }
        // A closed window may only be scheduled for deletion. Delivering the deferred deletes now
        // keeps it from turning up among the top-level widgets at the next lookup.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return text;
    }

    // Picks out the words beginning with "A00", in print order, so "AGUA CERO A001 0.00 0.00"
    // yields A001. Repeated codes are kept, so an article printed twice would show up as a
    // difference.
    static QStringList codes(const QStringList& lines)
    {
        QStringList out;
        for (const QString& line : lines)
            for (const QString& word : line.split(u' '))
                if (word.startsWith(QStringLiteral("A00")))
                    out << word;
        return out;
    }

    // Takes the text from the report itself, for windows that expose it through report(). Page
    // breaks are lost, as all pages end up in one list of lines.
    static QStringList text(const report::Report& r)
    {
        QStringList lines;
        for (const QStringList& page : r.pages().text())
            lines << page;
        return lines;
    }
};

TEST_F(StockLists, ShortagesOfEveryCategoryAndOfOneComparedByEquality)
{
    struct Case {
        const char* category; // empty: every category
        QStringList listed;
    };
    // An article is missing when its stock is zero or less, or below its minimum. A001 with 0 of 0
    // is listed, while A002 with 5 of 5 is not. In AXB, A003 has 3 of 5 and A004 has -2, so both
    // are listed.
    const Case cases[] = {
        {"", {"A001", "A003", "A004"}},
        {"A_B", {"A001"}}, // "_" matches only itself: AXB's articles stay out
        {"AXB", {"A003", "A004"}},
    };
    for (const Case& c : cases) {
        auto* w = open<TFSFALTAN>("TFSFALTAN", "&Faltantes");
        ASSERT_TRUE(w);
        const QString category = QString::fromUtf8(c.category);
        if (category.isEmpty()) {
            w->Todos->click();
            // The category box is on show only while one category is being asked for.
            EXPECT_FALSE(w->EditR->isVisible());
        } else {
            w->PorRubro->click();
            EXPECT_TRUE(w->EditR->isVisible());
            w->EditR->setCurrentIndex(w->EditR->findText(category));
        }
        w->BOK->click();
        const QStringList lines = previewText();
        EXPECT_TRUE(lines.contains(QStringLiteral("LISTADO DE FALTANTES FECHA: 09/03/2024"))) << c.category << lines.join(u'|').toStdString();
        EXPECT_EQ(codes(lines), c.listed) << c.category;
        w->close();
    }
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(StockLists, ShortagesByCategoryWithoutOneChosenAskForIt)
{
    auto* w = open<TFSFALTAN>("TFSFALTAN", "&Faltantes");
    ASSERT_TRUE(w);
    w->PorRubro->click();
    // Index -1 clears the choice, which also covers a box that has selected its first entry by
    // itself.
    w->EditR->setCurrentIndex(-1);
    w->BOK->click();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Seleccione el rubro de los faltantes."));
    EXPECT_TRUE(previewText().isEmpty());
}

TEST_F(StockLists, StockActualListsTheArticlesInStock)
{
    // This button leads straight to the preview, with no window to fill in first.
    startup->mainWindow()->button(kInformes, QStringLiteral("&Stock Actual"))->click();
    const QStringList lines = previewText();
    EXPECT_TRUE(lines.contains(QStringLiteral("LISTADO DE EXISTENCIAS FECHA: 09/03/2024")));
    // Stock above zero is what counts: 5, 3 and 50. A003 is in stock and below its minimum at
    // once, so it appears here and among the shortages. A001 with 0 and A004 with -2 stay out.
    EXPECT_EQ(codes(lines), (QStringList{"A002", "A003", "A005"}));
}

TEST_F(StockLists, PriceListColumnsFilterAndTheSharedTableUntouched)
{
    auto* w = open<TFsel_listas>("TFsel_listas", "&Listas de precios");
    ASSERT_TRUE(w);
    // Every box cleared: description, code, stock and value only.
    w->fILTROS->setCurrentIndex(w->fILTROS->findText(QStringLiteral("MARCA")));
    // Typed in lower case through key events, since the conversion to capitals is part of what is
    // tested.
    QTest::keyClicks(w->VALOR, QStringLiteral("d'angelo"));
    EXPECT_EQ(w->VALOR->text(), QStringLiteral("D'ANGELO"));
    w->ORDEN->setCurrentIndex(w->ORDEN->findText(QStringLiteral("DESCRIPCION")));
    w->BAceptar->click();
    QStringList lines = previewText();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.contains(QStringLiteral("DESCRIPCION COD. FAB TOTAL_STOCK"))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("AGUA CERO A001 0.00 0.00")));
    // The last figure is stock times cost: 5 x 8 = 40.00. A001 has no stock, so its value is 0.00.
    EXPECT_TRUE(lines.contains(QStringLiteral("ARROZ JUSTO A002 5.00 40.00")));
    EXPECT_EQ(codes(lines), (QStringList{"A001", "A002"})); // the quote is data; "DANGELO" is another brand

    // Lists and cost ticked, the filter kind changed: the brand filter is gone.
    for (QCheckBox* b : {w->CheckPrun, w->CheckL2, w->Checkcosto1, w->Checkval})
        b->setChecked(true);
    // With AXB as the category, a brand condition still in force would leave the wrong articles:
    // neither A003 nor A004 belongs to D'ANGELO.
    w->fILTROS->setCurrentIndex(w->fILTROS->findText(QStringLiteral("RUBRO")));
    w->VALOR->setText(QStringLiteral("AXB"));
    w->BAceptar->click();
    lines = previewText();
    EXPECT_TRUE(lines.contains(QStringLiteral("DESCRIPCION COD. FAB Lista 1 Lista 2 COSTO TOTAL_STOCK STOCK Valorizado")))
        << lines.join(u'|').toStdString();
    // Accepts the figures with or without a thousands separator. The columns are both prices, the
    // cost, the stock and the value, 3 x 900 = 2,700.
    EXPECT_TRUE(lines.contains(QStringLiteral("ACEITE BAJO A003 1,234.50 1,300.00 900.00 3.00 2,700.00")) ||
                lines.contains(QStringLiteral("ACEITE BAJO A003 1234.50 1300.00 900.00 3.00 2700.00")))
        << lines.join(u'|').toStdString();
    EXPECT_EQ(codes(lines), (QStringList{"A003", "A004"}));

    // The budget and order windows' finders still see every article, by code.
    data::Dataset& shared = *dm().IBTAC_ART;
    // Reading the table again brings to light any filter the price list might have left on it.
    // With the category AXB still applied, two rows would come back instead of five.
    shared.refresh();
    EXPECT_FALSE(shared.filtered());
    ASSERT_EQ(shared.recordCount(), 5);
    EXPECT_EQ(shared.valueAt(0, QStringLiteral("CODFAB")).toString(), QStringLiteral("A001"));
    EXPECT_TRUE(shared.locate(QStringLiteral("CODFAB"), QStringLiteral("A005")));
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(StockLists, PriceListSavedAsTextWithSlashesBetweenColumns)
{
    auto* w = open<TFsel_listas>("TFsel_listas", "&Listas de precios");
    ASSERT_TRUE(w);
    w->CheckPrun->setChecked(true);
    w->BAceptar->click();
    // Looked up by hand because previewText() would close the window, and it is needed open for
    // saveAs().
    TfrmPreview* preview = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TfrmPreview*>(top); p && p->isVisible())
            preview = p;
    ASSERT_TRUE(preview);
    // The name has no extension. The file is opened below as "lista.txt", so saving has to add the
    // ending that belongs to the chosen filter.
    const QString file = dir.filePath(QStringLiteral("lista"));
    QStringList offered;
    // Answers the file dialog in place of the user: it notes the filters on offer, picks the text
    // one and accepts. Any other dialog is rejected, so it cannot be mistaken for a successful
    // save.
    dialogs->dialogHandler = [&](QDialog* d) {
        auto* chooser = qobject_cast<QFileDialog*>(d);
        if (!chooser)
            return int(QDialog::Rejected);
        offered = chooser->nameFilters();
        chooser->selectNameFilter(QStringLiteral("Archivo de texto (*.txt)"));
        chooser->selectFile(file);
        return int(QDialog::Accepted);
    };
    preview->saveAs();
    EXPECT_TRUE(offered.contains(QStringLiteral("Documento PDF (*.pdf)")));
    QFile saved(file + QStringLiteral(".txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << offered.join(u'|').toStdString();
    const QString content = QString::fromUtf8(saved.readAll());
    // Description, code, list 1 price, stock and value, with a slash between columns and a Windows
    // line end. The price is there because its box was ticked.
    EXPECT_TRUE(content.contains(QStringLiteral("AGUA CERO/A001/10.00/0.00/0.00\r\n"))) << content.toStdString();
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(StockLists, CatalogueShowsTheChosenPriceAndThePictures)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The update below runs in the session's transaction, so one has to be active first. The
    // commit that follows stores the picture before the catalogue is opened.
    dm().startIfInactive();
    {
        db::Query q(dm().session().transaction(), QStringLiteral("update ARTICULOS set IMAGEN = :i where ID = 2"));
        q.setParam(QStringLiteral("i"), png);
        q.exec();
    }
    dm().commitRetaining();

    auto* w = open<TFsel_listas_catalogo>("TFsel_listas_catalogo", "Catálo&Go");
    ASSERT_TRUE(w);
    w->r1->button(2)->click(); // "P. Venta Lista 2"
    w->fILTROS->setCurrentIndex(w->fILTROS->findText(QStringLiteral("MARCA")));
    w->VALOR->setText(QStringLiteral("D'ANGELO"));
    w->BAceptar->click();
    // The catalogue opens a StandardPreview, while previewText() looks for TfrmPreview, so the
    // search is made here by type.
    report::StandardPreview* preview = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<report::StandardPreview*>(top); p && p->isVisible())
            preview = p;
    EXPECT_TRUE(preview);
    const QStringList lines = text(w->report());
    EXPECT_TRUE(lines.contains(QStringLiteral("CATALOGO DE PRODUCTOS FECHA: 09/03/2024"))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("MI EMPRESA")));
    // 11.00 is PRUN2 of this article, not its PRUN of 10, which shows that the chosen list was
    // used.
    EXPECT_TRUE(lines.contains(QStringLiteral("AGUA CERO 11.00 A001")));
    EXPECT_TRUE(lines.contains(QStringLiteral("ARROZ JUSTO 22.00 A002")));
    EXPECT_EQ(codes(lines), (QStringList{"A001", "A002"}));
    const auto& items = w->report().pages().pages.at(0).items;
    // Two articles are printed but only article 2 has a picture, so exactly one image is expected.
    // An article without one must not add an empty image item.
    EXPECT_EQ(std::count_if(items.begin(), items.end(),
                  [](const report::PageItem& i) { return i.kind == report::PageItem::Kind::Image; }), 1);
    EXPECT_FALSE(dm().IBTAC_ART->filtered());
}

TEST_F(StockLists, KardexOfAPurchaseASaleAndAnAccountSaleThenAnUnknownCode)
{
    // Builds three movements of article 5: 12 units bought, 2 sold and 3 sold on account. Their
    // dates run from 1 to 3 March, which fixes the order of the rows. Each heading row goes in
    // before the detail row that refers to it.
    exec(QStringLiteral("insert into PROVEED (ID, NOMBRE) values (1, 'PROV')"));
    exec(QStringLiteral("insert into COMPRAS (ID, IDPROV, NROFAC, NOMBREPRO) values (1, 1, '0001-1', 'PROV')"));
    exec(QStringLiteral("insert into DETCOMPRAS (ID, IDCOMPRAS, IDART, CANTIDAD, COSTO, FECHA, PRUN) "
                        "values (1, 1, 5, 12, 45, '2024-03-01', 60)"));
    exec(QStringLiteral("insert into FACTURAS (ID, IDCLI, IDCA, FECHA, NCUPON, NRO) values (1, 1, 1, '2024-03-02', 'C', '77')"));
    exec(QStringLiteral("insert into DETALLE (ID, IDFAC, IDART, CANTIDAD, PRUN, FECHA, PRUN_REDONDEADO, COSTO) "
                        "values (1, 1, 5, 2, 60, '2024-03-02', 60, 45)"));
    exec(QStringLiteral("insert into FACTURAS_CC (ID, IDCLI, IDCA, NRO, FECHA, NCUPON) values (1, 1, 1, 9, '2024-03-03', 'CC')"));
    exec(QStringLiteral("insert into DETALLE_CC (ID, IDFAC, IDART, CANTIDAD, PRUN, FECHA, PRUN_REDONDEADO) "
                        "values (1, 1, 5, 3, 66, '2024-03-03', 66)"));

    auto* w = open<TFkardex>("TFkardex", "&Kardex");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Paginas->currentIndex(), 0);
    EXPECT_EQ(w->Ecodart->text(), QStringLiteral("00000000000000"));
    w->Ecodart->setText(QStringLiteral("A005"));
    w->BSiguiente->click();
    EXPECT_EQ(w->Paginas->currentIndex(), 1);
    w->BTerminar->click();
    EXPECT_EQ(w->Lcod->text(), QStringLiteral("A005"));
    EXPECT_EQ(w->Ldescrip->text(), QStringLiteral("ATUN SOBRA"));
    // A reference to the window's own dataset, kept so that the same object can be checked again
    // after the search for the unknown code.
    data::Dataset& m = w->movements();
    ASSERT_EQ(m.recordCount(), 3);
    EXPECT_TRUE(m.valueAt(0, QStringLiteral("CONCEPTO")).toString().startsWith(QStringLiteral("COMPRA")));
    EXPECT_EQ(m.valueAt(0, QStringLiteral("UNIDADES")).toInt(), 12);
    // Units leaving the stock are negative: the sale of 2 reads -2 and the account sale of 3 reads
    // -3, against +12 for the purchase.
    EXPECT_EQ(m.valueAt(1, QStringLiteral("UNIDADES")).toInt(), -2);
    EXPECT_EQ(m.valueAt(2, QStringLiteral("UNIDADES")).toInt(), -3);
    EXPECT_TRUE(m.valueAt(2, QStringLiteral("CONCEPTO")).toString().contains(QStringLiteral("CTA. CTE.")));
    EXPECT_EQ(w->Grilla->captions(), (QStringList{"FECHA", "CONCEPTO", "UNIDADES", "PRECIO", "COSTO"}));

    w->BImprimir->click();
    const QStringList lines = text(w->report());
    EXPECT_TRUE(lines.contains(QStringLiteral("Código Producto: A005"))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Detalle: ATUN SOBRA")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Fecha Concepto Unidades Precio Costo")));
    // Counts the movement lines by their leading date. This works because the days are 01, 02 and
    // 03; a movement dated on the 10th or later would not be counted.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith(QStringLiteral("0")); }), 3);
    EXPECT_TRUE(dialogs->shown.empty());

    // An unknown code says so and leaves no movements of the last article on show.
    w->BInicial->click();
    EXPECT_EQ(w->Paginas->currentIndex(), 0);
    w->Ecodart->setText(QStringLiteral("NOEXISTE"));
    // Finished straight from the first page, without the second one, so this path is covered too.
    w->BTerminar->click();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("No existe un artículo con el código NOEXISTE."));
    // The three movements of A005 must be gone. The code typed is still shown, but with no
    // description beside it.
    EXPECT_EQ(m.recordCount(), 0);
    EXPECT_EQ(w->Lcod->text(), QStringLiteral("NOEXISTE"));
    EXPECT_TRUE(w->Ldescrip->text().isEmpty());
}

} // namespace
