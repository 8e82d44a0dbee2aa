#pragma once
// The label mark IMPRIME_ETIQUETA of the articles whose labels were printed, cleared once the print
// succeeded and made durable at once (commit-retaining: the windows' datasets stay open), so that
// no article stays locked against the tills and the other back offices.

#include "data/Session.h"

#include <QList>

namespace backoffice {

class LabelMarks {
public:
    explicit LabelMarks(data::Session& session) : session_(session) {}
    // Errors are db::DbError, for the program's error handler; nothing is committed then.
    void clearPrinted(const QList<qint64>& ids);

private:
    data::Session& session_;
};

} // namespace backoffice
