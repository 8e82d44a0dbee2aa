/*
 * Builds a three-page wizard over the data module's tables: company fields, the users grid and the
 * way to the connection dialog. The constructor creates the pages and goToPage moves between them,
 * with updatePage bringing titles and buttons into line. Tables are opened when the window is
 * shown, so the pages are built before their data is there. Edits reach the datasets through the
 * field links, the grid and the navigators, while a user's code goes through askCode. A handler on
 * the users dataset checks each row before it is posted.
 */
#include "TFdi.h"

#include "ErrorDictionary.h"
#include "UserRules.h"
#include "Tdm.h"
#include "connection/TIBDatabaseEditForm.h"
#include "data/DataGrid.h"
#include "data/FieldLinks.h"
#include "data/Navigator.h"
#include "schema/ValueCodes.h"
#include "ui/DialogService.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace backoffice {

namespace {

// The page's data buttons: new, delete (after the question), cancel, save, refresh.
data::Navigator* dataButtons(data::DataSource* source, const QString& newCaption, QWidget* parent)
{
    auto* nav = new data::Navigator(parent);
    nav->setDataSource(source);
    nav->setVisibleButtons({data::Navigator::Insert, data::Navigator::Delete, data::Navigator::Cancel,
                            data::Navigator::Post, data::Navigator::Refresh});
    nav->button(data::Navigator::Insert)->setText(newCaption);
    nav->button(data::Navigator::Delete)->setText(QStringLiteral("&Borrar"));
    nav->button(data::Navigator::Cancel)->setText(QStringLiteral("&Cancelar"));
    nav->button(data::Navigator::Post)->setText(QStringLiteral("&Guardar"));
    nav->button(data::Navigator::Refresh)->setText(QStringLiteral("&Refrescar"));
    // parent->window() is worked out when the question is asked, so it gives the top-level window
    // the page sits in by then.
    nav->setConfirmDelete([parent] {
        return ui::DialogService::instance().confirm(parent->window(), QStringLiteral("¿Desea eliminar el registro?"));
    });
    return nav;
}

} // namespace

TFdi::TFdi(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , dm_(dm)
{
    setObjectName(QStringLiteral("Fdi"));
    setWindowTitle(QStringLiteral("Datos Iniciales"));
    // Titles and subtitles are looked up by page index, so both lists must keep the order in which
    // the pages are added to Paginas below.
    titles_ = {QStringLiteral("Empresa"), QStringLiteral("Configurar usuarios del sistema"),
                QStringLiteral("SELECCIONE LA UBICACION")};
    subtitles_ = {QStringLiteral("Utilice este asistente para configurar, los datos de su empresa."),
                   QStringLiteral("Atención: Solo el usuario ADMINISTRADOR, puede modificar los datos de esta ficha."),
                   QStringLiteral("La ubicación predeterminada de la base de datos es C:\\Tarvenholm\\FAC.GDB")};

    auto* layout = new QVBoxLayout(this);
    LabTitulo = new QLabel(this);
    QFont bold = LabTitulo->font();
    bold.setBold(true);
    LabTitulo->setFont(bold);
    LabSubtitulo = new QLabel(this);
    layout->addWidget(LabTitulo);
    layout->addWidget(LabSubtitulo);
    Paginas = new QStackedWidget(this);
    Paginas->addWidget(companyPage());
    Paginas->addWidget(usersPage());
    Paginas->addWidget(locationPage());
    layout->addWidget(Paginas, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnAtras = new QPushButton(QStringLiteral("< &Atrás"), this);
    BtnSiguiente = new QPushButton(QStringLiteral("&Siguiente >"), this);
    BtnTerminar = new QPushButton(QStringLiteral("&Terminar"), this);
    BtnCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    for (QPushButton* b : {BtnAtras, BtnSiguiente, BtnTerminar, BtnCerrar})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    // Both buttons pass the neighbouring index unchecked; goToPage ignores one that is out of
    // range.
    connect(BtnAtras, &QPushButton::clicked, this, [this] { goToPage(Paginas->currentIndex() - 1); });
    connect(BtnSiguiente, &QPushButton::clicked, this, [this] { goToPage(Paginas->currentIndex() + 1); });
    // Terminar and Cerrar do the same thing: they close the window, and neither handler posts a
    // row. Saving is done with the pages' own buttons.
    connect(BtnTerminar, &QPushButton::clicked, this, &QWidget::close);
    connect(BtnCerrar, &QPushButton::clicked, this, &QWidget::close);

    // Users rows are checked wherever they are posted from (the grid posts when it leaves a row).
    QPointer<TFdi> self(this);
    // The dataset holds this handler and may outlive the window. The QPointer turns null when the
    // window is destroyed, so a later post skips the check instead of using a dead object.
    dm_.IBcajero->on(data::DatasetEvent::BeforePost, [self](data::Dataset& d) {
        if (self)
            UserRules::beforePost(d);
    });
    // Must come after the pages, labels and buttons exist, since updatePage writes to them; it
    // sets the first page's titles and disables BtnAtras.
    goToPage(0);
    resize(720, 520);
}

QWidget* TFdi::companyPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    // Created before the loops below, which register each edit with it; the footer lines use the
    // same links and so the same company row.
    companyLinks_ = new data::FieldLinks(dm_.DSempre, this);
    struct CompanyField {
        const char* caption;
        const char* column;
        data::FieldKind kind;
    };
    // Each entry pairs the caption on screen with the column it edits, and the two can differ: "C.
    // POSTAL" edits CODPOSTAL, and "INICIO ACT." edits INIEJERCICIO, the one date here.
    const CompanyField fields[] = {
        {"NOMBRE", "NOMBRE", data::FieldKind::Text}, {"DOMICILIO", "DOMICILIO", data::FieldKind::Text},
        {"CIUDAD", "CIUDAD", data::FieldKind::Text}, {"C. POSTAL", "CODPOSTAL", data::FieldKind::Text},
        {"TELEFONOS", "TELEFONOS", data::FieldKind::Text}, {"CUIT", "CUIT", data::FieldKind::Text},
        {"ING. BRUTOS", "INGBRUT", data::FieldKind::Text}, {"GANANCIAS", "GANANCIAS", data::FieldKind::Text},
        {"INICIO ACT.", "INIEJERCICIO", data::FieldKind::Date}, {"OBSERVACIONES", "OBS", data::FieldKind::Text},
    };
    for (const CompanyField& c : fields) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QStringLiteral("Ed") + QString::fromLatin1(c.column));
        form->addRow(QString::fromUtf8(c.caption), edit);
        // The caption is passed along with the column so that messages can name the field as the
        // user sees it.
        companyLinks_->link(edit, QString::fromLatin1(c.column), c.kind, QString::fromUtf8(c.caption));
        // The key is the column name, not the caption: the postal code edit is found under
        // "CODPOSTAL" and its object name is "EdCODPOSTAL".
        EdEmpresa.insert(QString::fromLatin1(c.column), edit);
    }
    auto* footer = new QGroupBox(QStringLiteral("Pié de ticket."), page);
    auto* footerForm = new QFormLayout(footer);
    for (const auto& [caption, column] : {std::pair{"Línea 1", "PIE_TICKET_1"}, std::pair{"Línea 2", "PIE_TICKET_2"}}) {
        auto* edit = new QLineEdit(footer);
        edit->setObjectName(QStringLiteral("Ed") + QString::fromLatin1(column));
        footerForm->addRow(QString::fromUtf8(caption), edit);
        companyLinks_->link(edit, QString::fromLatin1(column), data::FieldKind::Text, QString::fromUtf8(caption));
        EdEmpresa.insert(QString::fromLatin1(column), edit);
    }
    layout->addWidget(footer);
    DatosEmpresa = dataButtons(dm_.DSempre, QStringLiteral("&Nueva"), page);
    layout->addWidget(DatosEmpresa);
    layout->addStretch(1);
    return page;
}

QWidget* TFdi::usersPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    // These are the pick-list items of the TIPO column, so the grid offers the role texts from the
    // shared code constants.
    const QStringList roles = {QString::fromUtf8(codes::role::Administrator), QString::fromUtf8(codes::role::User),
                               QString::fromUtf8(codes::role::Storeroom)};
    // Codes are typed in a masked prompt and never shown.
    DBGrid1 = new data::DataGrid(dm_.DScajeros,
                                 {{QStringLiteral("ID"), QStringLiteral("NRO."), data::FieldKind::WholeNumber},
                                  {QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE")},
                                  {QStringLiteral("TIPO"), QStringLiteral("TIPO/CLASIFICACION"), data::FieldKind::Text, roles},
                                  {QStringLiteral("CODIGO"), QStringLiteral("CLAVE/CODIGO"), data::FieldKind::Text, {},
                                   &UserRules::shownCode, false}},
                                 page);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Names and roles shown whole; the masked code takes what is left.
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Lets eventFilter see the grid's key presses before the grid does. It is installed once
    // DBGrid1 is assigned, because the filter compares against that pointer.
    DBGrid1->installEventFilter(this);
    // CODIGO refuses editing in place, so a double click there opens the prompt instead;
    // eventFilter does the same for the keyboard. The column is found by field name, so reordering
    // the columns does not break it.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.column() == DBGrid1->column(QStringLiteral("CODIGO")))
            askCode();
    });
    layout->addWidget(DBGrid1, 1);
    auto* note = new QLabel(QStringLiteral("Para cambiar la clave de un usuario, haga doble clic o pulse Intro en su columna CLAVE/CODIGO."), page);
    layout->addWidget(note);
    DatosUsuarios = dataButtons(dm_.DScajeros, QStringLiteral("&Nuevo"), page);
    layout->addWidget(DatosUsuarios);
    return page;
}

QWidget* TFdi::locationPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    BtnConexion = new QPushButton(QStringLiteral("&Conexión"), page);
    connect(BtnConexion, &QPushButton::clicked, this, &TFdi::showConnectionDialog);
    layout->addWidget(BtnConexion, 0, Qt::AlignLeft);
    // The lines hold accented letters as UTF-8 bytes, hence fromUtf8; each becomes a label of its
    // own.
    for (const char* line : {"Atencion:", "Si selecciona una conexión Remota, deberá indicar la dirección IP",
                              "o el nombre de la maquina Remota.", "La forma de escritura de la ruta, será:",
                              "IP_SERVIDOR_DB:Ruta  a la DB", "Por ej. 127.0.0.1:C:\\Tarvenholm\\FAC.GDB"})
        layout->addWidget(new QLabel(QString::fromUtf8(line), page));
    layout->addStretch(1);
    return page;
}

void TFdi::goToPage(int index)
{
    // An index outside the stack leaves page, titles and buttons as they are; with three pages, -1
    // and 3 are ignored.
    if (index < 0 || index >= Paginas->count())
        return;
    Paginas->setCurrentIndex(index);
    // Runs after the page switch because it reads the current index back from Paginas.
    updatePage();
}

void TFdi::updatePage()
{
    const int i = Paginas->currentIndex();
    LabTitulo->setText(titles_.value(i));
    LabSubtitulo->setText(subtitles_.value(i));
    BtnAtras->setEnabled(i > 0);
    // With three pages, index 1 gives 2 < 3 and the button stays enabled; index 2 gives 3 < 3 and
    // it is disabled.
    BtnSiguiente->setEnabled(i + 1 < Paginas->count());
}

void TFdi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Both tables are opened under one guard, so if the first open throws, the second is not tried
    // on this show. askCode therefore checks that the users table is active.
    guarded(this, [this] {
        dm_.IBTEmpre->open();
        dm_.IBcajero->open();
    });
}

bool TFdi::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool onCodeColumn = DBGrid1->currentIndex().column() == DBGrid1->column(QStringLiteral("CODIGO"));
        // F2 and both Enter keys open the prompt, but only on the CODIGO column; elsewhere they go
        // on to the grid as usual.
        if (onCodeColumn && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_F2)) {
            askCode();
            // Returning true consumes the key, so the grid does not act on it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFdi::askCode()
{
    // With the users table closed there is no current row to receive a code.
    if (!dm_.IBcajero->active())
        return;
    QString typed;
    // Cancelling the prompt returns before setCode, so the row keeps the code it had.
    if (!ui::DialogService::instance().inputText(this, QStringLiteral("Clave del usuario"),
                                                 QStringLiteral("Escriba la clave/código del usuario:"), typed, true))
        return;
    // setCode works on the dataset's current row, and guarded reports a refusal on this window.
    guarded(this, [&] { UserRules::setCode(*dm_.IBcajero, typed); });
    // Overwrites the typed text once used; it comes after guarded, so it also runs when setCode's
    // error was reported there.
    typed.fill(u'\0');
}

void TFdi::showConnectionDialog()
{
    // The dialog belongs to the data module, so only its address is passed and nothing is created
    // or deleted here.
    guarded(this, [this] { ui::DialogService::instance().execDialog(&dm_.connectionDialog); });
}

} // namespace backoffice
