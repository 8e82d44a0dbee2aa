/*
 * Keeps the articles table and a one-row query for the highest ID on the session it is given, and
 * changes the current article through them. The order chosen is a position shared by two lists,
 * one with the combo's texts and one with the index fields. Supplier, category and photo changes
 * pass through editCurrent and stay unposted until save or another post of the table.
 */
#include "ArticleFile.h"

#include "TableOrder.h"

#include <QBuffer>
#include <QImage>

namespace basic {

ArticleFile::ArticleFile(data::Session& session, QObject* parent)
    : QObject(parent)
    , session_(session)
{
    IBTable1 = new data::TableDataset(session, QStringLiteral("IBTable1"), QStringLiteral("ARTICULOS"), this);
    IBTable1->setIndexFieldNames(QStringLiteral("ID"));
    IBQuery1 = new data::QueryDataset(session, QStringLiteral("IBQuery1"), this);
    IBQuery1->setSql(QStringLiteral("select Max(ID) from ARTICULOS"));
}

const QStringList& ArticleFile::orderItems()
{
    static const QStringList items{QStringLiteral("ARTICULO"), QStringLiteral("CODIGO BARRAS"),
                                   QStringLiteral("CODIGO DE FABRICANTE "), QStringLiteral("NOMBRE DE PROVEEDOR"),
                                   QStringLiteral("RUBRO")};
    return items;
}

namespace {
const QStringList& orderFieldList()
{
    // Positions match orderItems: item 2, "CODIGO DE FABRICANTE ", sorts by CODFAB. An entry added
    // to one list needs its partner at the same place in the other.
    static const QStringList fields{QStringLiteral("ARTICULO"), QStringLiteral("BARCODE"), QStringLiteral("CODFAB"),
                                    QStringLiteral("NOMBREPRO"), QStringLiteral("RUBRO")};
    return fields;
}
} // namespace

std::optional<QString> ArticleFile::orderFields(int item)
{
    if (item < 0 || item >= orderFieldList().size())
        return std::nullopt;
    return orderFieldList()[item];
}

int ArticleFile::orderItem(const QString& fields)
{
    return int(orderFieldList().indexOf(fields));
}

bool ArticleFile::setOrder(int item)
{
    // The table is opened before the item is checked, so an item outside 0 to 4 returns false with
    // the table open and its order unchanged.
    session_.startIfInactive();
    IBTable1->open();
    const std::optional<QString> fields = orderFields(item);
    if (!fields)
        return false;
    reorder(*IBTable1, *fields);
    return true;
}

void ArticleFile::rereadHighest()
{
    if (IBQuery1->active())
        IBQuery1->refresh();
    else
        IBQuery1->open();
}

QString ArticleFile::highestText() const
{
    if (!IBQuery1->active() || IBQuery1->isEmpty())
        return QString();
    // Max(ID) has no alias in the SQL, so the column is taken by position instead of by name.
    return IBQuery1->valueAt(0, IBQuery1->fieldNames().value(0)).toString();
}

void ArticleFile::save()
{
    rereadHighest();
    IBTable1->post();
}

void ArticleFile::editCurrent()
{
    // Only a table in browse is switched to edit; an article being inserted or already edited
    // keeps its state.
    if (IBTable1->state() == data::DatasetState::Browse)
        IBTable1->edit();
}

void ArticleFile::chooseSupplier(const QVariant& id, const QString& name)
{
    editCurrent();
    IBTable1->setValue(QStringLiteral("CODPROV"), id);
    IBTable1->setValue(QStringLiteral("NOMBREPRO"), name);
}

void ArticleFile::chooseCategory(const QVariant& id, const QString& name)
{
    editCurrent();
    IBTable1->setValue(QStringLiteral("CODRUB"), id);
    IBTable1->setValue(QStringLiteral("RUBRO"), name);
}

// Stored as PNG, as the back office stores the pictures it is given.
bool ArticleFile::loadPhoto(const QString& file, QString* error)
{
    // The file is decoded before anything is touched, so editCurrent is reached only with a
    // picture that loaded.
    const QImage image(file);
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("El archivo no es una imagen que se pueda cargar:\n%1").arg(file);
        return false;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    editCurrent();
    IBTable1->setValue(QStringLiteral("IMAGEN"), png);
    return true;
}

} // namespace basic
