// The article file through the main window: finders, orders, the short description, "&Guardar" and
// its figure, the lookups, the photo and the till.

#include "TessalyFixture.h"
#include "TillLauncher.h"
#include "data/PictureBox.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Seeds suppliers, categories and three articles before the program starts. The tests count on
// article 117 being the current row at that point, as the first checks of the finder and lookup
// tests show.
class ArticleWindowTest : public TessalyFixture {
protected:
    void SetUp() override
    {
        TessalyFixture::SetUp();
        seed(QStringLiteral("insert into PROVEED (ID, NOMBRE) values (1, 'ZETA SA')"));
        seed(QStringLiteral("insert into PROVEED (ID, NOMBRE) values (2, 'ALFA SRL')"));
        seed(QStringLiteral("insert into RUBROS (ID, NRO, RUBRO) values (5, 1, 'LACTEOS')"));
        seed(QStringLiteral("insert into RUBROS (ID, NRO, RUBRO) values (6, 2, 'BEBIDAS')"));
        // Article 117 comes first by number but last by description, barcode, code, supplier and
        // category, so an order that was not applied shows at once. BETA and ALMACEN have no row
        // in the supplier and category tables.
        const char* const rows[] = {
            "(117, 'YERBA MATE', 'YERBA', '779003', 'YM-1', 'ZETA SA', 'LACTEOS', 1)",
            "(118, 'ARROZ LARGO', 'ARROZ', '779001', 'AR-9', 'BETA', 'BEBIDAS', 2)",
            "(119, 'MANTECA', 'MANTECA', '779002', 'MA-5', 'ALFA SRL', 'ALMACEN', 2)",
        };
        for (const char* r : rows)
            seed(QStringLiteral("insert into ARTICULOS (ID, ARTICULO, ARTZIP, BARCODE, CODFAB, NOMBREPRO, RUBRO, CODPROV) "
                                "values %1").arg(QString::fromLatin1(r)));
        start();
        activate();
        ASSERT_TRUE(articles().active());
    }

    QToolButton* button(data::Navigator::Button b) { return main().Botones->button(b); }
    qint64 currentId() { return articles().asInt(QStringLiteral("ID")); }
};

TEST_F(ArticleWindowTest, FindersByCodeOnEnterAndByDescriptionWhileTyping)
{
    QLineEdit* code = main().DBFinderCodigo;
    // Typed in lower case although the stored code is "MA-5", so the finder must match regardless
    // of how it was typed.
    QTest::keyClicks(code, QStringLiteral("ma-5"));
    EXPECT_EQ(currentId(), 117); // no search while typing
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(currentId(), 119);
    // No article has a code ending like this. A search that fails must leave the current row where
    // it was, on 119.
    QTest::keyClicks(code, QStringLiteral("-X"));
    QTest::keyClick(code, Qt::Key_Return); // whole value only
    EXPECT_EQ(currentId(), 119);

    // This finder needs no Enter: three letters are enough to reach "ARROZ LARGO". Using it also
    // empties the code box.
    QTest::keyClicks(main().DBFinderDescripcion, QStringLiteral("arr"));
    EXPECT_EQ(currentId(), 118);
    EXPECT_TRUE(code->text().isEmpty());
}

TEST_F(ArticleWindowTest, OrderComboOrdersByItsFieldAndOtherChoicesChangeNothing)
{
    const struct {
        int item;
        qint64 first;
    } cases[] = {{0, 118}, {1, 118}, {2, 118}, {3, 119}, {4, 119}};
    for (const auto& c : cases) {
        main().sortBy(c.item);
        // Changing the order must also move to the first row, which is record number 0 here.
        EXPECT_EQ(articles().recNo(), 0) << c.item;
        EXPECT_EQ(currentId(), c.first) << c.item;
    }
    // Checks all the rows, since the loop above looked at the first one alone.
    main().sortBy(4);
    QStringList rubros;
    for (int r = 0; r < articles().recordCount(); ++r)
        rubros << articles().valueAt(r, QStringLiteral("RUBRO")).toString();
    EXPECT_EQ(rubros, (QStringList{"ALMACEN", "BEBIDAS", "LACTEOS"}));
    // The choices tried above end at 4. A number beyond them must leave the last order, RUBRO, in
    // force.
    main().sortBy(7);
    EXPECT_EQ(articles().indexFieldNames(), QStringLiteral("RUBRO"));
}

TEST_F(ArticleWindowTest, OrderChangePostsTheRowInEditAndARefusedPostKeepsRowAndOrder)
{
    articles().edit();
    articles().setValue(QStringLiteral("ARTICULO"), QStringLiteral("YERBA SUAVE"));
    // Home selects the first entry of the box by keyboard, so the change arrives as it would from
    // a user. The row being edited has to be posted before the order can change.
    QTest::keyClick(main().CORDEN, Qt::Key_Home); // "ARTICULO"
    EXPECT_EQ(articles().state(), data::DatasetState::Browse);
    EXPECT_EQ(articles().indexFieldNames(), QStringLiteral("ARTICULO"));
    EXPECT_TRUE(articles().locate(QStringLiteral("ARTICULO"), QStringLiteral("YERBA SUAVE")));

    // A second copy of an existing number is refused by the database.
    articles().edit();
    // 119 is already the number of MANTECA, so the primary key refuses the post. The typed values
    // must survive, the row must stay in edit, and the box must return to the order still in
    // force.
    articles().setValue(QStringLiteral("ID"), 119);
    articles().setValue(QStringLiteral("ARTICULO"), QStringLiteral("ARROZ FINO"));
    QTest::keyClick(main().CORDEN, Qt::Key_End); // "RUBRO"
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->shown[0].text.contains(QStringLiteral("PK_ARTICULOS")));
    EXPECT_EQ(articles().state(), data::DatasetState::Edit);
    EXPECT_EQ(articles().asString(QStringLiteral("ARTICULO")), QStringLiteral("ARROZ FINO"));
    EXPECT_EQ(articles().indexFieldNames(), QStringLiteral("ARTICULO"));
    EXPECT_EQ(main().CORDEN->currentIndex(), 0);
}

TEST_F(ArticleWindowTest, ShortDescriptionIsUpperCaseAndAtMostEighteen)
{
    main().EditArtzip->clear();
    // 26 characters are typed. The first 18 end at the "D" of "de", and the rest must be dropped.
    QTest::keyClicks(main().EditArtzip, QStringLiteral("yerba mate suave de 1 kilo"));
    EXPECT_EQ(main().EditArtzip->text(), QStringLiteral("YERBA MATE SUAVE D"));
    QTest::mouseClick(button(data::Navigator::Post), Qt::LeftButton);
    // Reads the row back, so that the stored value is compared and not the one held for editing.
    articles().refresh();
    EXPECT_EQ(articles().asString(QStringLiteral("ARTZIP")), QStringLiteral("YERBA MATE SUAVE D"));
}

TEST_F(ArticleWindowTest, GuardarShowsTheHighestNumberBeforeItsPost)
{
    EXPECT_EQ(main().LabUltimoNro->text(), QStringLiteral("119"));
    QTest::mouseClick(button(data::Navigator::Insert), Qt::LeftButton);
    articles().setValue(QStringLiteral("ID"), 120);
    articles().setValue(QStringLiteral("ARTICULO"), QStringLiteral("FIDEOS"));
    QTest::mouseClick(button(data::Navigator::Post), Qt::LeftButton);
    EXPECT_EQ(articles().state(), data::DatasetState::Browse);
    // The figure is taken before the new row is stored, so saving article 120 still shows 119. The
    // refresh below reads it again and gives 120.
    EXPECT_EQ(main().LabUltimoNro->text(), QStringLiteral("119"));
    QTest::mouseClick(button(data::Navigator::Refresh), Qt::LeftButton);
    EXPECT_EQ(main().LabUltimoNro->text(), QStringLiteral("120"));
}

TEST_F(ArticleWindowTest, LookupsWriteBothColumnsOfTheChoice)
{
    QComboBox* suppliers = main().ComboProveedor;
    ASSERT_EQ(suppliers->count(), 2);
    EXPECT_EQ(suppliers->currentText(), QStringLiteral("ZETA SA")); // article 117 has CODPROV 1
    const int alfa = suppliers->findText(QStringLiteral("ALFA SRL"));
    suppliers->setCurrentIndex(alfa);
    // setCurrentIndex() does not send activated(), which Qt reserves for a choice made by the
    // user, so the test sends it itself.
    emit suppliers->activated(alfa);
    QComboBox* categories = main().ComboRubro;
    const int bebidas = categories->findText(QStringLiteral("BEBIDAS"));
    categories->setCurrentIndex(bebidas);
    emit categories->activated(bebidas);
    QTest::mouseClick(button(data::Navigator::Post), Qt::LeftButton);
    program->session().commitRetaining();
    const auto r = committed(QStringLiteral("select CODPROV, NOMBREPRO, CODRUB, RUBRO from ARTICULOS where ID = 117"));
    // CODRUB gets the ID of the category, which is 6 for BEBIDAS, and not its NRO, which is 2. The
    // read sees committed data, hence the commit just above.
    EXPECT_EQ(r.at(0), (QVariantList{2, QStringLiteral("ALFA SRL"), 6, QStringLiteral("BEBIDAS")}));
}

TEST_F(ArticleWindowTest, PhotoDialogCancelledNoPictureOrAccepted)
{
    QTest::mouseClick(main().BFoto, Qt::LeftButton);
    EXPECT_TRUE(main().PFOTO->isVisible());

    // Queues the answer for the next file dialog. An empty name stands for a cancelled dialog,
    // after which the row must not be in edit.
    dialogs->fileNames.push_back(QString());
    QTest::mouseClick(main().BFotos, Qt::LeftButton);
    ASSERT_EQ(dialogs->fileRequests.size(), 1u);
    EXPECT_EQ(dialogs->fileRequests[0].caption, QStringLiteral("Abir foto del producto"));
    EXPECT_EQ(dialogs->fileRequests[0].filter, QStringLiteral("JPEG Image File (*.jpg)"));
    EXPECT_EQ(articles().state(), data::DatasetState::Browse);

    // The name passes the filter but the content is no picture. The message must name the file,
    // and the row must stay untouched.
    const QString text = dir.filePath(QStringLiteral("nota.jpg"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no soy una foto");
    f.close();
    dialogs->fileNames.push_back(text);
    QTest::mouseClick(main().BFotos, Qt::LeftButton);
    EXPECT_EQ(articles().state(), data::DatasetState::Browse);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->shown[0].text.contains(text));

    const QString photo = dir.filePath(QStringLiteral("foto.jpg"));
    // Width and height differ, so a picture turned or scaled on its way to the database would be
    // noticed.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(photo, "JPG"));
    dialogs->fileNames.push_back(photo);
    QTest::mouseClick(main().BFotos, Qt::LeftButton);
    EXPECT_EQ(articles().state(), data::DatasetState::Edit);
    EXPECT_EQ(main().Imagen->picture().size(), QSize(40, 30));
    QTest::mouseClick(button(data::Navigator::Post), Qt::LeftButton);
    program->session().commitRetaining();
    const QByteArray stored = committed(QStringLiteral("select IMAGEN from ARTICULOS where ID = 117")).at(0).at(0).toByteArray();
    // The photo was chosen as a JPEG but is stored as PNG, so the bytes are converted and not
    // copied from the file.
    EXPECT_TRUE(stored.startsWith("\x89PNG")); // as the back office stores pictures
    EXPECT_EQ(QImage::fromData(stored).size(), QSize(40, 30));
    QTest::mouseClick(main().BOkFoto, Qt::LeftButton);
    EXPECT_FALSE(main().PFOTO->isVisible());
}

TEST_F(ArticleWindowTest, FacturarStartsTheTillAtItsMappedPathWithNoArguments)
{
    // There is no program at the path yet, so the first click must bring a message that names it.
    QTest::mouseClick(main().BFacturar, Qt::LeftButton);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->shown[0].text.contains(basic::TillLauncher::mappedPath()));

    const QString folder = settings::installFolder() + QStringLiteral("/Solmarin");
    QDir().mkpath(folder);
    const QString mark = dir.filePath(QStringLiteral("till-started"));
    QFile script(folder + QStringLiteral("/Solmarin.exe"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // A shell script takes the place of the till. It writes the number of arguments it received to
    // the mark file, which proves both that it was started and how.
    script.write(QStringLiteral("#!/bin/sh\necho \"$#\" > '%1'\n").arg(mark).toUtf8());
    script.close();
    // Without the execute permission the system would refuse to start the script.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    QTest::mouseClick(main().BFacturar, Qt::LeftButton);
    EXPECT_EQ(dialogs->shown.size(), 1u);
    // The script runs on its own, so the test waits up to five seconds. It waits for content, not
    // just for the file, because the shell creates the file before echo writes to it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(mark).size() > 0; }, 5000));
    QFile out(mark);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll().trimmed(), QByteArray("0"));
}

} // namespace
