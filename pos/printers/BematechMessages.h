#pragma once
// What the options' Bematech printer check tells the user: the status bytes spelled out and the
// return codes explained. The texts of the last decoding and the last return-code message are kept
// program-wide until the next one. The boxes come back in order for the window to show (information icon).

#include <QString>
#include <vector>

namespace fiscal {
class BematechLibrary;
}

namespace printers {

struct InfoBox {
    QString title;
    QString text;
    bool operator==(const InfoBox&) const = default;
};

class BematechMessages {
public:
    static BematechMessages& instance(); // the program-wide one

    // One text per set bit, from bit 7 down, each ending in CR LF; "0: (OK)" CR LF for 0.
    static QString st1BitsText(int st1);
    static QString st2BitsText(int st2);
    static QString returnCodeText(int code);

    // Options' button "Verificar impresora": asks the printer, stores RetornoBematech, shows the
    // figures, then ComprobarRetornoBematech.
    std::vector<InfoBox> printerCheck(fiscal::BematechLibrary& library);
    // Right after a library call: decodes the status when RetornoBematech is 1, else explains it.
    std::vector<InfoBox> ComprobarRetornoBematech(fiscal::BematechLibrary& library);
    std::vector<InfoBox> DecodificarEstadoBematech(fiscal::BematechLibrary& library);
    InfoBox MensajeRetornoBematech(int code);

    const QString& st1Text() const { return st1Text_; }
    const QString& st2Text() const { return st2Text_; }
    const QString& lastMessage() const { return lastMessage_; }
    int lastReadResult() const { return lastReadResult_; } // of RetornoImpresora, never shown
    void reset() { *this = BematechMessages(); }

private:
    QString st1Text_, st2Text_, lastMessage_;
    int lastReadResult_ = 0;
};

} // namespace printers
