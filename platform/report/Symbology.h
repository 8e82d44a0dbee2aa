#pragma once
// The barcode symbologies the reports draw, in the order the label window offers them. One list
// serves the report element and the window's sample.

#include <QString>

#include <vector>

namespace report {

enum class Symbology { Codabar, Code128A, Code128B, Code128C, Interleaved2of5, Code39, Ean13, Ean8, UpcA, UpcE };

struct SymbologyInfo {
    Symbology symbology;
    QString caption; // as the label window lists it: "EAN 13"
};

const std::vector<SymbologyInfo>& symbologies();
QString symbologyCaption(Symbology symbology);

} // namespace report
