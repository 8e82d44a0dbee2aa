#pragma once
// What a users row (CAJEROS) must be when it is saved: a number, and a login code that is only ever
// stored in protected form. The grid never shows a stored code, only a mask.

#include <QString>
#include <QVariant>

namespace data {
class Dataset;
}

namespace backoffice {

class UserRules {
public:
    static QString mask(); // what the code column shows for a row with a code
    static QString shownCode(const QVariant& stored);

    // Puts the row in edit state and stores the protected form of `typed` (never the code itself).
    // Throws db::DbError for an empty code.
    static void setCode(data::Dataset& users, const QString& typed);

    // Before a post: a number is required, the name is upper-cased, a new user needs a code, and a plain code written by an
    // earlier version is replaced by its protected form. Throws db::DbError with the user's message.
    static void beforePost(data::Dataset& users);
};

} // namespace backoffice
