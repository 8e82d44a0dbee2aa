// tv-createdb: creates a new database file from the scripts in database/sql.
//   tv-createdb [--code-stdin] [--admin-name NAME] PATH
// The administrator's code is read from standard input with --code-stdin (so it never shows in the process
// list); without it a random code is generated and printed. The server user and password come from
// ISC_USER / ISC_PASSWORD (default SYSDBA), as for the other Firebird tools.

#include "schema/Schema.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <sodium.h>

#include <cstdio>
#include <iostream>

namespace {

int usage()
{
    std::cerr << "Uso: tv-createdb [--code-stdin] [--admin-name NOMBRE] RUTA\n";
    return 2;
}

QString randomCode()
{
    QString code;
    for (int i = 0; i < 8; ++i)
        code += QChar(u'0' + static_cast<char16_t>(randombytes_uniform(10)));
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    if (sodium_init() < 0) {
        std::cerr << "No se pudo iniciar la biblioteca criptográfica.\n";
        return 1;
    }
    schema::CreateOptions options;
    bool codeFromStdin = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--code-stdin")) {
            codeFromStdin = true;
        } else if (arg == QLatin1String("--admin-name") && i + 1 < argc) {
            options.adminName = QString::fromLocal8Bit(argv[++i]);
        } else if (arg.startsWith(u'-') || !options.database.isEmpty()) {
            return usage();
        } else {
            options.database = arg;
        }
    }
    if (options.database.isEmpty())
        return usage();

    const QString user = qEnvironmentVariable("ISC_USER");
    if (!user.isEmpty())
        options.user = user;
    options.password = qEnvironmentVariable("ISC_PASSWORD");

    bool generated = false;
    if (codeFromStdin) {
        QTextStream in(stdin);
        options.adminCode = in.readLine();
    } else {
        options.adminCode = randomCode();
        generated = true;
    }

    try {
        auto conn = schema::createDatabase(options);
        conn->detach();
    } catch (const db::DbError& e) {
        std::cerr << "No se pudo crear la base de datos: " << e.message().toStdString() << "\n";
        return 1;
    }
    std::cout << "Base de datos creada: " << options.database.toStdString() << "\n";
    std::cout << "Usuario administrador: " << options.adminName.toStdString() << " (Nº 1)\n";
    if (generated)
        std::cout << "Código del administrador: " << options.adminCode.toStdString() << "\n";
    return 0;
}
