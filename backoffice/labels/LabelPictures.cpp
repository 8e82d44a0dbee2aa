#include "LabelPictures.h"

#include <QtGlobal>

// Outside every namespace, as the resource's initialiser must be declared.
static void initResources()
{
    Q_INIT_RESOURCE(labels);
}

namespace backoffice {

void initLabelPictures()
{
    initResources();
}

QString formatPicturePath(int format)
{
    return QStringLiteral(":/labels/formato%1.png").arg(format + 1);
}

QString voucherPicturePath()
{
    return QStringLiteral(":/labels/vale_envase.png");
}

} // namespace backoffice
