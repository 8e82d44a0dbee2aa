// A till that stores marked sales on an embedded database until it is killed: store_till_process PATH TILL FIRST
#include "TillLoad.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "uso: %s BASE CAJA PRIMERA\n", argv[0]);
        return 2;
    }
    db::ConnectParams p;
    p.database = QString::fromLocal8Bit(argv[1]);
    p.password = QStringLiteral("masterkey");
    auto conn = db::Connection::attach(p);
    ui::FixedClock clock(QDateTime(QDate(2026, 3, 14), QTime(11, 0)));
    const int caja = std::atoi(argv[2]);
    int n = std::atoi(argv[3]);
    std::printf("listo\n");
    std::fflush(stdout);
    for (;;) {
        load::storeSales(*conn, caja, n, 1, 6, clock);
        ++n;
    }
}
