#pragma once
// The logo picture of shelf labels and offer posters: "C:\Tarvenholm\Logo.jpg" when asked for, else
// "C:\Tarvenholm\noLogo.jpg". A missing noLogo.jpg leaves the picture empty; a Logo.jpg asked for
// that cannot be read is an error naming the file, and nothing is printed.

#include <QImage>
#include <QString>

#include <optional>

namespace backoffice {

struct LabelLogo {
    static QString logoPath();   // "C:\Tarvenholm\Logo.jpg"
    static QString noLogoPath(); // "C:\Tarvenholm\noLogo.jpg"
    // The picture for `includeLogo`, or the message when the logo asked for cannot be read.
    static std::optional<QString> load(bool includeLogo, QImage& image);
};

} // namespace backoffice
