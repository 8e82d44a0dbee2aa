/*
 * Sets up the FONDO dataset on the caller's session and hooks its events: the row check runs
 * before a post and stops it by throwing, and a commit follows each post or delete. The column
 * list and captions given here also label the window's fields, so screen and messages use the same
 * names.
 */
#include "cashfund/CashFundTable.h"

#include "db/Database.h"

namespace cashfund {

CashFundTable::CashFundTable(data::Session& session)
    : session_(session), fondo_(std::make_unique<data::QueryDataset>(session, QStringLiteral("IBTfondo")))
{
    // The key has to stay in this select, because the write below finds its row by it.
    fondo_->setSql(QStringLiteral("select RDB$DB_KEY as DB_KEY, FECHA, DESCRIPCION, IMPORTE, CAJA, HORA from FONDO"));
    fondo_->setWriteTable(QStringLiteral("FONDO"), data::WriteMatch::ByDbKey);
    fondo_->on(data::DatasetEvent::BeforePost, [this](data::Dataset& d) { checkRow(d); });
    const auto commit = [this](data::Dataset&) { session_.commitRetaining(); };
    fondo_->on(data::DatasetEvent::AfterPost, commit);
    fondo_->on(data::DatasetEvent::AfterDelete, commit);
}

CashFundTable::~CashFundTable() = default;

const QStringList& CashFundTable::columns()
{
    static const QStringList c = {QStringLiteral("FECHA"), QStringLiteral("DESCRIPCION"), QStringLiteral("IMPORTE"),
        QStringLiteral("CAJA"), QStringLiteral("HORA")};
    return c;
}

QString CashFundTable::caption(const QString& column)
{
    if (column == QLatin1String("FECHA"))
        return QStringLiteral("Fecha");
    if (column == QLatin1String("DESCRIPCION"))
        return QStringLiteral("Descripción");
    if (column == QLatin1String("IMPORTE"))
        return QStringLiteral("Importe");
    if (column == QLatin1String("CAJA"))
        return QStringLiteral("N° de Punto de Venta");
    // The fallback: a column added to columns() without its own test above would be captioned
    // "Hora".
    return QStringLiteral("Hora");
}

void CashFundTable::checkRow(data::Dataset& d) const
{
    // Blank text counts as missing, like null. DESCRIPCION is not demanded. The first gap in this
    // order is the one reported: with HORA and IMPORTE both empty the message names "Hora".
    for (const QString& c : {QStringLiteral("FECHA"), QStringLiteral("HORA"), QStringLiteral("CAJA"), QStringLiteral("IMPORTE")})
        if (d.value(c).isNull() || d.value(c).toString().trimmed().isEmpty())
            throw db::DbError(QStringLiteral("Falta \"%1\": el fondo de caja no se grabó.").arg(caption(c)));
}

} // namespace cashfund
