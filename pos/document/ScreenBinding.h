#pragma once
// The sale screen's fields bound to the sale state: load() copies the fields in before a step, show()
// puts the step's result back. The lines are not copied: Grid1 and MiniGrid1 show the state's model.

#include "document/SaleScreenState.h"

#include <functional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace document {

class ScreenBinding {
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

    ScreenBinding(SaleScreenState& state, Controls controls) : c_(std::move(controls)), state_(state) {}

    SaleScreenState& state() { return state_; }
    void load();
    void show();
    // load(), the step, show().
    template <typename Step> auto run(Step&& step)
    {
        load();
        struct Shown {
            ScreenBinding* b;
            ~Shown() { b->show(); }
        } shown{this};
        return step();
    }

private:
    Controls c_;
    SaleScreenState& state_;
};

} // namespace document
