/*
 * Prints articles with their current and minimum stock from whatever rows the given dataset holds.
 * showList is the way in for callers: it creates a report over the data module's query, sets the
 * title, previews it and arranges its deletion. No filtering happens here, so the query has to be
 * prepared before the call.
 */
#include "TQRStock.h"

#include "TfrmPreview.h"
#include "Tdm.h"

namespace backoffice {

using namespace report;

TQRStock::TQRStock(data::Dataset& rows, QObject* parent) : Report(parent), rows_(rows)
{
    setObjectName(QStringLiteral("QRStock"));
    setDetailSource(&rows_);
    Band& title = addBand(BandType::Title, 16);
    QRLabel1 = &title.add<Label>(QStringLiteral("QRLabel1"), QRectF(0, 2, 120, 8), QStringLiteral("LISTADO DE EXISTENCIAS"));
    QRLabel1->setFont(QFont(QString(), 14, QFont::Bold));
    title.add<SysData>(QStringLiteral("QRSysData1"), QRectF(130, 4, 60, 6), SysData::Kind::Date, QStringLiteral("FECHA: "));
    Band& heads = addBand(BandType::ColumnHeader, 7);
    heads.add<Label>(QStringLiteral("QRLabel2"), QRectF(0, 1, 95, 5), QStringLiteral("DESCRIPCION"));
    heads.add<Label>(QStringLiteral("QRLabel3"), QRectF(95, 1, 25, 5), QStringLiteral("C. ACTUAL"));
    heads.add<Label>(QStringLiteral("QRLabel4"), QRectF(120, 1, 25, 5), QStringLiteral("C. MIN"));
    heads.add<Label>(QStringLiteral("QRLabel5"), QRectF(145, 1, 45, 5), QStringLiteral("CODIGO FAB."));
    Band& detail = addBand(BandType::Detail, 5);
    detail.add<Field>(QStringLiteral("QRDBText1"), QRectF(0, 0, 95, 5), QString(), QStringLiteral("ARTICULO"));
    detail.add<Field>(QStringLiteral("QRDBText2"), QRectF(95, 0, 25, 5), QString(), QStringLiteral("STOCK"), Format::number(2));
    detail.add<Field>(QStringLiteral("QRDBText3"), QRectF(120, 0, 25, 5), QString(), QStringLiteral("CANT_MIN"), Format::number(2));
    detail.add<Field>(QStringLiteral("QRDBText4"), QRectF(145, 0, 45, 5), QString(), QStringLiteral("CODFAB"));
}

void TQRStock::showList(Tdm& dm, const QString& title)
{
    // Created without a parent, so nothing but the connection below frees it.
    auto* list = new TQRStock(*dm.IBQAREP);
    list->setTitle(title);
    // The report's title and the printed heading are separate texts; without this line a list of
    // missing articles would still be headed LISTADO DE EXISTENCIAS.
    list->QRLabel1->setText(title);
    // Connected before the preview starts, so that its end cannot be missed. deleteLater waits for
    // the event loop, as the report is still emitting the signal at that moment.
    connect(list, &Report::afterPreview, list, &QObject::deleteLater);
    TfrmPreview::useFor(*list);
    list->preview();
}

} // namespace backoffice
