#pragma once
// The sale screen as a view of its sale state: each field writes its edits to the state as they happen,
// and the fields, labels and buttons show the state on its change signal. The lines are Grid1's and
// MiniGrid1's model.

#include "sale/SaleState.h"

#include <QMetaObject>

#include <functional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace pos {

class TForm1;

class SaleScreenView {
public:
    struct Controls {
        QLabel* LabTOTAL = nullptr;
        QLabel* Label16 = nullptr;
        QLabel* Label25 = nullptr;
        QLabel* Label15 = nullptr;
        QDoubleSpinBox* Editpagopar = nullptr;
        QLineEdit* eiva = nullptr;
        QLabel* LLetra = nullptr;
        QCheckBox* Chk_estado = nullptr;
        QCheckBox* edita = nullptr;
        QLabel* LNFAC = nullptr;
        QLineEdit* Edlista = nullptr;
        QCheckBox* ChkPag = nullptr;
        QLabel* LESTADO = nullptr;
        QLineEdit* Ednombre = nullptr;
        QLineEdit* EdCuit = nullptr;
        QLineEdit* DOMICILIO = nullptr;
        QComboBox* Comboiva = nullptr;
        QComboBox* Combodoc = nullptr;
        QLineEdit* NUMCLI = nullptr;
        QLineEdit* p1 = nullptr;
        QLineEdit* Ecod = nullptr;
        QDoubleSpinBox* EdCant = nullptr;
        QAbstractButton* BTotal = nullptr;
        QAbstractButton* BTN_Kalvo = nullptr;
        QAbstractButton* bticket = nullptr;
        QAbstractButton* Bfactu = nullptr;
        // Panel_img1, Panel_img2, imgenv, Imgenv2: shown or hidden together.
        std::function<bool()> voucherNoticeVisible;
        std::function<void(bool)> showVoucherNotice;
    };

    SaleScreenView(sale::SaleState& state, Controls controls);
    ~SaleScreenView();
    SaleScreenView(const SaleScreenView&) = delete;
    SaleScreenView& operator=(const SaleScreenView&) = delete;

    // The sale screen's own controls.
    static Controls controlsOf(TForm1& form);

    // Once, when the screen is built: the state starts from what the widgets show.
    void load();
    void show();

private:
    Controls c_;
    sale::SaleState& state_;
    bool showing_ = false;
    QMetaObject::Connection shown_; // the state's change signal
};

} // namespace pos
