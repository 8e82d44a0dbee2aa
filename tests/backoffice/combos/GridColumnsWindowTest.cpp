// "Personalizar.": the article list's columns by position, kept in grid.ini [GRID].

#include "ArticleToolsFixture.h"
#include "TFgrilla.h"
#include "data/DataGrid.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>

namespace {

using backoffice::TFgrilla;

class GridColumnsWindowTest : public ArticleToolsFixture {
protected:
    // The Windows path goes through the settings mapping, which gives the place on this machine
    // where the file is read and written.
    QString gridIni() const { return settings::mapWindowsPath(QStringLiteral("C:\\Tarvenholm\\grid.ini")); }
};

TEST_F(GridColumnsWindowTest, WithoutTheFileOnlyTheIdShowsAndSavedBoxesComeBackAtTheNextStart)
{
    ASSERT_FALSE(QFile::exists(gridIni()));
    TFgrilla* w = window<TFgrilla>("TFgrilla");
    ASSERT_TRUE(w);
    EXPECT_EQ(card->DBGrid1->captions(), QStringList{QStringLiteral("ID")});
    ASSERT_EQ(w->Casillas.size(), 15u);
    EXPECT_TRUE(w->Casillas[0]->isChecked());
    // The ID box is ticked but disabled, so the list cannot be left without a column from this
    // window.
    EXPECT_FALSE(w->Casillas[0]->isEnabled());
    for (std::size_t i = 1; i < w->Casillas.size(); ++i)
        EXPECT_FALSE(w->Casillas[i]->isChecked()) << i;

    command("Configuración");
    ASSERT_TRUE(w->isVisible());
    // A check box reacts on its mark and text, not over its whole width, so the click lands near
    // the left edge instead of the centre.
    for (int position : {1, 6, 14}) // "Código de barras", "Costo", "Margen L1"
        QTest::mouseClick(w->Casillas[std::size_t(position)], Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseClick(w->BtnGuardar, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    // Box positions 1, 6 and 14 bring their columns in that order, after the fixed ID.
    const QStringList shown{"ID", "CODIGO", "COSTO", "MARGEN 1"};
    EXPECT_EQ(card->DBGrid1->captions(), shown);

    QFile file(gridIni());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(file.readAll());
    file.close();
    for (const char* line : {"[GRID]", "Checkedcodfab=True", "Checkedcosto=True", "Checkedmargen1=True", "Checkedrubro=False"})
        EXPECT_TRUE(saved.contains(QString::fromLatin1(line))) << line;

    // The ID column stays, whatever the file says of it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // One entry is changed and the rest written back as saved, so any difference in the columns
    // after the restart could come from CheckedID alone.
    file.write(QString(saved).replace(QStringLiteral("CheckedID=True"), QStringLiteral("CheckedID=False")).toUtf8());
    file.close();
    // The program is torn down and started again because the test is about what a fresh start
    // reads from the file.
    startup.reset();
    ASSERT_TRUE(start());
    ASSERT_EQ(loginAs(login.first, login.second), QDialog::Accepted);
    // The old card went with the old program, so the pointer has to be looked up again before it
    // is used.
    card = backoffice::windows().find<backoffice::TWArticulos>(QStringLiteral("TWArticulos"));
    EXPECT_EQ(card->DBGrid1->captions(), shown);
    EXPECT_TRUE(window<TFgrilla>("TFgrilla")->Casillas[0]->isChecked());
}

} // namespace
