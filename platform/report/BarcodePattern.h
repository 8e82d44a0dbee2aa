#pragma once
// The bars of a code in one symbology, encoded by zint. A code that does not fit the symbology as
// it stands gives no bars: nothing is padded, no check digit is added or changed and no character
// is altered, so a label scans as the article's code or shows none. Only Codabar gets the start and
// stop character "A" where the code has none.

#include "report/Symbology.h"

#include <QString>

#include <vector>

namespace report {

struct BarcodePattern {
    struct Bar {
        int start; // first module
        int width; // modules
    };
    bool valid = false;
    QString encoded; // the text the bars carry
    int modules = 0; // the symbol's width, quiet zones not included
    std::vector<Bar> bars;

    static BarcodePattern encode(Symbology symbology, const QString& code);
    // "Código no válido para EAN 13"
    static QString invalidNote(Symbology symbology);
};

// The check digit of an EAN or UPC-A number given without it: weights 3 and 1 from the right.
int eanCheckDigit(const QString& digits);

} // namespace report
