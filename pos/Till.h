#pragma once
// The till's program-wide windows, one instance each, reached through windows(). They are created in
// the order of startupWindows(); a window whose part of the till is not built yet stays null.

#include <QStringList>

namespace connection {
class TIBDatabaseEditForm;
}
namespace discounts {
class TFDESCREC;
class TFdesc_R_ep;
class TFpass_desc;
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
namespace account {
class TFBUSCACLI;
class TFcc;
}
namespace pending {
class TMOSTRARP;
}
namespace returns {
class TFdesc;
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
    connection::TIBDatabaseEditForm* IBDatabaseEditForm = nullptr;
    invoice::TFAC_cli* TFAC_cli = nullptr;
    sale::Tfrmprecio* Tfrmprecio = nullptr;
    TFopciones* Fopciones = nullptr;
    invoice::Tfrm_abrecompvendaex* Tfrm_abrecompvendaex = nullptr;
    invoice::TFormDNFH* TFormDNFH = nullptr;
    payment::TFormapago* Formapago = nullptr;
    payment::PanelCancelacion* PanelCancelacion = nullptr; // on the sale screen's Panel3
    sale::Tfrmcanti* Tfrmcanti = nullptr;
    pending::TMOSTRARP* MOSTRARP = nullptr;
    account::TFcc* Fcc = nullptr;
    account::TFBUSCACLI* FBUSCACLI = nullptr;
    returns::TFdesc* TFdesc = nullptr;
    scale::TFpesar* TFpesar = nullptr;
    discounts::TFDESCREC* TFDESCREC = nullptr;
    discounts::TFdesc_R_ep* TFdesc_R_ep = nullptr;
    discounts::TFpass_desc* TFpass_desc = nullptr;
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
