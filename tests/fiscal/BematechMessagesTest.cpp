// The Bematech printer check: status bytes spelled out, return codes explained, and the texts kept
// from one check to the next.

#include "FiscalTestUtil.h"
#include "fiscal/VirtualBematech.h"
#include "printers/BematechMessages.h"

#include <gtest/gtest.h>

using printers::BematechMessages;
using printers::InfoBox;
using Status = fiscal::VirtualBematech::Status;

namespace printers {
// GoogleTest looks this function up through the namespace of its argument, so it must stay in
// printers next to InfoBox. With it, a failed comparison of boxes shows their title and text
// instead of raw bytes.
void PrintTo(const InfoBox& b, std::ostream* os) { *os << b.title.toStdString() << ": " << b.text.toStdString(); }
} // namespace printers

TEST(BematechMessages, StatusBitTexts)
{
    const struct {
        // Each value is a status byte read bit by bit, the highest set bit first: 192 is 128 + 64
        // and gives two texts, 36 is 32 + 4 and 24 is 16 + 8. Together with 1 and 2 the rows touch
        // all eight bits once; 0 has a text of its own.
        int value;
        const char* st1;
        const char* st2;
    } cases[] = {
        {0, "0: (OK)\r\n", "0: (OK)\r\n"},
        {192, "FIN DEL PAPEL\r\nPOCO PAPEL\r\n", "TIPO DEL PARÁMETRO DEL COMANDO INVÁLIDO\r\nMEMORIA FISCAL COMPLETA\r\n"},
        {1, "NÚMERO DEL PARÁMETROS (S) INVÁLIDO(S))\r\n", "COMANDO NO EXECUTADO\r\n"},
        {2, "CUPÓN ABIERTO\r\n", "CGC RIF/IE DEL PROPIETARIO NO PROGRAMADO\r\n"},
        {36, "ERROR EN EL RELOJ\r\nCOMANDO NO EXISTE\r\n", "ERROR EN LA MEMORIA RAM\r\nCANCELACIÓN NO PERMITIDO\r\n"},
        {24, "ERROR EN LA IMPRESORA\r\nNO INICIADO CON COMANDO ESC\r\n",
            "ALICUOTA NO PROGRAMADA\r\nCAPACIDAD DE ALICUOTAS COMPLETA\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BematechMessages::st1BitsText(c.value), QString::fromUtf8(c.st1)) << c.value;
        EXPECT_EQ(BematechMessages::st2BitsText(c.value), QString::fromUtf8(c.st2)) << c.value;
    }
    // With all eight bits set, each text ends in one CRLF, so eight breaks mean that no bit is
    // left without a text.
    EXPECT_EQ(BematechMessages::st1BitsText(255).count("\r\n"), 8);
}

TEST(BematechMessages, ReturnCodeMessages)
{
    // The comparison is exact, so spelling and spacing, such as the two spaces after "-8:", are
    // part of what is checked.
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, "0: ERROR DE COMUNICACION"},
        {-1, "-1: ERROR DE EJECUCIÓN"},
        {-2, "-2: PARÁMETRO INVÁLIDO"},
        {-3, "-3: ALÍCUOTA NO PROGRAMADA"},
        {-4, "-4: EL ARCHIVO DE INICIALIZACIÓN BEMAFI32.INI NO FUE ENCONTRADO ELA LA CARPETA DE SISTEMA DEL WINDOWS."},
        {-5, "-5: ERROS AL ABRIR EL PUERTO DE  COMUNICACIÓN"},
        {-6, "-6: IMPRESSORA COLGADA O DESCONECTADA"},
        {-8, "-8:  ERROR AL CREAR O GRAVAR EN EL ARCHIVO TEXTO"},
        {-27, "-27:STATUS DE LA IMPRESORA DIFERENTE DE 6,0,0 (ACK,ST1,ST2,ST3)"},
        {-30, "-30: FUNÇÃO NÃO COMPATÍVEL COM IMPRESSORA YANCO"},
    };
    // One object serves all rows, so lastMessage() must be replaced on every call and not just
    // filled the first time.
    BematechMessages m;
    for (const auto& c : cases) {
        EXPECT_EQ(m.MensajeRetornoBematech(c.code), (InfoBox{"ERROR", QString::fromUtf8(c.text)}));
        EXPECT_EQ(m.lastMessage(), QString::fromUtf8(c.text));
    }
    // An unknown code names itself rather than repeating the earlier -5.
    m.MensajeRetornoBematech(-5);
    EXPECT_EQ(m.MensajeRetornoBematech(2).text, "2: CÓDIGO DE RETORNO DESCONOCIDO");
    EXPECT_EQ(m.lastMessage(), "2: CÓDIGO DE RETORNO DESCONOCIDO");
}

TEST(BematechMessages, DecodingKeepsTheLastGoodTextsThroughANack)
{
    fiscal::VirtualBematech printer;
    BematechMessages m;

    // A NACK before any decoding shows empty texts.
    printer.forceStatus(Status{fiscal::bematech::kNack, 64, 0});
    // Nothing has been decoded yet, so both stored texts are empty and the labels run together
    // without a line break. The 64 sent along with the NACK is not turned into text.
    EXPECT_EQ(m.DecodificarEstadoBematech(printer),
        (std::vector<InfoBox>{{"ERROR", "IMPRESORA RETORNÓ \"NACK\":"}, {"INFORMACIÓN", "ST1: ST2: "}}));

    // Without a forced status the printer reports its own, which is zero in both bytes while
    // nothing is open.
    printer.forceStatus(std::nullopt);
    EXPECT_EQ(m.DecodificarEstadoBematech(printer),
        (std::vector<InfoBox>{{"INFORMACIÓN", "ST1: 0: (OK)\r\nST2: 0: (OK)\r\n"}}));

    printer.forceStatus(Status{fiscal::bematech::kAck, 192, 1});
    m.DecodificarEstadoBematech(printer);
    // The NACK carries zeros on purpose: decoding them would give "0: (OK)", so seeing the earlier
    // texts again proves that they were kept.
    printer.forceStatus(Status{fiscal::bematech::kNack, 0, 0});
    const auto boxes = m.DecodificarEstadoBematech(printer);
    // ASSERT stops the test here if a box is missing, because the next line indexes the second
    // one.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "ST1: FIN DEL PAPEL\r\nPOCO PAPEL\r\nST2: COMANDO NO EXECUTADO\r\n");
    EXPECT_EQ(m.st1Text(), "FIN DEL PAPEL\r\nPOCO PAPEL\r\n");
}

TEST(BematechMessages, PrinterCheckOnSuccessAndOnFailure)
{
    fiscal::VirtualBematech printer;
    BematechMessages m;
    printer.Bematech_FI_AbreCupon("");
    EXPECT_EQ(m.printerCheck(printer),
        (std::vector<InfoBox>{{"INFORMACIÓN", "ACK: 6\r\nST1: 2\r\nST2: 0\r\n"},
            {"INFORMACIÓN", "ST1: CUPÓN ABIERTO\r\nST2: 0: (OK)\r\n"}}));
    // This variable belongs to the namespace, not to m or the printer, so its value outlives both
    // and has to be compared right after the check that sets it.
    EXPECT_EQ(fiscal::RetornoBematech, 1);
    EXPECT_EQ(m.lastReadResult(), 1);

    // Here the status call itself fails, so there are no bytes to show: the two boxes report that
    // the result is not 1 and what -5 means.
    printer.failures().failOn("Bematech_FI_VerificaEstadoImpresora", 1, "puerto", fiscal::bematech::kPuertoNoAbre);
    EXPECT_EQ(m.printerCheck(printer),
        (std::vector<InfoBox>{{"ERROR", "VARIABLE \"iRetorno\" DIFERE DE \"1\""},
            {"ERROR", "-5: ERROS AL ABRIR EL PUERTO DE  COMUNICACIÓN"}}));
    EXPECT_EQ(fiscal::RetornoBematech, -5);
    EXPECT_EQ(m.st1Text(), "CUPÓN ABIERTO\r\n"); // kept from the last decoding
}
