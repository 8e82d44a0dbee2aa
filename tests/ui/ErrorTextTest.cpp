// The text a user is shown for an error, whatever kind of error it is.

#include "db/Database.h"
#include "ui/ErrorText.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ErrorText, EveryKindOfErrorReadsAsItWasWritten)
{
    // The server's text arrives decoded from Windows-1252; our own texts are UTF-8 literals.
    const db::DbError server(QStringLiteral("violación de PK en AÑO \u20ac"), 335544665, -803, {QStringLiteral("PK_X")});
    EXPECT_EQ(ui::errorText(server), QStringLiteral("violación de PK en AÑO \u20ac"));
    EXPECT_EQ(ui::errorText(std::runtime_error("No se encontró el archivo")), QStringLiteral("No se encontró el archivo"));
    EXPECT_EQ(ui::errorText(std::make_exception_ptr(server)), server.message());
    EXPECT_EQ(ui::errorText(std::make_exception_ptr(42)), QStringLiteral("Error desconocido."));
}

} // namespace
