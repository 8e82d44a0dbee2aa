// The sale screen's controls: names, captions, hints and defaults.
#include "TForm1.h"

#include "sale/SaleLinesModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace pos {

namespace {

// Hands back the pointer it was given, still typed as W, so a widget can be created, named and
// assigned in one expression.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// Changes a copy of the label's own font and sets it back, so the family stays and only size and
// weight differ. Callers that measure with textRoom do so after this call, as the width depends on
// that font.
QLabel* bigLabel(const QString& text, QWidget* parent, const char* name, int points)
{
    auto* l = named(new QLabel(text, parent), name);
    QFont f = l->font();
    f.setPointSize(points);
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The width a widget's font needs for the widest of those texts, with the room of a cell or a frame.
int textRoom(const QWidget* w, std::initializer_list<QString> texts)
{
    // Starts at 0, so an empty list gives just the 16 pixels of padding. Texts 40 and 62 pixels
    // wide give 78. The widget's present font is measured, so a later font change needs a new
    // call.
    int widest = 0;
    for (const QString& t : texts)
        widest = std::max(widest, w->fontMetrics().horizontalAdvance(t));
    return widest + 16;
}

// The order matters: the range is rounded to the decimals in force and setValue is held within the
// range, so decimals come first, then range, then value. The C locale keeps the point as decimal
// sign whatever the system uses.
QDoubleSpinBox* amountEdit(QWidget* parent, const char* name, double min, double max, double value)
{
    auto* e = named(new QDoubleSpinBox(parent), name);
    e->setLocale(QLocale::c());
    e->setDecimals(2);
    e->setRange(min, max);
    e->setGroupSeparatorShown(false);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setValue(value);
    return e;
}

} // namespace

// Builds the header legend, then the sale area, the buttons and the photo panel. createSaleArea
// connects a model-reset handler that uses MiniGrid1, which createPhotoPanel creates, so the
// sale's model must not be reset until both have run.
void TForm1::createControls()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* outer = new QVBoxLayout(central);

    TEXTO_ENCABEZADO = bigLabel(QString(), central, "TEXTO_ENCABEZADO", 14);
    TEXTO_ENCABEZADO->setAlignment(Qt::AlignCenter);
    // Its room is kept whether it shows or not, so the screen below never moves when the options or
    // the first activation show it; a long legend is cut.
    QSizePolicy legend(QSizePolicy::Ignored, QSizePolicy::Fixed);
    legend.setRetainSizeWhenHidden(true);
    TEXTO_ENCABEZADO->setSizePolicy(legend);
    TEXTO_ENCABEZADO->setFixedHeight(TEXTO_ENCABEZADO->fontMetrics().height());
    TEXTO_ENCABEZADO->hide();
    blink_ = new QTimer(this);
    blink_->setInterval(500);
    connect(blink_, &QTimer::timeout, this, [this] {
        // The property is unset at first and reads as false, so the first tick paints the legend
        // red and stores true; the next makes it transparent and stores false. A full cycle takes
        // two ticks, one second. The timer is only set up here, not started.
        const bool on = TEXTO_ENCABEZADO->property("lit").toBool();
        TEXTO_ENCABEZADO->setProperty("lit", !on);
        TEXTO_ENCABEZADO->setStyleSheet(on ? QStringLiteral("color: transparent;") : QStringLiteral("color: red;"));
    });
    outer->addWidget(TEXTO_ENCABEZADO);

    auto* body = new QHBoxLayout();
    auto* saleArea = new QWidget(central);
    createSaleArea(saleArea);
    body->addWidget(saleArea, 1);
    auto* buttonArea = new QWidget(central);
    createButtons(buttonArea);
    body->addWidget(buttonArea);
    outer->addLayout(body, 1);
    // Made after the two areas and put in no layout: later siblings stack on top, so the panel
    // covers the sale area when shown instead of pushing it aside.
    createPhotoPanel(central);

    // Invisible state of the sale being built.
    LLetra = named(new QLabel(QStringLiteral("C"), central), "LLetra");
    Chk_estado = named(new QCheckBox(central), "Chk_estado");
    edita = named(new QCheckBox(QStringLiteral("Venta Nº:"), central), "edita");
    LNFAC = named(new QLabel(QStringLiteral("000000"), central), "LNFAC");
    eiva = named(new QLineEdit(QStringLiteral("0"), central), "eiva");
    Edlista = named(new QLineEdit(QStringLiteral("1"), central), "Edlista");
    p1 = named(new QLineEdit(central), "p1");
    p2 = named(new QLineEdit(central), "p2");
    Edit1 = named(new QLineEdit(central), "Edit1");
    Panel3 = named(new QFrame(central), "Panel3"); // the cancel authorisation panel
    Panel3->setFrameShape(QFrame::StyledPanel);
    // These sit in no layout and would otherwise pile up in the window's corner. Hidden
    // explicitly, they stay hidden when the window is shown, yet their texts and check marks can
    // still be read and set.
    for (QWidget* w : std::initializer_list<QWidget*>{LLetra, Chk_estado, edita, LNFAC, eiva, Edlista, p1, p2, Edit1, Panel3})
        w->hide();

    // Bottle-voucher notice.
    Panel_img1 = named(new QFrame(central), "Panel_img1");
    Panel_img2 = named(new QFrame(central), "Panel_img2");
    imgenv = named(new QLabel(QStringLiteral("ENTREGA VALE POR ENVASE"), Panel_img1), "imgenv");
    Imgenv2 = named(new QLabel(QStringLiteral("Totalice el ticket para terminar!!!"), Panel_img2), "Imgenv2");
    // The labels are hidden on their own as well as their panels, so showing a panel alone leaves
    // it blank: the notice needs both the panel and its label shown.
    for (QWidget* w : std::initializer_list<QWidget*>{Panel_img1, Panel_img2, imgenv, Imgenv2})
        w->hide();

    resize(800, 600);
}

// Fills a grid four columns wide from the top, with row moving on after each line. It also ties
// Grid1's current row to state_.fila in both directions and sets the focus rules of the entry
// fields.
void TForm1::createSaleArea(QWidget* area)
{
    auto* grid = new QGridLayout(area);
    int row = 0;

    Labelcodigo = named(new QLabel(QStringLiteral("CODIGO"), area), "Labelcodigo");
    Labelcodigo->setMinimumWidth(textRoom(Labelcodigo, {QStringLiteral("BUSCAR POR COD. BARRAS")}));
    Ecod = named(new QLineEdit(area), "Ecod");
    EdCant = amountEdit(area, "EdCant", 1, 200, 1);
    grid->addWidget(Labelcodigo, row, 0);
    grid->addWidget(Ecod, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("CANTIDAD"), area), row, 2);
    grid->addWidget(EdCant, row++, 3);

    Grid1 = named(new QTableView(area), "Grid1");
    // The model goes in first because setModel creates the selection model connected below; a
    // second setModel would replace it and lose that connection. The view does not own the model.
    Grid1->setModel(&state_.lines());
    Grid1->verticalHeader()->hide();
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The columns share the grid's width: the description takes what the amounts leave, so every
    // column shows without scrolling sideways.
    Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* header = Grid1->horizontalHeader();
    header->setMinimumSectionSize(1);
    using L = sale::LineaVenta;
    for (int c = 0; c < state_.lines().columnCount(); ++c) {
        if (c == L::Descripcion) {
            header->setSectionResizeMode(c, QHeaderView::Stretch);
        } else if (c == L::Cantidad || c == L::PrecioUnitario || c == L::Total) {
            header->setSectionResizeMode(c, QHeaderView::Fixed);
            // Takes the wider of the caption and a sample amount: a caption of 50 pixels and an
            // amount of 62 give a column of 78.
            Grid1->setColumnWidth(c, textRoom(Grid1, {state_.lines().headerData(c, Qt::Horizontal).toString(),
                                                         QStringLiteral("99999.99")}));
        } else {
            Grid1->setColumnHidden(c, true); // the line's hidden fields and its MiniGrid1 row
        }
    }
    // The insertion row is Grid1's current row; a line inserted there becomes the current row, so the
    // next one goes above it.
    connect(Grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& now) {
        // An invalid index means that no row is current; fila then keeps its last value, so the
        // insertion row is not lost.
        if (now.isValid())
            state_.fila = now.row();
    });
    connect(&state_.lines(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int, int) {
        // A line inserted at the current row pushes the view's current row down: with fila 2, the
        // old line moves to 3 and the view follows it, so the current row is set back to 2, the
        // new line. The bound is the size of state_.Grid1 because the model also carries
        // MiniGrid1's rows.
        if (Grid1->currentIndex().row() != state_.fila && state_.fila < int(state_.Grid1.size()))
            Grid1->setCurrentIndex(state_.lines().index(state_.fila, 0));
    });
    connect(&state_.lines(), &QAbstractItemModel::modelReset, this, [this] {
        // Both tables show this one model and their lists can differ in length, so each hides the
        // rows past its own list. In a model of 3 rows with 3 Grid1 lines and 1 MiniGrid1 line,
        // MiniGrid1 hides rows 1 and 2.
        const int rows = state_.lines().rowCount();
        for (int r = 0; r < rows; ++r) {
            Grid1->setRowHidden(r, r >= int(state_.Grid1.size()));
            MiniGrid1->setRowHidden(r, r >= int(state_.MiniGrid1.size()));
        }
        // A reset clears the view's current row, so it is put back from fila unless that lies past
        // the last line, as it does with an empty sale.
        if (state_.fila < int(state_.Grid1.size()))
            Grid1->setCurrentIndex(state_.lines().index(state_.fila, 0));
    });
    grid->addWidget(Grid1, row++, 0, 1, 4);

    auto* totals = new QHBoxLayout();
    // Room for the largest amounts, so the window never grows with the total or the change.
    LabTOTAL = bigLabel(QStringLiteral("0"), area, "LabTOTAL", 28);
    LabTOTAL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabTOTAL->setFixedWidth(textRoom(LabTOTAL, {QStringLiteral("999999.99")}));
    Label25 = bigLabel(QStringLiteral("0"), area, "Label25", 16);
    Label25->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label25->setFixedWidth(textRoom(Label25, {QStringLiteral("999999.99")}));
    Editpagopar = amountEdit(area, "Editpagopar", 0, 1e9, 0);
    Editpagopar->setToolTip(QStringLiteral("F5 = Monto en efectivo"));
    Editpagopar->setFixedWidth(textRoom(Editpagopar, {QStringLiteral("999999.99")}));
    LabelEntrega = named(new QLabel(QStringLiteral("F8 ENTRE&GA"), area), "LabelEntrega");
    ChkPag = named(new QCheckBox(QStringLiteral("PA&GADO"), area), "ChkPag");
    ChkPag->setChecked(true);
    // Setting the caption installs its mnemonic as the shortcut, so this has to come after it, and
    // a later setText would bring Alt+G back.
    ChkPag->setShortcut(QKeySequence()); // Alt+G belongs to "F8 ENTRE&GA"
    totals->addWidget(LabelEntrega);
    totals->addWidget(Editpagopar);
    totals->addWidget(new QLabel(QStringLiteral("VUELTO"), area));
    totals->addWidget(Label25);
    totals->addWidget(ChkPag);
    totals->addStretch(1);
    grid->addLayout(totals, row++, 0, 1, 4);

    // The printer's status beside the total; as long as the printer says, it never widens the window.
    auto* status = new QHBoxLayout();
    LESTADO = named(new QLabel(area), "LESTADO");
    LESTADO->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    status->addWidget(LESTADO, 1);
    status->addWidget(new QLabel(QStringLiteral("TOTAL"), area));
    status->addWidget(LabTOTAL);
    grid->addLayout(status, row++, 0, 1, 4);

    // Buyer of the document, in two rows wide enough for the final consumer's texts.
    Ednombre = named(new QLineEdit(QStringLiteral("Consumidor Final"), area), "Ednombre");
    Ednombre->setMaxLength(30);
    EdCuit = named(new QLineEdit(QStringLiteral("00000000"), area), "EdCuit");
    DOMICILIO = named(new QLineEdit(QStringLiteral("DOMICILIO"), area), "DOMICILIO");
    Comboiva = named(new QComboBox(area), "Comboiva");
    // Editable comes first: the box has no items, so setCurrentText would change nothing
    // otherwise, and the line edit used below would not exist.
    Comboiva->setEditable(true);
    Comboiva->setCurrentText(QStringLiteral("5  Consumidor Final"));
    Combodoc = named(new QComboBox(area), "Combodoc");
    Combodoc->setEditable(true);
    Combodoc->setCurrentText(QStringLiteral("7  Sin calificador "));
    NUMCLI = named(new QLineEdit(QStringLiteral("1"), area), "NUMCLI");
    Ednombre->setMinimumWidth(textRoom(Ednombre, {QStringLiteral("CONSUMIDOR FINAL MM")}));
    EdCuit->setMinimumWidth(textRoom(EdCuit, {QStringLiteral("00-00000000-0")}));
    NUMCLI->setMinimumWidth(textRoom(NUMCLI, {QStringLiteral("000000")}));
    for (QComboBox* c : {Comboiva, Combodoc}) // and the arrow
        c->setMinimumWidth(textRoom(c, {QStringLiteral("5  Consumidor Final"), QStringLiteral("7  Sin calificador ")}) + 24);
    auto* buyer = new QGridLayout();
    buyer->addWidget(Ednombre, 0, 0);
    buyer->addWidget(EdCuit, 0, 1);
    buyer->addWidget(NUMCLI, 0, 2);
    buyer->addWidget(DOMICILIO, 1, 0);
    buyer->addWidget(Comboiva, 1, 1);
    buyer->addWidget(Combodoc, 1, 2);
    buyer->setColumnStretch(0, 1);
    grid->addLayout(buyer, row++, 0, 1, 4);
    // A text set by a step shows from its start, not scrolled to its end.
    for (QLineEdit* e : {Ednombre, EdCuit, DOMICILIO, NUMCLI, Comboiva->lineEdit(), Combodoc->lineEdit()})
        connect(e, &QLineEdit::textChanged, e, [e] {
            // While the user types, the cursor must stay where it is; only texts set while the
            // field lacks focus are rewound.
            if (!e->hasFocus())
                e->setCursorPosition(0);
        });


    // Entry-field colours: the quantity is yellow while entered and hands back to the code field.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Counts a field's inner widgets as the field itself, so focus moving inside the spin box
        // is neither entering nor leaving. Null, when focus comes from or goes outside the
        // program, belongs to no field.
        auto owns = [](QWidget* field, QWidget* w) { return w && (w == field || field->isAncestorOf(w)); };
        if (owns(EdCant, now) && !owns(EdCant, old))
            EdCant->setStyleSheet(QStringLiteral("background-color: yellow;"));
        if (owns(EdCant, old) && !owns(EdCant, now)) {
            EdCant->setStyleSheet(QStringLiteral("background-color: white;"));
            // Leaving for another window or program must not pull focus back, hence the tests on
            // now. Going from the quantity to Grid1 ends in Ecod; that setFocus runs this handler
            // again with Grid1 as old, which matches neither quantity test, so it does not loop.
            if (now && now->window() == this && !owns(Ecod, now))
                Ecod->setFocus();
        }
        if (owns(Editpagopar, old) && !owns(Editpagopar, now))
            Editpagopar->setStyleSheet(QStringLiteral("background-color: white;"));
    });
}

// Builds the panel that lies over the sale area: picture, description and price on the left, the
// second view of the sale's lines and two large figures on the right.
void TForm1::createPhotoPanel(QWidget* area)
{
    Panel4 = named(new QFrame(area), "Panel4");
    Panel4->setFrameShape(QFrame::StyledPanel);
    Panel4->setAutoFillBackground(true);
    Panel4->setGeometry(20, 60, 560, 420);
    auto* l = new QGridLayout(Panel4);
    Imagen1 = named(new QLabel(Panel4), "Imagen1");
    Imglogo = named(new QLabel(Panel4), "Imglogo");
    Imagen1->setMinimumSize(200, 160);
    Imglogo->setMinimumSize(200, 160);
    // Shares its grid cell with Imagen1, so the two would overlap if both were visible. Being
    // hidden on its own, it stays hidden when Panel4 is shown.
    Imglogo->hide();
    LabDescripcion = named(new QLabel(Panel4), "LabDescripcion");
    PRE = named(new QLineEdit(QStringLiteral("0"), Panel4), "PRE");
    PRE->setReadOnly(true);
    MiniGrid1 = named(new QTableView(Panel4), "MiniGrid1");
    MiniGrid1->setModel(&state_.lines());
    for (int c = 0; c < sale::SaleLinesModel::kMiniDescripcion; ++c)
        MiniGrid1->setColumnHidden(c, true); // the line's own cells: Grid1 shows them
    MiniGrid1->verticalHeader()->hide();
    MiniGrid1->horizontalHeader()->hide();
    MiniGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MiniGrid1->setColumnWidth(sale::SaleLinesModel::kMiniDescripcion, 220);
    Label16 = bigLabel(QStringLiteral("0"), Panel4, "Label16", 20);
    Label15 = bigLabel(QStringLiteral("0"), Panel4, "Label15", 14);
    l->addWidget(Imagen1, 0, 0);
    l->addWidget(Imglogo, 0, 0);
    l->addWidget(LabDescripcion, 1, 0);
    l->addWidget(PRE, 2, 0);
    l->addWidget(MiniGrid1, 0, 1, 3, 1);
    l->addWidget(Label16, 3, 1);
    l->addWidget(Label15, 4, 1);
    Panel4->hide();
}

// Creation order is screen order, as the helper adds each button to the column when it is made. A
// letter after & becomes an Alt key that works only while the button is enabled.
void TForm1::createButtons(QWidget* area)
{
    auto* col = new QVBoxLayout(area);
    auto button = [area, col](const QString& caption, const char* name) {
        auto* b = named(new QPushButton(caption, area), name);
        // A click leaves the focus in the entry field, so it does not set off the focus handler
        // that moves from quantity to code.
        b->setFocusPolicy(Qt::NoFocus);
        col->addWidget(b);
        return b;
    };
    bticket = button(QStringLiteral("Ticket"), "bticket");
    Bfactu = button(QStringLiteral("FACTURA"), "Bfactu");
    presupuesto = button(QStringLiteral("Presupuesto"), "presupuesto");
    BTotal = button(QStringLiteral("F9 = TOTAL"), "BTotal");
    BBuscar = button(QStringLiteral("F4 = BUSCAR"), "BBuscar");
    BManual = button(QStringLiteral("VENTA &MANUAL"), "BManual");
    BDevolucion = button(QStringLiteral("F5 = DEVOLUCION"), "BDevolucion");
    BCancelar = button(QStringLiteral("F6 = CANCELAR"), "BCancelar");
    BCtaCte = button(QStringLiteral("F11 = A Cta. Corriente"), "BCtaCte");
    Bmedios = button(QStringLiteral("Ctrl+M = Medios de pago"), "Bmedios");
    BTN_Kalvo = button(QStringLiteral("Ctrl+F1= Kalvo"), "BTN_Kalvo");
    BDtoRec = button(QStringLiteral("ALT + &D = Dto / Rec."), "BDtoRec");
    BEnvases = button(QStringLiteral("Vale de Envases"), "BEnvases");
    BTN_balanza = button(QStringLiteral("Balanza"), "BTN_balanza");
    Labelbalanza = named(new QLabel(QStringLiteral("F7 = Balanza"), area), "Labelbalanza");
    col->addWidget(Labelbalanza);
    BTN_balanza->hide();
    Labelbalanza->hide();
    BOpciones = button(QStringLiteral("Shift+F7= OPCIONES"), "BOpciones");
    auto* fotos = new QHBoxLayout();
    BFotos = named(new QPushButton(QStringLiteral("&V"), area), "BFotos");
    BFotos->setFocusPolicy(Qt::NoFocus);
    BFotos->setFixedWidth(textRoom(BFotos, {QStringLiteral("V")}) + 8);
    // Shown underlined; the key itself is the button's.
    LabelFotos = named(new QLabel(QStringLiteral("ALT+ <u>V</u> = FOTOS"), area), "LabelFotos");
    fotos->addWidget(BFotos);
    fotos->addWidget(LabelFotos);
    col->addLayout(fotos);
    col->addStretch(1);
    BSalir = button(QStringLiteral("ALT+ &S = SALIR"), "BSalir");
    BReimprimir = button(QStringLiteral("Re-Imprimir"), "BReimprimir");
    BReimprimir->setToolTip(QStringLiteral("Re imprime el último documento no fiscal emitido"));
    BReimprimir->hide();

    // Off until their steps are bound (bindKeys); the windows behind the others are not built yet.
    for (QPushButton* b : {bticket, Bfactu, presupuesto, BTotal, BBuscar, BManual, BDevolucion, BCancelar,
             BCtaCte, Bmedios, BTN_Kalvo, BEnvases, BTN_balanza})
        b->setEnabled(false);
}

} // namespace pos
