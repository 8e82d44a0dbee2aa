/*
 * Creates, links and destroys the till's windows, whose pointers sit in the one Windows object
 * that windows() hands out. createWindows keeps a table from class name to factory and lets
 * startupWindows() decide which factories run and in what order. Most factories reach into Form1
 * for the sale, so TForm1 has to come before them. Links that no creation order could satisfy are
 * made after the loop. destroyWindows deletes the windows, empties the pointers and clears the
 * options, so that createWindows can run again.
 */
#include "Till.h"

#include "TFopciones.h"
#include "options/TillOptions.h"
#include "TForm1.h"
#include "WindowOrder.h"

#include "SaleFlow.h"

#include "connection/TIBDatabaseEditForm.h"
#include "sale/Tfrmcanti.h"
#include "sale/Tfrmprecio.h"
#include "settings/PropsSaver.h"

#include "invoice/TFAC_cli.h"
#include "invoice/TFormDNFH.h"
#include "invoice/Tfrm_abrecompvendaex.h"

#include "discounts/TFDESCREC.h"
#include "discounts/TFdesc_R_ep.h"
#include "discounts/TFpass_desc.h"
#include "manual/TFmanual.h"
#include "manual/TForm2.h"
#include "manual/TFsinfinder.h"
#include "ui/TouchKeyboard.h"
#include "cashfund/TFondoCaja.h"
#include "cashfund/TFretiros_pagos.h"

#include "vip/TFCanje.h"
#include "vip/TF_Kalvo.h"

#include "payment/CancelAuthorisation.h"
#include "payment/PanelCancelacion.h"
#include "payment/TFormapago.h"
#include "returns/TFdesc.h"
#include "scale/TFpesar.h"
#include "ScalePortSettings.h"

#include "pending/TMOSTRARP.h"

#include "account/TFBUSCACLI.h"
#include "account/TFcc.h"

#include <QHash>
#include <functional>

namespace pos {

// Built on the first call and the same object afterwards. destroyWindows deletes what its pointers
// refer to.
Windows& windows()
{
    static Windows w;
    return w;
}

// Shared like windows(), but kept until the program ends: destroyWindows removes the panel that
// uses it, not this object.
payment::CancelAuthorisation& cancelAuthorisation()
{
    static payment::CancelAuthorisation a;
    return a;
}

namespace {

// The [ComPort] settings the options window loaded from the scale's settings file.
serial::PortSettings scalePortSettings(TFopciones* options)
{
    // Without an options window a default ScalePortConfig supplies the texts, so a null pointer is
    // accepted.
    const ScalePortConfig c = options ? options->scalePort().config() : ScalePortConfig();
    return serial::PortSettings::fromTexts(c.Port, c.BaudRate, c.StopBits, c.DataBits, c.Parity, c.FlowControl);
}

} // namespace

// Returns the class names whose factories ran, in the order they ran. The panel made after the
// loop is not among them.
QStringList createWindows()
{
    // A reference to the static object, not a local copy: some lambdas below are handed to windows
    // and run long after this function returns, and they must still find the current pointers.
    Windows& w = windows();
    const QHash<QString, std::function<void()>> factories = {
        {QStringLiteral("TForm1"), [&w] {
             w.Form1 = new TForm1();
             w.Touch1 = new ui::TouchKeyboard(w.Form1);
         }},
        {QStringLiteral("TFmanual"), [&w] {
             w.Fmanual = new manual::TFmanual(w.Form1->saleFlow().sale(), tillOptions(), w.Touch1, w.Form1);
         }},
        {QStringLiteral("TFsinfinder"), [&w] {
             // Dereferences Fmanual, so TFmanual has to come earlier in the start-up order. For
             // the same reason Fmanual can learn of this window only after the loop.
             w.Fsinfinder = new manual::TFsinfinder(w.Form1->saleFlow().sale(), tillOptions(), *w.Fmanual, w.Touch1, w.Form1);
         }},
        {QStringLiteral("TForm2"), [&w] { w.Form2 = new manual::TForm2(w.Form1); }},
        {QStringLiteral("TIBDatabaseEditForm"), [&w] {
             w.IBDatabaseEditForm = new connection::TIBDatabaseEditForm(
                 w.Form1->DB, connection::DialogHost::PointOfSale, w.Form1);
         }},
        {QStringLiteral("TFAC_cli"), [&w] { w.TFAC_cli = new invoice::TFAC_cli(w.Form1->saleFlow().sale(), w.Form1); }},
        {QStringLiteral("TFormapago"), [&w] {
             w.Formapago = new payment::TFormapago(w.Form1->saleFlow().sale(), w.Form1);
         }},
        {QStringLiteral("TFondoCaja"), [&w] {
             w.FondoCaja = new cashfund::TFondoCaja(w.Form1->saleFlow().sale().transaction, w.Form1);
         }},
        {QStringLiteral("TFretiros_pagos"), [&w] {
             w.Fretiros_pagos = new cashfund::TFretiros_pagos(w.Form1->saleFlow().sale(), tillOptions(), w.Form1);
         }},
        {QStringLiteral("Tfrmprecio"), [&w] { w.Tfrmprecio = new sale::Tfrmprecio(w.Form1); }},
        {QStringLiteral("TFopciones"), [&w] { w.Fopciones = new TFopciones(w.Form1, nullptr, &tillOptions()); }},
        {QStringLiteral("Tfrm_abrecompvendaex"), [&w] { w.Tfrm_abrecompvendaex = new invoice::Tfrm_abrecompvendaex(w.Form1); }},
        {QStringLiteral("TFormDNFH"), [&w] { w.TFormDNFH = new invoice::TFormDNFH(w.Form1->saleFlow().sale(), w.Form1); }},
        {QStringLiteral("TF_Kalvo"), [&w] {
             w.F_Kalvo = new vip::TF_Kalvo(w.Form1->saleFlow().sale(), tillOptions(), w.Form1->saleFlow().kalvoSteps(),
                 w.Form1);
         }},
        {QStringLiteral("TFCanje"), [&w] { w.FCanje = new vip::TFCanje(w.Form1->saleFlow().sale().transaction, w.Form1); }},
        {QStringLiteral("Tfrmcanti"), [&w] { w.Tfrmcanti = new sale::Tfrmcanti(w.Form1); }},
        {QStringLiteral("TFdesc"), [&w] { w.TFdesc = new returns::TFdesc(w.Form1->saleFlow().sale(), tillOptions(), w.Form1); }},
        {QStringLiteral("TFpesar"), [&w] {
             // The port settings are fetched through a callback, so Fopciones is looked up when it
             // is called and may be created after this window.
             w.TFpesar = new scale::TFpesar(w.Form1->saleFlow().sale(), w.Form1->saleFlow().lineEntry(), tillOptions(),
                 [&w] { return scalePortSettings(w.Fopciones); }, w.Form1);
         }},
        {QStringLiteral("TFDESCREC"), [&w] { w.TFDESCREC = new discounts::TFDESCREC(w.Form1->saleFlow().sale(), w.Form1); }},
        {QStringLiteral("TFdesc_R_ep"), [&w] { w.TFdesc_R_ep = new discounts::TFdesc_R_ep(w.Form1->saleFlow().sale(), w.Form1); }},
        {QStringLiteral("TFpass_desc"), [&w] {
             // Both discount windows are passed as they stand now, so they have to exist already
             // or null goes in.
             w.TFpass_desc = new discounts::TFpass_desc(tillOptions(), w.TFDESCREC, w.TFdesc_R_ep, w.Form1);
         }},
        {QStringLiteral("TFcc"), [&w] {
             TForm1* f = w.Form1;
             w.Fcc = new account::TFcc(f->saleFlow().sale(), tillOptions(),
                 {[&w] {
                      // TFcc opens the customer search, and the search hands the chosen document
                      // back to TFcc. Each looks the other up when called, so either may be
                      // created first.
                      if (w.FBUSCACLI)
                          w.FBUSCACLI->open();
                  },
                     [f] { f->cancelSale(); }, [f] { return f->saleFlow().dialogValues(); }, &SaleFlow::saleStored},
                 f);
         }},
        {QStringLiteral("TFBUSCACLI"), [&w] {
             w.FBUSCACLI = new account::TFBUSCACLI(w.Form1->saleFlow().sale().transaction,
                 [&w](const QString& documen) { w.Fcc->chooseDocument(documen); }, w.Form1);
         }},
        {QStringLiteral("TMOSTRARP"), [&w] {
             TForm1* f = w.Form1;
             w.MOSTRARP = new pending::TMOSTRARP(f->saleFlow().sale(), tillOptions(),
                 {[f] { f->quoteOpen(); }, [f] { f->invoiceKey(); }, [f] { f->ticketKey(); },
                     [&w](const QString& seller, const QString& talon) {
                         if (w.Fmanual)
                             w.Fmanual->openForPending(seller, talon);
                     },
                     [&w] {
                         if (w.Fmanual)
                             w.Fmanual->sellerIsCashier();
                     }},
                 f);
         }},
    };
    QStringList created;
    for (const WindowEntry& e : startupWindows()) {
        const auto f = factories.find(QLatin1String(e.className));
        // A listed name without a factory is passed over and is missing from the returned list.
        if (f == factories.end())
            continue;
        (*f)();
        created << QLatin1String(e.className);
    }
    if (w.Form1)
        w.PanelCancelacion = new payment::PanelCancelacion(w.Form1->Panel3, w.Form1->saleFlow().sale(),
            cancelAuthorisation());
    if (w.Fmanual)
        w.Fmanual->setSearchWindow(w.Fsinfinder);
    if (w.Fopciones) {
        w.Fopciones->setSaleScreen(w.Form1);
        w.Fopciones->setConnectionDialog(w.IBDatabaseEditForm);
        w.Fopciones->setAboutBox(w.Form2);
    }
    return created;
}

void hideOptionsAtStartup()
{
    if (TFopciones* o = windows().Fopciones) {
        // Never shown yet, so hiding sends no hide event: write the values as the hide would.
        o->hide();
        o->saver().save();
    }
}

// The order follows who holds what: TFpass_desc goes before the two discount windows it was given,
// Fsinfinder before Fmanual, and Form1 last because the others were built on its sale. Windows
// that were not created are null, and deleting null does nothing.
void destroyWindows()
{
    Windows& w = windows();
    delete w.Tfrmcanti;
    delete w.FCanje;
    delete w.TFormDNFH;
    delete w.TFpesar;
    delete w.Tfrm_abrecompvendaex;
    delete w.F_Kalvo;
    delete w.MOSTRARP;
    delete w.Fopciones;
    delete w.Tfrmprecio;
    delete w.Fretiros_pagos;
    delete w.FondoCaja;
    delete w.Formapago;
    delete w.TFpass_desc;
    delete w.TFdesc_R_ep;
    delete w.Form2;
    delete w.FBUSCACLI;
    delete w.Fsinfinder;
    delete w.Fcc;
    delete w.TFDESCREC;
    delete w.Touch1;
    delete w.PanelCancelacion; // before the screen whose sale it holds
    delete w.TFAC_cli;
    delete w.TFdesc;
    delete w.Fmanual;
    delete w.IBDatabaseEditForm;
    delete w.Form1;
    // Sets the pointers back to their initial state, so that nothing refers to a deleted window
    // and a second call deletes nothing twice.
    w = Windows{};
    tillOptions().clear(); // the next run loads them again with its options window
}

} // namespace pos
