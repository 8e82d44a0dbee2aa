// "Retiro de Caja / Pago" from the options window of a running till: the slip on each printer kind that
// prints one (Ostrak kinds 0, 3, 5 as a non-fiscal document, the plain printer as TQRRetiros), nothing
// without the option or on the other kinds, and no slip over an open sale or for an amount that is no
// number.
#include "TillFixture.h"
#include "TestSupport.h"

#include "cashfund/TFretiros_pagos.h"
#include "fiscal/VirtualOstrak.h"
#include "options/TillOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

namespace {

class WithdrawalTest : public TillFixture {
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        path = saleDatabase();
        execSql(path, QStringLiteral("UPDATE EMPRESAS SET NOMBRE = 'SUPER SOL', DOMICILIO = 'SAN MARTIN 10', "
                                     "CIUDAD = 'SALTA', TELEFONOS = '4211000', CUIT = '30-1-2', INGBRUT = '99', "
                                     "OBS = 'GRACIAS'"));
        storeValue(QStringLiteral("Checkedajuste"), QStringLiteral("False"));
        storeValue(QStringLiteral("Texto"), QStringLiteral("3"));
    }

    // The till started and the window opened by the options' button, the reason chosen and the
    // amount typed, then Enter in the amount.
    cashfund::TFretiros_pagos* slip(const QString& importe)
    {
        form = start();
        EXPECT_FALSE(form->ended()) << testsupport::messages(*dialogs).join('\n').toStdString();
        return typeSlip(importe);
    }
    cashfund::TFretiros_pagos* typeSlip(const QString& importe)
    {
        options()->show();
        QTest::mouseClick(options()->Bretiros, Qt::LeftButton);
        auto* w = pos::windows().Fretiros_pagos;
        EXPECT_TRUE(w->isVisible());
        w->setPrinter(&pdf);
        w->ComboMotivo->setCurrentIndex(2); // "PAGO A PROVEEDOR"
        w->importe_retiro->selectAll();
        QTest::keyClicks(w->importe_retiro, importe);
        QTest::keyClick(w->importe_retiro, Qt::Key_Return);
        return w;
    }
    QStringList sentNames(int kind) { return testsupport::sentNamesSince(testsupport::device(*printers, kind), 0); }

    QPrinter pdf{QPrinter::HighResolution};
};

class WithdrawalPerKind : public WithdrawalTest, public ::testing::WithParamInterface<int> {};

TEST_P(WithdrawalPerKind, TheSlipPrintsWhereTheKindPrintsOne)
{
    const int kind = GetParam();
    useKind(kind);
    storeValue(QStringLiteral("Retiros_Checked"), QStringLiteral("True"));
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.filePath(QStringLiteral("retiro.pdf")));
    cashfund::TFretiros_pagos* w = slip(QStringLiteral("1500"));
    EXPECT_TRUE(dialogs->shown.empty()) << testsupport::messages(*dialogs).join('\n').toStdString();

    if (kind == 0 || kind == 3 || kind == 5) {
        const QStringList sent = sentNames(kind);
        const qsizetype open = sent.lastIndexOf(QStringLiteral("AbrirDocumentoNoFiscal"));
        ASSERT_GE(open, 1);
        EXPECT_EQ(sent[open - 1], QStringLiteral("CancelarPendientes"));
        EXPECT_EQ(sent.count(QStringLiteral("ImprimirTextoNoFiscal")), 23);
        EXPECT_EQ(sent.last(), QStringLiteral("CerrarDocumentoNoFiscal"));
        const QString paper = printers->virtualOstrak().paper().text();
        for (const char* line : {"SUPER SOL", "Tel: 4211000", "CUIT: 30-1-2", "I.B: 99", "_______INFORME DE CAJA_____",
                 "Fecha: 21/12/2026", "Hora: 09:30", "Nº de CAJA: 3", "PAGO A PROVEEDOR", "1.500.00", "ACLARACION"})
            EXPECT_TRUE(paper.contains(QString::fromUtf8(line))) << line << "\n" << paper.toStdString();
        EXPECT_TRUE(w->isVisible());
    } else if (kind == 2) {
        EXPECT_FALSE(w->isVisible());
        const QString text = w->QRRetiros().pages().pageText(0).join('\n');
        for (const char* part : {"SUPER SOL", "Domicilio: SAN MARTIN 10", "Localidad: SALTA", "C.U.I.T: 30-1-2", "GRACIAS",
                 "Caja Nº:   3", "PAGO A PROVEEDOR", "$ 1.500.00", "21/12/2026 09:30", "Aclaración:"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("retiro.pdf"))));
    } else {
        // Epson and Bematech print no slip; nothing reaches their printer from the window.
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(sentNames(kind).contains(QStringLiteral("AbrirComprobanteNoFiscal")));
        EXPECT_FALSE(printers->virtualOstrak().journal().names().contains(QStringLiteral("AbrirDocumentoNoFiscal")));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, WithdrawalPerKind, ::testing::Range(0, 6));

TEST_F(WithdrawalTest, NothingPrintsWithoutTheOptionOverAnOpenSaleOrForAnAmountThatIsNoNumber)
{
    useKind(0);
    cashfund::TFretiros_pagos* w = slip(QStringLiteral("100"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(printers->virtualOstrak().journal().names().contains(QStringLiteral("AbrirDocumentoNoFiscal")));

    pos::tillOptions().setValue(QStringLiteral("Retiros_Checked"), true);
    dialogs->shown.clear();
    typeSlip(QStringLiteral("12,5x"));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->shown[0].text.contains(QStringLiteral("no es un número")));

    // A ticket open: the slip's cancel of pending documents would cancel it.
    form->activateWindow();
    form->Ecod->setFocus();
    QTest::keyClick(form->Ecod, Qt::Key_F12);
    ASSERT_TRUE(form->Chk_estado->isChecked());
    const std::size_t before = printers->virtualOstrak().journal().entries().size();
    dialogs->shown.clear();
    typeSlip(QStringLiteral("100"));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->shown[0].text.contains(QStringLiteral("venta abierta")));
    for (std::size_t i = before; i < printers->virtualOstrak().journal().entries().size(); ++i)
        EXPECT_NE(printers->virtualOstrak().journal().entries()[i].name, QStringLiteral("CancelarPendientes"));
    EXPECT_TRUE(form->Chk_estado->isChecked());
}

} // namespace
