#pragma once
// The pictures stored with the label windows: the four output formats and the bottle voucher.

#include <QString>

namespace backoffice {

void initLabelPictures(); // the resources of this library, which is linked statically
QString formatPicturePath(int format); // 0..3, as "Formato de salida: " lists them
QString voucherPicturePath();

} // namespace backoffice
