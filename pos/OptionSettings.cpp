/*
 * Lists which property of which control on the options form belongs to which settings name. The
 * function reads and writes no values itself; it hands back a table that other code can walk in
 * either direction. An option is thus described in a single row instead of in separate load and
 * save code.
 */
#include "OptionSettings.h"

#include "RadioGroup.h"
#include "TFopciones.h"

#include "discounts/AdminCard.h"
#include "discounts/AdminCardEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

namespace pos {

// The controls are widgets, which cannot be copied, so the rows refer to those of the form passed
// in and must not be used after that form is destroyed.
QVector<settings::PropBinding> optionBindings(TFopciones& w)
{
    // Property names are plain strings, so the compiler does not catch a misspelt one. They must
    // match the properties of the control in the row: "text" for edits, "checked" for check boxes,
    // "itemIndex" for radio groups.
    const QByteArray text = "text";
    const QByteArray checked = "checked";
    const QByteArray item = "itemIndex";
    // The names follow no single pattern and must be kept letter for letter, since a changed name
    // no longer matches values stored under the old one: p3 goes with "p3TXT" while its neighbours
    // use "Textp2" and "Textp4", and "Text" and "Texto" are two separate settings. Cimpresora has
    // two rows, its text under "Mod_impres" and its position under "itemimpres". The last row
    // takes its name from AdminCard, so that name is defined in one place.
    return {
        {w.Epuerto, text, QStringLiteral("Textport")},
        {w.CheckBox2, checked, QStringLiteral("Checkdisplay")},
        {w.Editiva1, text, QStringLiteral("Textiva")},
        {w.Cimpresora, "currentText", QStringLiteral("Mod_impres")},
        {w.Cimpresora, "currentIndex", QStringLiteral("itemimpres")},
        {w.ncaja, text, QStringLiteral("Texto")},
        {w.CheckLargas, checked, QStringLiteral("Checkedlarga")},
        {w.ponercodfab, checked, QStringLiteral("PonerCodFab")},
        {w.USAR, checked, QStringLiteral("Checked1")},
        {w.CheckIMP, checked, QStringLiteral("CheckedIMP")},
        {w.CHECKSTOCKPEDIDO, checked, QStringLiteral("CheckedSTOCKPEDIDO")},
        {w.Checkdir, checked, QStringLiteral("Checkdirec")},
        {w.rord, item, QStringLiteral("ItemIndexro")},
        {w.Rcodi, item, QStringLiteral("ItemIndexcodi")},
        {w.c1, text, QStringLiteral("Textc1")},
        {w.c2, text, QStringLiteral("Textc2")},
        {w.c3, text, QStringLiteral("Textc3")},
        {w.c4, text, QStringLiteral("Textc4")},
        {w.p1, text, QStringLiteral("Textp1")},
        {w.p2, text, QStringLiteral("Textp2")},
        {w.p3, text, QStringLiteral("p3TXT")},
        {w.p4, text, QStringLiteral("Textp4")},
        {w.nofis, checked, QStringLiteral("Checked")},
        {w.CheckVistaF, checked, QStringLiteral("vistaf")},
        {w.Checkretiros, checked, QStringLiteral("Retiros_Checked")},
        {w.Edfiscal, text, QStringLiteral("Imp_fiscal_x_defecto")},
        {w.tienecajon, checked, QStringLiteral("Cajon_Checked")},
        {w.Rimpre, item, QStringLiteral("ItemRimpre")},
        {w.borrarpantalla, checked, QStringLiteral("Checkedborrarpantalla")},
        {w.abrecajon, "currentText", QStringLiteral("codcajon")},
        {w.CHKmilogo, checked, QStringLiteral("Chkmilogo")},
        {w.renglones, "value", QStringLiteral("renglon")},
        {w.CHKPRES, checked, QStringLiteral("CheckedPRES")},
        {w.EBALpeso, text, QStringLiteral("PrefPeso")},
        {w.EBALuni, text, QStringLiteral("PrefUNI")},
        {w.CHK_IMP_PRESUP, checked, QStringLiteral("CHK_IMP_PRES_FISCAL")},
        {w.ajuste, checked, QStringLiteral("Checkedajuste")},
        {w.MOSTRAR, checked, QStringLiteral("CHK_MOSTRAR")},
        {w.ENCABEZADO, text, QStringLiteral("Text")},
        {w.CHKSOLOPANT, checked, QStringLiteral("ChKpant")},
        {w.max_total, "value", QStringLiteral("ValueMaxTotal")},
        {w.CHKBALANZA, checked, QStringLiteral("Tiene_Balanza")},
        {w.Evalor, "value", QStringLiteral("Valor_puntos")},
        {w.CHK_pide_CANT, checked, QStringLiteral("Checked_pide_cant")},
        {w.Edispositivo, text, QStringLiteral("Dispositivo_texto")},
        {w.adminCard, "hash", discounts::AdminCard::valueName()},
    };
}

} // namespace pos
