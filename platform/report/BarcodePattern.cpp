/*
 * Turns a code into the dark runs of a barcode, or into an invalid pattern when the code does not
 * fit its symbology. prepare() is the gate: it checks characters, length and check digit and picks
 * the zint symbology, and empty text from it makes encode() stop before zint is called. Otherwise
 * encode() lets zint build the symbol and reads the first row of its module bits into bars.
 */
#include "report/BarcodePattern.h"

#include <zint.h>

#include <cstring>

#include <memory>

namespace report {

namespace {

bool allOf(const QString& text, const char* allowed)
{
    // The range test comes before the narrowing to char, or U+0130 would pass as "0". NUL needs
    // its own test because strchr also finds the terminator. Empty text passes, so callers test
    // for it themselves.
    for (QChar c : text)
        if (c.unicode() > 0x7f || !std::strchr(allowed, char(c.unicode())) || c.unicode() == 0)
            return false;
    return true;
}

bool digitsOnly(const QString& text)
{
    return !text.isEmpty() && allOf(text, "0123456789");
}

bool inRange(const QString& text, char16_t low, char16_t high)
{
    for (QChar c : text)
        if (c.unicode() < low || c.unicode() > high)
            return false;
    return true;
}

bool checkDigitHolds(const QString& digits)
{
    // Needs at least one digit, since back() on an empty string is invalid; the callers test
    // digits and length first in the same && chain.
    return eanCheckDigit(digits.left(digits.size() - 1)) == digits.back().digitValue();
}

bool isCodabarEnd(QChar c)
{
    return c == u'A' || c == u'B' || c == u'C' || c == u'D';
}

// UPC-E as the UPC-A number it stands for (number system, manufacturer and product, no check).
QString upcAFromUpcE(const QString& e)
{
    const QString d = e.mid(1, 6);
    QString body;
    // The last of the six digits tells where the zeros go, and each branch yields ten digits.
    // "01234565" has the six digits 123456, takes the default branch and becomes 0 + 12345 + 0000
    // + 6 = "01234500006", whose check digit is 5, as in the code.
    switch (d[5].digitValue()) {
    case 0: case 1: case 2:
        body = d.left(2) + d[5] + QStringLiteral("0000") + d.mid(2, 3);
        break;
    case 3:
        body = d.left(3) + QStringLiteral("00000") + d.mid(3, 2);
        break;
    case 4:
        body = d.left(4) + QStringLiteral("00000") + d[4];
        break;
    default:
        body = d.left(5) + QStringLiteral("0000") + d[5];
        break;
    }
    return e.left(1) + body;
}

struct Input {
    int zintSymbology = 0;
    QString text; // empty: the code does not fit
};

Input prepare(Symbology symbology, const QString& code)
{
    switch (symbology) {
    case Symbology::Codabar: {
        QString text = code;
        if (text.isEmpty() || !isCodabarEnd(text.front()))
            text.prepend(u'A');
        // The length test matters for a lone "A": it serves as the start only, so a stop is still
        // added. "1234B" becomes "A1234B".
        if (text.size() < 2 || !isCodabarEnd(text.back()))
            text.append(u'A');
        // The letters A to D are not allowed inside, and a code with nothing between start and
        // stop is refused, which also covers the empty code.
        const QString inner = text.mid(1, text.size() - 2);
        return {BARCODE_CODABAR, !inner.isEmpty() && allOf(inner, "0123456789-$:/.+") ? text : QString()};
    }
    case Symbology::Code128A: // no lower case; zint chooses the sets of the bars
        return {BARCODE_CODE128, !code.isEmpty() && inRange(code, 0x01, 0x5f) ? code : QString()};
    case Symbology::Code128B:
        return {BARCODE_CODE128B, !code.isEmpty() && inRange(code, 0x20, 0x7e) ? code : QString()};
    case Symbology::Code128C:
        // Set C packs two digits into each character, so an odd count cannot be carried in that
        // set alone.
        return {BARCODE_CODE128, digitsOnly(code) && code.size() % 2 == 0 ? code : QString()};
    case Symbology::Interleaved2of5: // zint would add a leading zero to an odd count
        return {BARCODE_C25INTER, digitsOnly(code) && code.size() % 2 == 0 ? code : QString()};
    case Symbology::Code39: // zint would turn lower case into upper case
        return {BARCODE_CODE39, !code.isEmpty() && allOf(code, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%") ? code : QString()};
    // zint zero-pads short EAN and UPC numbers: the length and check digit are checked here first.
    case Symbology::Ean13:
        return {BARCODE_EANX_CHK, digitsOnly(code) && code.size() == 13 && checkDigitHolds(code) ? code : QString()};
    case Symbology::Ean8:
        return {BARCODE_EANX_CHK, digitsOnly(code) && code.size() == 8 && checkDigitHolds(code) ? code : QString()};
    case Symbology::UpcA:
        return {BARCODE_UPCA_CHK, digitsOnly(code) && code.size() == 12 && checkDigitHolds(code) ? code : QString()};
    case Symbology::UpcE: {
        // The order of the tests matters: code[7] and the expansion are reached only once there
        // are eight digits.
        const bool fits = digitsOnly(code) && code.size() == 8 && (code[0] == u'0' || code[0] == u'1')
            && eanCheckDigit(upcAFromUpcE(code)) == code[7].digitValue();
        return {BARCODE_UPCE_CHK, fits ? code : QString()};
    }
    }
    return {};
}

bool moduleSet(const zint_symbol& symbol, int column)
{
    // Eight modules to a byte, lowest bit first: column 10 is bit 2 of byte 1.
    return (symbol.encoded_data[0][column >> 3] >> (column & 7)) & 1;
}

} // namespace

int eanCheckDigit(const QString& digits)
{
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += digits[i].digitValue() * weight;
        // Switches between 3 and 1. For "1234567" the sum is 21 + 6 + 15 + 4 + 9 + 2 + 3 = 60.
        weight = 4 - weight;
    }
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten, as with 60.
    return (10 - sum % 10) % 10;
}

QString BarcodePattern::invalidNote(Symbology symbology)
{
    return QStringLiteral("Código no válido para %1").arg(symbologyCaption(symbology));
}

BarcodePattern BarcodePattern::encode(Symbology symbology, const QString& code)
{
    BarcodePattern pattern;
    const Input input = prepare(symbology, code);
    if (input.text.isEmpty())
        return pattern;
    // The deleter frees the symbol on every return below, the failed encoding included.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol)
        return pattern;
    symbol->symbology = input.zintSymbology;
    symbol->input_mode = DATA_MODE;
    const QByteArray bytes = input.text.toLatin1();
    // Results below ZINT_ERROR are at most warnings, so the symbol is still used.
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()))
            >= ZINT_ERROR
        || symbol->rows < 1 || symbol->width <= 0)
        return pattern;

    pattern.valid = true;
    pattern.encoded = input.text;
    pattern.modules = symbol->width;
    // Joins neighbouring dark modules into one bar: 1101 gives {0, 2} and {3, 1}. Both branches
    // advance the column, so the loop ends at the symbol's width.
    for (int column = 0; column < symbol->width;) {
        if (!moduleSet(*symbol, column)) {
            ++column;
            continue;
        }
        const int start = column;
        while (column < symbol->width && moduleSet(*symbol, column))
            ++column;
        pattern.bars.push_back({start, column - start});
    }
    return pattern;
}

} // namespace report
