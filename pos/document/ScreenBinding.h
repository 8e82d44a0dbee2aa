#pragma once
// The sale screen's widgets bound to a SaleScreenState: load() copies the widgets in before a step,
// show() puts the step's result back. The grids are only read, and emptied when the step emptied them.

#include "document/SaleScreenState.h"

#include <functional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace document {

class ScreenBinding {
public:
    struct Controls {
        QTableWidget* Grid1 = nullptr;
        QTableWidget* MiniGrid1 = nullptr;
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

    explicit ScreenBinding(Controls controls) : c_(std::move(controls)) {}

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
    SaleScreenState state_;
};

} // namespace document
