#pragma once
// The article file Tessaly's main window edits: the articles table in the order chosen, the highest
// number so far, the supplier and category choices and the photo. No window needed.

#include "data/QueryDataset.h"
#include "data/Session.h"
#include "data/TableDataset.h"

#include <QObject>

#include <optional>

namespace basic {

class ArticleFile : public QObject {
    Q_OBJECT
public:
    explicit ArticleFile(data::Session& session, QObject* parent = nullptr);

    data::Session& session() const { return session_; }
    data::TableDataset* IBTable1; // ARTICULOS, by ID at first
    data::QueryDataset* IBQuery1; // "select Max(ID) from ARTICULOS"

    // The order combo's items and the index fields of each; nothing for any other choice.
    static const QStringList& orderItems();
    static std::optional<QString> orderFields(int item);
    static int orderItem(const QString& fields); // -1 for an order the combo does not offer
    // Starts the transaction and opens the articles when needed, then orders them; false when the
    // choice changes nothing.
    bool setOrder(int item);

    void rereadHighest();
    QString highestText() const; // empty while unknown
    // "&Guardar": the highest number is read first, so it shows the figure before this post.
    void save();

    // The lookups write both columns of the choice, as the article card does.
    void chooseSupplier(const QVariant& id, const QString& name);  // CODPROV, NOMBREPRO
    void chooseCategory(const QVariant& id, const QString& name);  // CODRUB, RUBRO

    // Puts the current article in edit with the picture in IMAGEN; a file that is no picture changes
    // nothing and gives false with the reason.
    bool loadPhoto(const QString& file, QString* error);

private:
    void editCurrent();

    data::Session& session_;
};

} // namespace basic
