/*
 * Keeps the sale state and the screen's widgets equal, in both directions. The constructor
 * connects the input widgets so that each edit goes straight into its state field, and connects
 * the state's change signal to show(), which writes the state back to the widgets. load() takes
 * the widgets' present values into the state in one go. A null control is allowed: its field keeps
 * its value and nothing is shown for it. The connections hold references to the state's fields, so
 * the state must live as long as the connected widgets can still signal.
 */
#include "SaleScreenView.h"

#include "TForm1.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <utility>

namespace pos {

namespace {

// The readers return the fallback for a missing control; load() passes the field's own value,
// which leaves it unchanged.
QString text(const QLabel* w, const QString& fallback) { return w ? w->text() : fallback; }
QString text(const QLineEdit* w, const QString& fallback) { return w ? w->text() : fallback; }
QString text(const QComboBox* w, const QString& fallback) { return w ? w->currentText() : fallback; }
bool checked(const QCheckBox* w, bool fallback) { return w ? w->isChecked() : fallback; }
bool enabled(const QWidget* w, bool fallback) { return w ? w->isEnabled() : fallback; }

void put(QLabel* w, const QString& t)
{
    if (w)
        w->setText(t);
}
void put(QLineEdit* w, const QString& t)
{
    // Setting a line edit's text moves its cursor to the end and drops selection and undo, even
    // for the same text. The comparison keeps a refresh from disturbing someone who is typing.
    if (w && w->text() != t)
        w->setText(t);
}
void put(QComboBox* w, const QString& t)
{
    if (!w)
        return;
    // An editable box takes a text that is not in its list. In the other kind findText() gives -1
    // for such a text, so no item is chosen.
    if (w->isEditable())
        w->setEditText(t);
    else
        w->setCurrentIndex(w->findText(t)); // an empty text leaves no item chosen
}
void put(QCheckBox* w, bool v)
{
    if (w)
        w->setChecked(v);
}
void put(QDoubleSpinBox* w, double v)
{
    // The spin box limits the value to its range and rounds it to its decimals. If its signals are
    // not blocked, the value it settles on goes back into the state through valueChanged.
    if (w)
        w->setValue(v);
}
void enable(QWidget* w, bool v)
{
    if (w)
        w->setEnabled(v);
}

} // namespace

SaleScreenView::SaleScreenView(sale::SaleState& state, Controls controls) : c_(std::move(controls)), state_(state)
{
    sale::SaleState& s = state_;
    // The widget is the context object, so each connection ends with its widget. The slot runs
    // directly within the signal, so the state is already up to date when a later handler, such as
    // the one for Enter in Ecod, reads it.
    auto text = [](QLineEdit* w, QString& field) {
        if (w)
            QObject::connect(w, &QLineEdit::textChanged, w, [&field](const QString& t) { field = t; });
    };
    text(c_.Ecod, s.Ecod);
    text(c_.eiva, s.eiva);
    text(c_.Edlista, s.Edlista);
    text(c_.Ednombre, s.Ednombre);
    text(c_.EdCuit, s.EdCuit);
    text(c_.DOMICILIO, s.DOMICILIO);
    text(c_.NUMCLI, s.NUMCLI);
    // p1 goes one way only: edits and load() fill the state, and show() does not write it back.
    text(c_.p1, s.p1);
    for (auto [w, field] : {std::pair{c_.Comboiva, &s.Comboiva}, std::pair{c_.Combodoc, &s.Combodoc}})
        if (w)
            QObject::connect(w, &QComboBox::currentTextChanged, w, [field](const QString& t) { *field = t; });
    for (auto [w, field] : {std::pair{c_.Chk_estado, &s.Chk_estado}, std::pair{c_.edita, &s.edita},
             std::pair{c_.ChkPag, &s.ChkPag}})
        if (w)
            QObject::connect(w, &QCheckBox::toggled, w, [field](bool v) { *field = v; });
    for (auto [w, field] : {std::pair{c_.EdCant, &s.EdCant}, std::pair{c_.Editpagopar, &s.Editpagopar}})
        if (w)
            QObject::connect(w, &QDoubleSpinBox::valueChanged, w, [field](double v) { *field = v; });
    // The context object is the state, so this connection would not end with the view; the handle
    // is kept for the destructor to cut it before show() could run on a destroyed view.
    shown_ = QObject::connect(&s, &sale::SaleState::changed, &s, [this] { show(); });
}

// The state may outlive the screen.
SaleScreenView::~SaleScreenView() { QObject::disconnect(shown_); }

SaleScreenView::Controls SaleScreenView::controlsOf(TForm1& f)
{
    Controls c;
    c.LabTOTAL = f.LabTOTAL;
    c.Label16 = f.Label16;
    c.Label25 = f.Label25;
    c.Label15 = f.Label15;
    c.Editpagopar = f.Editpagopar;
    c.eiva = f.eiva;
    c.LLetra = f.LLetra;
    c.Chk_estado = f.Chk_estado;
    c.edita = f.edita;
    c.LNFAC = f.LNFAC;
    c.Edlista = f.Edlista;
    c.ChkPag = f.ChkPag;
    c.LESTADO = f.LESTADO;
    c.Ednombre = f.Ednombre;
    c.EdCuit = f.EdCuit;
    c.DOMICILIO = f.DOMICILIO;
    c.Comboiva = f.Comboiva;
    c.Combodoc = f.Combodoc;
    c.NUMCLI = f.NUMCLI;
    c.p1 = f.p1;
    c.Ecod = f.Ecod;
    c.EdCant = f.EdCant;
    c.BTotal = f.BTotal;
    c.bticket = f.bticket; // BTN_Kalvo stays off while the VIP-card window is not part of the till
    c.Bfactu = f.Bfactu;
    // The four widgets of the notice are switched together, so the first one answers for all.
    // isVisible() is also false while the form itself is not shown. Both callbacks hold the form
    // by reference, so the form must outlive the view that uses them.
    c.voucherNoticeVisible = [&f] { return f.Panel_img1->isVisible(); };
    c.showVoucherNotice = [&f](bool visible) {
        for (QWidget* w : std::initializer_list<QWidget*>{f.Panel_img1, f.Panel_img2, f.imgenv, f.Imgenv2})
            w->setVisible(visible);
    };
    return c;
}

// The opposite of show(): takes texts, ticks, values and enabled flags from the widgets. It does
// not notify, so nothing is written back to the screen by it.
void SaleScreenView::load()
{
    sale::SaleState& s = state_;
    s.LabTOTAL = text(c_.LabTOTAL, s.LabTOTAL);
    s.Label16 = text(c_.Label16, s.Label16);
    s.Label25 = text(c_.Label25, s.Label25);
    s.Label15 = text(c_.Label15, s.Label15);
    s.Editpagopar = c_.Editpagopar ? c_.Editpagopar->value() : s.Editpagopar;
    s.eiva = text(c_.eiva, s.eiva);
    s.LLetra = text(c_.LLetra, s.LLetra);
    s.Chk_estado = checked(c_.Chk_estado, s.Chk_estado);
    s.edita = checked(c_.edita, s.edita);
    s.LNFAC = text(c_.LNFAC, s.LNFAC);
    s.Edlista = text(c_.Edlista, s.Edlista);
    s.ChkPag = checked(c_.ChkPag, s.ChkPag);
    s.LESTADO = text(c_.LESTADO, s.LESTADO);
    s.Ednombre = text(c_.Ednombre, s.Ednombre);
    s.EdCuit = text(c_.EdCuit, s.EdCuit);
    s.DOMICILIO = text(c_.DOMICILIO, s.DOMICILIO);
    s.Comboiva = text(c_.Comboiva, s.Comboiva);
    s.Combodoc = text(c_.Combodoc, s.Combodoc);
    s.NUMCLI = text(c_.NUMCLI, s.NUMCLI);
    s.p1 = text(c_.p1, s.p1);
    s.Ecod = text(c_.Ecod, s.Ecod);
    s.EdCant = c_.EdCant ? c_.EdCant->value() : s.EdCant;
    // isEnabled() is also false when a parent widget is disabled, so these flags tell whether the
    // control can be used, not just its own setting.
    s.EcodEnabled = enabled(c_.Ecod, s.EcodEnabled);
    s.EdCantEnabled = enabled(c_.EdCant, s.EdCantEnabled);
    s.EditpagoparEnabled = enabled(c_.Editpagopar, s.EditpagoparEnabled);
    s.BTotalEnabled = enabled(c_.BTotal, s.BTotalEnabled);
    s.BTN_KalvoEnabled = enabled(c_.BTN_Kalvo, s.BTN_KalvoEnabled);
    s.bticketEnabled = enabled(c_.bticket, s.bticketEnabled);
    s.BfactuEnabled = enabled(c_.Bfactu, s.BfactuEnabled);
    if (c_.voucherNoticeVisible)
        s.voucherNoticeVisible = c_.voucherNoticeVisible();
    // Drops an old focus request, so that the next show() does not move the focus for it.
    s.focus = sale::Focus::None;
}

void SaleScreenView::show()
{
    // Setting a widget can fire signals whose handlers change the state and notify again. Such a
    // nested call returns at once, which stops the refresh from calling itself without end.
    if (showing_)
        return;
    showing_ = true;
    const struct Release {
        bool& b;
        ~Release() { b = false; }
    } release{showing_};
    sale::SaleState& s = state_;
    put(c_.LabTOTAL, s.LabTOTAL);
    put(c_.Label16, s.Label16);
    put(c_.Label25, s.Label25);
    put(c_.Label15, s.Label15);
    {
        // The cash shown is no new cash amount.
        const QSignalBlocker quiet(c_.Editpagopar);
        // With the signals blocked, valueChanged does not write back to the state either: a box
        // with two decimals shows 3.14159 as 3.14, and the state keeps 3.14159.
        put(c_.Editpagopar, s.Editpagopar);
    }
    put(c_.eiva, s.eiva);
    put(c_.LLetra, s.LLetra);
    put(c_.Chk_estado, s.Chk_estado);
    put(c_.edita, s.edita);
    put(c_.LNFAC, s.LNFAC);
    put(c_.Edlista, s.Edlista);
    put(c_.ChkPag, s.ChkPag);
    put(c_.LESTADO, s.LESTADO);
    put(c_.Ednombre, s.Ednombre);
    put(c_.EdCuit, s.EdCuit);
    put(c_.DOMICILIO, s.DOMICILIO);
    put(c_.Comboiva, s.Comboiva);
    put(c_.Combodoc, s.Combodoc);
    put(c_.NUMCLI, s.NUMCLI);
    put(c_.Ecod, s.Ecod);
    put(c_.EdCant, s.EdCant);
    // The enabled flags go before the focus request below, because Qt does not give the focus to a
    // disabled widget. A step can so enable the cash field and ask for its focus at once.
    enable(c_.Ecod, s.EcodEnabled);
    enable(c_.EdCant, s.EdCantEnabled);
    enable(c_.Editpagopar, s.EditpagoparEnabled);
    enable(c_.BTotal, s.BTotalEnabled);
    enable(c_.BTN_Kalvo, s.BTN_KalvoEnabled);
    enable(c_.bticket, s.bticketEnabled);
    enable(c_.Bfactu, s.BfactuEnabled);
    if (c_.showVoucherNotice)
        c_.showVoucherNotice(s.voucherNoticeVisible);
    switch (s.focus) {
    case sale::Focus::Ecod: if (c_.Ecod) c_.Ecod->setFocus(); break;
    case sale::Focus::EdCant: if (c_.EdCant) c_.EdCant->setFocus(); break;
    case sale::Focus::Editpagopar: if (c_.Editpagopar) c_.Editpagopar->setFocus(); break;
    case sale::Focus::None: break;
    }
    // Without this reset each later refresh would pull the focus back to the same field, even
    // after the cashier had moved on.
    s.focus = sale::Focus::None; // asked once
}

} // namespace pos
