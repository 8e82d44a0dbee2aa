/*
 * Keeps one fixed table of export formats and turns a format's name into the object that writes
 * it. Both lookups go through that table: find scans it for the name, and writer uses the position
 * of the entry found to choose the case to run. The order of the table and the case numbers
 * therefore form one rule and have to change together.
 */
#include "exchange/ExportFormats.h"

#include "exchange/ClipboardWriter.h"
#include "exchange/CsvWriter.h"
#include "exchange/DbfWriter.h"
#include "exchange/DifWriter.h"
#include "exchange/DocxWriter.h"
#include "exchange/FixedTextWriter.h"
#include "exchange/HtmlWriter.h"
#include "exchange/LatexWriter.h"
#include "exchange/PdfWriter.h"
#include "exchange/RtfWriter.h"
#include "exchange/SqlWriter.h"
#include "exchange/SylkWriter.h"
#include "exchange/XlsxWriter.h"
#include "exchange/XmlWriter.h"

namespace exchange {

const std::vector<ExportFormat>& ExportFormats::all()
{
    // Built on the first call and kept until the program ends; being const, it never moves its
    // entries, so the pointers that find returns into it stay valid.
    static const std::vector<ExportFormat> list{
        {QStringLiteral("MS Excel"), QStringLiteral("xlsx"), QStringLiteral("Libro de Excel (*.xlsx)")},
        {QStringLiteral("MS Word"), QStringLiteral("docx"), QStringLiteral("Documento de Word (*.docx)")},
        {QStringLiteral("RTF"), QStringLiteral("rtf"), QStringLiteral("Texto enriquecido (*.rtf)")},
        {QStringLiteral("HTML"), QStringLiteral("html"), QStringLiteral("Página HTML (*.html *.htm)")},
        {QStringLiteral("Text File"), QStringLiteral("txt"), QStringLiteral("Archivo de texto (*.txt)")},
        {QStringLiteral("XML"), QStringLiteral("xml"), QStringLiteral("Documento XML (*.xml)")},
        {QStringLiteral("DBF"), QStringLiteral("dbf"), QStringLiteral("Tabla dBase (*.dbf)")},
        {QStringLiteral("PDF"), QStringLiteral("pdf"), QStringLiteral("Documento PDF (*.pdf)")},
        {QStringLiteral("CSV File"), QStringLiteral("csv"), QStringLiteral("Valores separados (*.csv)")},
        {QStringLiteral("DIF File"), QStringLiteral("dif"), QStringLiteral("Formato DIF (*.dif)")},
        {QStringLiteral("SYLK File"), QStringLiteral("slk"), QStringLiteral("Formato SYLK (*.slk)")},
        {QStringLiteral("LaTeX"), QStringLiteral("tex"), QStringLiteral("Documento LaTeX (*.tex)")},
        {QStringLiteral("SQL"), QStringLiteral("sql"), QStringLiteral("Sentencias SQL (*.sql)")},
        {QStringLiteral("Windows Clipboard"), QString(), QString()},
    };
    return list;
}

const ExportFormat* ExportFormats::find(const QString& name)
{
    // Exact match, case included: "CSV File" is found, "csv file" is not.
    for (const ExportFormat& f : all())
        if (f.name == name)
            return &f;
    return nullptr;
}

std::unique_ptr<Writer> ExportFormats::writer(const QString& name)
{
    const ExportFormat* f = find(name);
    if (!f)
        return nullptr;
    // f points into the table's own array, so the subtraction gives its index: "CSV File" is the
    // ninth entry, index 8, and gets the CsvWriter.
    switch (f - all().data()) {
    case 0: return std::make_unique<XlsxWriter>();
    case 1: return std::make_unique<DocxWriter>();
    case 2: return std::make_unique<RtfWriter>();
    case 3: return std::make_unique<HtmlWriter>();
    case 4: return std::make_unique<FixedTextWriter>();
    case 5: return std::make_unique<XmlWriter>();
    case 6: return std::make_unique<DbfWriter>();
    case 7: return std::make_unique<PdfWriter>();
    case 8: return std::make_unique<CsvWriter>();
    case 9: return std::make_unique<DifWriter>();
    case 10: return std::make_unique<SylkWriter>();
    case 11: return std::make_unique<LatexWriter>();
    case 12: return std::make_unique<SqlWriter>();
    // Index 13, the clipboard, lands here, and so would an entry appended to the table without a
    // case of its own.
    default: return std::make_unique<ClipboardWriter>();
    }
}

} // namespace exchange
