#pragma once
// The till's program-wide windows, one instance each, reached through windows(). They are created in
// the order of startupWindows(); a window whose part of the till is not built yet stays null.

#include <QStringList>

class QWidget;

namespace cashfund {
class TFondoCaja;
class TFretiros_pagos;
}
namespace connection {
class TIBDatabaseEditForm;
}
namespace discounts {
class TFDESCREC;
class TFdesc_R_ep;
class TFpass_desc;
}
namespace manual {
class TFmanual;
class TForm2;
class TFsinfinder;
}
namespace ui {
class TouchKeyboard;
}
namespace invoice {
class TFAC_cli;
class TFormDNFH;
class Tfrm_abrecompvendaex;
}
namespace payment {
class CancelAuthorisation;
class PanelCancelacion;
class TFormapago;
}
namespace returns {
class TFdesc;
}
namespace vip {
class TF_Kalvo;
class TFCanje;
}
namespace account {
class TFBUSCACLI;
class TFcc;
}
namespace pending {
class TMOSTRARP;
}
namespace sale {
class Tfrmcanti;
class Tfrmprecio;
}
namespace scale {
class TFpesar;
}

namespace pos {

class TForm1;
class TFopciones;

struct Windows {
    TForm1* Form1 = nullptr;
    ui::TouchKeyboard* Touch1 = nullptr; // the sale screen's touch keyboard
    manual::TFmanual* Fmanual = nullptr;
    manual::TFsinfinder* Fsinfinder = nullptr;
    manual::TForm2* Form2 = nullptr;
    connection::TIBDatabaseEditForm* IBDatabaseEditForm = nullptr;
    invoice::TFAC_cli* TFAC_cli = nullptr;
    sale::Tfrmprecio* Tfrmprecio = nullptr;
    TFopciones* Fopciones = nullptr;
    invoice::Tfrm_abrecompvendaex* Tfrm_abrecompvendaex = nullptr;
    invoice::TFormDNFH* TFormDNFH = nullptr;
    payment::TFormapago* Formapago = nullptr;
    cashfund::TFondoCaja* FondoCaja = nullptr;
    cashfund::TFretiros_pagos* Fretiros_pagos = nullptr;
    payment::PanelCancelacion* PanelCancelacion = nullptr; // on the sale screen's Panel3
    sale::Tfrmcanti* Tfrmcanti = nullptr;
    returns::TFdesc* TFdesc = nullptr;
    scale::TFpesar* TFpesar = nullptr;
    discounts::TFDESCREC* TFDESCREC = nullptr;
    discounts::TFdesc_R_ep* TFdesc_R_ep = nullptr;
    discounts::TFpass_desc* TFpass_desc = nullptr;
    vip::TF_Kalvo* F_Kalvo = nullptr;
    vip::TFCanje* FCanje = nullptr;
    pending::TMOSTRARP* MOSTRARP = nullptr;
    account::TFcc* Fcc = nullptr;
    account::TFBUSCACLI* FBUSCACLI = nullptr;
};

Windows& windows();


// The cancel check of the whole till: its count of wrong codes outlives any one sale screen.
payment::CancelAuthorisation& cancelAuthorisation();

// Start-up step 3: creates the windows that exist, in order, and wires them to each other; returns the
// class names in the order they were created.
QStringList createWindows();
// Start-up step 4 (for the options): hidden, which writes its kept values.
void hideOptionsAtStartup();
// Frees them all, last created first.
void destroyWindows();

} // namespace pos
