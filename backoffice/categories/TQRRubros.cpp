/*
 * Lays out a printed list of categories and previews it. The constructor places the title, column
 * header and detail bands and binds the detail rows to the data module's category table, which
 * must therefore exist by then. showCategories brings that table up to date before the preview
 * starts. The permission to print begins at 0 and is raised when a preview ends.
 */
#include "TQRRubros.h"

#include "TfrmPreview.h"
#include "Tdm.h"

namespace backoffice {

using namespace report;

TQRRubros::TQRRubros(Tdm& dm, QObject* parent)
    : Report(parent)
    , dm_(dm)
    , rows_(*dm.IBTrubros)
{
    setObjectName(QStringLiteral("QRRubros"));
    setTitle(QStringLiteral("LISTADO DE RUBROS"));
    setDetailSource(&rows_);
    Band& title = addBand(BandType::Title, 18);
    QRLabel1 = &title.add<Label>(QStringLiteral("QRLabel1"), QRectF(0, 2, 190, 8), QStringLiteral("LISTADO DE RUBROS"));
    QRLabel1->setFont(QFont(QString(), 14, QFont::Bold));
    QRLabel1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QRLabel2 = &title.add<Label>(QStringLiteral("QRLabel2"), QRectF(140, 12, 15, 5), QStringLiteral("FECHA:"));
    QRSysData1 = &title.add<SysData>(QStringLiteral("QRSysData1"), QRectF(156, 12, 34, 5), SysData::Kind::Date);
    Band& header = addBand(BandType::ColumnHeader, 7);
    header.setFrame(Frame{false, false, false, true});
    QRLabel3 = &header.add<Label>(QStringLiteral("QRLabel3"), QRectF(2, 1, 120, 5), QStringLiteral("NOMBRE RUBRO"));
    QRLabel4 = &header.add<Label>(QStringLiteral("QRLabel4"), QRectF(130, 1, 30, 5), QStringLiteral("NUMERO"));
    for (Label* l : {QRLabel3, QRLabel4})
        l->setFont(QFont(QString(), 10, QFont::Bold));
    Band& detail = addBand(BandType::Detail, 6);
    // The fields repeat the left edge and width of the headings above, 2 and 120 for the name, 130
    // and 30 for the number; move both together or the columns drift apart.
    QRDBText1 = &detail.add<Field>(QStringLiteral("QRDBText1"), QRectF(2, 0.5, 120, 5), QString(), QStringLiteral("RUBRO"));
    QRDBText2 = &detail.add<Field>(QStringLiteral("QRDBText2"), QRectF(130, 0.5, 30, 5), QString(), QStringLiteral("NRO"));
    connect(this, &Report::afterPreview, this, [this] { allowPrint_ = 1; });
    // Passes a function rather than the value, so each call reads allowPrint_ as it is then.
    TfrmPreview::useFor(*this, [this] { return allowPrint_; });
}

void TQRRubros::showCategories()
{
    dm_.startIfInactive();
    // The categories window posts on a table of its own: what it stored since shows too.
    if (dm_.IBTrubros->active())
        dm_.IBTrubros->refresh();
    else
        dm_.IBTrubros->open();
    preview();
}

} // namespace backoffice
