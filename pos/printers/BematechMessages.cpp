/*
 * Turns Bematech return codes and status bytes into Spanish texts and packs them into message
 * boxes. printerCheck asks the printer for its state, stores the code in the shared
 * RetornoBematech and hands over to ComprobarRetornoBematech, which either decodes a fresh status
 * read or explains the code. The boxes come out in the order they are to be shown, and the last
 * texts stay in the object for later readers.
 */
#include "printers/BematechMessages.h"

#include "fiscal/Bematech.h"

#include <array>

namespace printers {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kInformacion = QStringLiteral("INFORMACIÓN");
const QString kError = QStringLiteral("ERROR");

using BitTexts = std::array<const char*, 8>; // bit 7 first

// Index 0 belongs to bit 7 and index 7 to bit 0, so the order of the entries is part of their
// meaning.
const BitTexts kSt1{
    "FIN DEL PAPEL",
    "POCO PAPEL",
    "ERROR EN EL RELOJ",
    "ERROR EN LA IMPRESORA",
    "NO INICIADO CON COMANDO ESC",
    "COMANDO NO EXISTE",
    "CUPÓN ABIERTO",
    "NÚMERO DEL PARÁMETROS (S) INVÁLIDO(S))",
};

const BitTexts kSt2{
    "TIPO DEL PARÁMETRO DEL COMANDO INVÁLIDO",
    "MEMORIA FISCAL COMPLETA",
    "ERROR EN LA MEMORIA RAM",
    "ALICUOTA NO PROGRAMADA",
    "CAPACIDAD DE ALICUOTAS COMPLETA",
    "CANCELACIÓN NO PERMITIDO",
    "CGC RIF/IE DEL PROPIETARIO NO PROGRAMADO",
    "COMANDO NO EXECUTADO",
};

// For ST1, 0x42 has bits 6 and 1 set: indexes 1 and 6 give "POCO PAPEL" and then "CUPÓN ABIERTO".
// Bits above the low byte are masked off first, so 0x100 counts as 0 and reads as OK.
QString bitsText(int value, const BitTexts& texts)
{
    value &= 0xFF;
    if (value == 0)
        return QStringLiteral("0: (OK)") + kCrLf;
    QString out;
    for (int bit = 7; bit >= 0; --bit)
        if (value & (1 << bit))
            out += QString::fromUtf8(texts[std::size_t(7 - bit)]) + kCrLf;
    return out;
}
} // namespace

BematechMessages& BematechMessages::instance()
{
    static BematechMessages messages;
    return messages;
}

QString BematechMessages::st1BitsText(int st1) { return bitsText(st1, kSt1); }

QString BematechMessages::st2BitsText(int st2) { return bitsText(st2, kSt2); }

// 0 is a failure here, not success. kOk has no entry, because the printer classes ask for a text
// only after comparing the code with it.
QString BematechMessages::returnCodeText(int code)
{
    switch (code) {
    case 0: return QStringLiteral("0: ERROR DE COMUNICACION");
    case -1: return QStringLiteral("-1: ERROR DE EJECUCIÓN");
    case -2: return QStringLiteral("-2: PARÁMETRO INVÁLIDO");
    case -3: return QStringLiteral("-3: ALÍCUOTA NO PROGRAMADA");
    case -4:
        return QStringLiteral("-4: EL ARCHIVO DE INICIALIZACIÓN BEMAFI32.INI NO FUE ENCONTRADO ELA LA CARPETA DE "
                              "SISTEMA DEL WINDOWS.");
    case -5: return QStringLiteral("-5: ERROS AL ABRIR EL PUERTO DE  COMUNICACIÓN");
    case -6: return QStringLiteral("-6: IMPRESSORA COLGADA O DESCONECTADA");
    case -8: return QStringLiteral("-8:  ERROR AL CREAR O GRAVAR EN EL ARCHIVO TEXTO");
    case -27: return QStringLiteral("-27:STATUS DE LA IMPRESORA DIFERENTE DE 6,0,0 (ACK,ST1,ST2,ST3)");
    case -30: return QStringLiteral("-30: FUNÇÃO NÃO COMPATÍVEL COM IMPRESSORA YANCO");
    default:
        // Repeating the previous message would explain a different failure; name this code instead.
        return QStringLiteral("%1: CÓDIGO DE RETORNO DESCONOCIDO").arg(code);
    }
}

std::vector<InfoBox> BematechMessages::printerCheck(fiscal::BematechLibrary& library)
{
    int ack = 0, st1 = 0, st2 = 0;
    fiscal::RetornoBematech = library.Bematech_FI_VerificaEstadoImpresora(ack, st1, st2);
    std::vector<InfoBox> boxes;
    if (fiscal::RetornoBematech == fiscal::bematech::kOk)
        boxes.push_back({kInformacion,
            QStringLiteral("ACK: %1").arg(ack) + kCrLf + QStringLiteral("ST1: %1").arg(st1) + kCrLf
                + QStringLiteral("ST2: %1").arg(st2) + kCrLf});
    else
        boxes.push_back({kError, QStringLiteral("VARIABLE \"iRetorno\" DIFERE DE \"1\"")});
    // Branches on the code stored above, so no call that changes RetornoBematech may come in
    // between.
    const auto more = ComprobarRetornoBematech(library);
    boxes.insert(boxes.end(), more.begin(), more.end());
    return boxes;
}

std::vector<InfoBox> BematechMessages::ComprobarRetornoBematech(fiscal::BematechLibrary& library)
{
    if (fiscal::RetornoBematech == fiscal::bematech::kOk)
        return DecodificarEstadoBematech(library);
    return {MensajeRetornoBematech(fiscal::RetornoBematech)};
}

std::vector<InfoBox> BematechMessages::DecodificarEstadoBematech(fiscal::BematechLibrary& library)
{
    // Zero until the library fills them, so a failed read counts as a NACK.
    int ack = 0, st1 = 0, st2 = 0;
    // This result goes to its own field and leaves RetornoBematech as it was, so the code of the
    // call being checked survives the status read.
    lastReadResult_ = library.Bematech_FI_RetornoImpresora(ack, st1, st2);
    std::vector<InfoBox> boxes;
    // Only an ACK refreshes the two texts; after a NACK the box below repeats those of the last
    // good read, empty if there was none.
    if (ack == fiscal::bematech::kAck) {
        st1Text_ = st1BitsText(st1);
        st2Text_ = st2BitsText(st2);
    } else {
        boxes.push_back({kError, QStringLiteral("IMPRESORA RETORNÓ \"NACK\":")});
    }
    boxes.push_back({kInformacion, QStringLiteral("ST1: ") + st1Text_ + QStringLiteral("ST2: ") + st2Text_});
    return boxes;
}

InfoBox BematechMessages::MensajeRetornoBematech(int code)
{
    lastMessage_ = returnCodeText(code);
    return {kError, lastMessage_};
}

} // namespace printers
