// Database errors worded from diccio.ini through the one application-wide handler.

#include "BackofficeFixture.h"

#include "ErrorDictionary.h"
#include "TForm2.h"

#include <QFile>

namespace {

class ErrorDictionaryTest : public BackofficeFixture {
protected:
    void SetUp() override
    {
        BackofficeFixture::SetUp();
        ASSERT_TRUE(start());
        ASSERT_EQ(loginAs(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321")), QDialog::Accepted);
        dialogs->shown.clear();
    }
    void TearDown() override
    {
        backoffice::Diccionario::instance().CargarDiccionario(QString());
        BackofficeFixture::TearDown();
    }
    void writeDictionary(const QByteArray& text)
    {
        const QString path = dir.filePath(QStringLiteral("diccio.ini"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        backoffice::Diccionario::instance().CargarDiccionario(path);
    }
    // A customer row posted through the data module, as the customers window does, from a button.
    void postCustomer(int id, const QVariant& zone)
    {
        backoffice::TForm2& main = *startup->mainWindow();
        main.setAction(QStringLiteral("&Tablas del sistema"), QStringLiteral("C&Lientes"), [&] {
            dm().CLI->append();
            dm().CLI->setValue(QStringLiteral("ID"), id);
            dm().CLI->setValue(QStringLiteral("NOMBRE"), QStringLiteral("CLIENTE %1").arg(id));
            dm().CLI->setValue(QStringLiteral("IDZONA"), zone);
            dm().CLI->post();
        });
        main.button(QStringLiteral("&Tablas del sistema"), QStringLiteral("C&Lientes"))->click();
    }
};

TEST_F(ErrorDictionaryTest, ForeignKeyViolationShowsExactlyTheDictionaryText)
{
    // Written in lower case: names match without regard to case.
    writeDictionary("; textos de la instalación\r\n[Otra]\r\nFK_CLIENTES=no\r\n[Constraints]\r\n"
                    "fk_clientes=La zona elegida no existe.\r\nPK_CLIENTES=Ya hay un cliente con ese número.\r\n");
    postCustomer(30, 77);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("La zona elegida no existe."));
    EXPECT_EQ(dialogs->shown[0].kind, ui::MessageKind::Error);
    // The row stays in its edit state, nothing stored, the transaction open.
    EXPECT_EQ(dm().CLI->state(), data::DatasetState::Insert);
    EXPECT_TRUE(dm().DB.inTransaction());
    dm().CLI->cancel();

    postCustomer(31, QVariant());
    postCustomer(31, QVariant()); // the same key again: a unique-key violation, looked up the same way
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[1].text, QStringLiteral("Ya hay un cliente con ese número."));
    dm().CLI->cancel();
}

TEST_F(ErrorDictionaryTest, WithoutAnEntryOrWithoutAFileTheServerCodesAndTextAreShown)
{
    for (const QByteArray& file : {QByteArray("[Constraints]\r\nPK_CLIENTES=otro\r\n"), QByteArray()}) {
        dialogs->shown.clear();
        if (file.isEmpty())
            backoffice::Diccionario::instance().CargarDiccionario(dir.filePath(QStringLiteral("none.ini")));
        else
            writeDictionary(file);
        postCustomer(40, 77);
        ASSERT_EQ(dialogs->shown.size(), 1u);
        const QStringList lines = dialogs->shown[0].text.split(u'\n');
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[0], QStringLiteral("IBErrorCode: 335544466 - SQLErrorCode: -530"));
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Mensaje: ")));
        EXPECT_TRUE(dialogs->shown[0].text.contains(QStringLiteral("FK_CLIENTES")));
        dm().CLI->cancel();
    }
}

TEST_F(ErrorDictionaryTest, ErrorsWithoutAConstraintAndNonServerErrors)
{
    writeDictionary("[Constraints]\r\nFK_CLIENTES=texto\r\n");
    // A lost connection carries no string argument: the generic message.
    const db::DbError lost(QStringLiteral("Error reading data from the connection."), 335544726, -902);
    backoffice::AppException(nullptr, lost);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("IBErrorCode: 335544726 - SQLErrorCode: -902\n"
                                                     "Mensaje: Error reading data from the connection."));
    // Errors of our own layers and of files are not server errors: their own text in the standard box.
    EXPECT_FALSE(backoffice::TraducirErrorIB(nullptr, db::DbError(QStringLiteral("No hay conexión con la base de datos."))));
    backoffice::AppException(nullptr, std::runtime_error("No se encontró el archivo lgd.jpg"));
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[1].text, QStringLiteral("No se encontró el archivo lgd.jpg"));
}

} // namespace
