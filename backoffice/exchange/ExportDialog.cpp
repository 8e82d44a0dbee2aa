/*
 * Lets the user choose the format, the fields and the way values are written for an export, and
 * offers the result as an ExportOptions. The widgets are the only store of these choices:
 * setOptions() writes them and options() reads them back. Saving and loading settings go through
 * the same pair, so a new option has to be added to both. The export itself is not done here;
 * accepting the dialog only means that at least one field is ticked.
 */
#include "ExportDialog.h"

#include "exchange/ExchangeSettings.h"
#include "exchange/ExportFormats.h"
#include "settings/WinPath.h"
#include "ui/DialogService.h"
#include "SettingsFile.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace backoffice {

namespace {
// Saving and loading share this section name, so that what one writes the other finds.
const QString kSection = QStringLiteral("Exportar");
} // namespace

// build() must run first, since setOptions() writes to the widgets. The default options are passed
// on to set the starting state.
ExportDialog::ExportDialog(const QString& source, std::vector<exchange::Column> offered, QWidget* parent)
    : QDialog(parent), source_(source), offered_(std::move(offered))
{
    build();
    setOptions({});
}

void ExportDialog::build()
{
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(QStringLiteral("Exportar: %1").arg(source_));
    auto* top = new QHBoxLayout;
    Formatos = new QListWidget(this);
    for (const exchange::ExportFormat& f : exchange::ExportFormats::all())
        Formatos->addItem(f.name);
    top->addWidget(Formatos);

    Campos = new QTableWidget(0, 2, this);
    Campos->setHorizontalHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Título")});
    Campos->horizontalHeader()->setStretchLastSection(true);
    Campos->setSelectionBehavior(QAbstractItemView::SelectRows);
    Campos->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* fieldsBox = new QVBoxLayout;
    fieldsBox->addWidget(Campos);
    auto* moves = new QHBoxLayout;
    BSubir = new QPushButton(QStringLiteral("&Subir"), this);
    BBajar = new QPushButton(QStringLiteral("Ba&jar"), this);
    moves->addWidget(BSubir);
    moves->addWidget(BBajar);
    fieldsBox->addLayout(moves);
    top->addLayout(fieldsBox, 1);

    auto* form = new QFormLayout;
    CTitulos = new QCheckBox(QStringLiteral("Títulos en la primera fila"), this);
    EFecha = new QLineEdit(this);
    EHora = new QLineEdit(this);
    EFechaHora = new QLineEdit(this);
    ESepDecimal = new QLineEdit(this);
    ESepDecimal->setMaxLength(1);
    EDecimales = new QSpinBox(this);
    // The spin box shows its special text at the minimum, so "Como están" is the value -1, while 0
    // really means no decimals. options() passes the -1 on unchanged.
    EDecimales->setRange(-1, 10);
    EDecimales->setSpecialValueText(QStringLiteral("Como están"));
    ESeparador = new QLineEdit(this);
    // The limit holds for text set by setOptions() as well: a longer separator from the options is
    // cut to its first character.
    ESeparador->setMaxLength(1);
    EDelimitador = new QLineEdit(this);
    EDelimitador->setMaxLength(1);
    form->addRow(CTitulos);
    form->addRow(QStringLiteral("Formato de fecha:"), EFecha);
    form->addRow(QStringLiteral("Formato de hora:"), EHora);
    form->addRow(QStringLiteral("Fecha y hora:"), EFechaHora);
    form->addRow(QStringLiteral("Separador decimal:"), ESepDecimal);
    form->addRow(QStringLiteral("Decimales:"), EDecimales);
    form->addRow(QStringLiteral("Separador (CSV):"), ESeparador);
    form->addRow(QStringLiteral("Delimitador de textos (CSV):"), EDelimitador);
    top->addLayout(form);

    auto* buttons = new QHBoxLayout;
    BGuardar = new QPushButton(QStringLiteral("&Guardar configuración..."), this);
    BCargar = new QPushButton(QStringLiteral("&Cargar configuración..."), this);
    BExportar = new QPushButton(QStringLiteral("&Exportar"), this);
    BCancelar = new QPushButton(QStringLiteral("Cance&lar"), this);
    BExportar->setDefault(true);
    buttons->addWidget(BGuardar);
    buttons->addWidget(BCargar);
    buttons->addStretch();
    buttons->addWidget(BExportar);
    buttons->addWidget(BCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(BSubir, &QPushButton::clicked, this, [this] { moveField(-1); });
    connect(BBajar, &QPushButton::clicked, this, [this] { moveField(1); });
    connect(BGuardar, &QPushButton::clicked, this, &ExportDialog::saveSettings);
    connect(BCargar, &QPushButton::clicked, this, &ExportDialog::loadSettings);
    // The test uses options() itself, so it sees exactly the fields the caller would get. With
    // none ticked the dialog stays open after the warning.
    connect(BExportar, &QPushButton::clicked, this, [this] {
        if (!options().fields.empty())
            accept();
        else
            ui::DialogService::instance().warning(this, QStringLiteral("Elija al menos un campo para exportar."));
    });
    connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Rebuilds the field table from the offered columns and an earlier choice. With A, B and C offered
// and C chosen, the rows are C ticked, then A and B unticked.
void ExportDialog::fillFields(const std::vector<exchange::ExportField>& chosen)
{
    // The chosen fields first, in their order and checked; the rest after them, unchecked.
    std::vector<std::pair<exchange::ExportField, bool>> rows;
    for (const exchange::ExportField& f : chosen)
        rows.push_back({f, true});
    for (const exchange::Column& c : offered_) {
        bool taken = false;
        // Case is ignored, so a field chosen as "nombre" is not listed a second time for the
        // column "NOMBRE".
        for (const exchange::ExportField& f : chosen)
            taken = taken || f.name.compare(c.name, Qt::CaseInsensitive) == 0;
        // An empty choice ticks every offered column, which is how the dialog starts out when no
        // fields are given.
        if (!taken)
            rows.push_back({{c.name, {}}, chosen.empty()});
    }
    Campos->setRowCount(0);
    for (const auto& [field, checked] : rows) {
        const int r = Campos->rowCount();
        Campos->insertRow(r);
        auto* name = new QTableWidgetItem(field.name);
        // Without the editable flag the name cannot be changed, which matters because options()
        // returns it as the field's name. The caption item keeps the default flags and can be
        // edited.
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        name->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        Campos->setItem(r, 0, name);
        Campos->setItem(r, 1, new QTableWidgetItem(field.caption.isEmpty() ? field.name : field.caption));
    }
}

// Swaps the current row with its neighbour; the order of the rows is the order in which options()
// lists the fields.
void ExportDialog::moveField(int delta)
{
    const int from = Campos->currentRow();
    const int to = from + delta;
    // The test on from is needed by itself: with no current row it is -1, and moving down would
    // give 0, a valid target.
    if (from < 0 || to < 0 || to >= Campos->rowCount())
        return;
    for (int c = 0; c < 2; ++c) {
        // takeItem() hands the item over without deleting it, whereas setItem() deletes an item it
        // replaces. Both are therefore taken out before either is put back. The tick moves along,
        // as it is part of the item.
        QTableWidgetItem* a = Campos->takeItem(from, c);
        QTableWidgetItem* b = Campos->takeItem(to, c);
        Campos->setItem(from, c, b);
        Campos->setItem(to, c, a);
    }
    // The selection follows the field, so repeated clicks keep moving the same one.
    Campos->setCurrentCell(to, 0);
}

exchange::ExportOptions ExportDialog::options() const
{
    exchange::ExportOptions o;
    // Without a current item the format stays at the default of ExportOptions.
    if (QListWidgetItem* f = Formatos->currentItem())
        o.format = f->text();
    for (int r = 0; r < Campos->rowCount(); ++r)
        if (Campos->item(r, 0)->checkState() == Qt::Checked)
            o.fields.push_back({Campos->item(r, 0)->text(), Campos->item(r, 1)->text()});
    o.title = source_;
    o.header = CTitulos->isChecked();
    o.dateFormat = EFecha->text();
    o.timeFormat = EHora->text();
    o.dateTimeFormat = EFechaHora->text();
    // An emptied input counts as a comma, so the decimal separator is never returned empty.
    o.decimalSeparator = ESepDecimal->text().isEmpty() ? QStringLiteral(",") : ESepDecimal->text();
    o.decimals = EDecimales->value();
    o.separator = ESeparador->text();
    o.quote = EDelimitador->text();
    return o;
}

void ExportDialog::setOptions(const exchange::ExportOptions& o)
{
    const auto items = Formatos->findItems(o.format, Qt::MatchExactly);
    // A format name that is not in the list selects the first entry, so the dialog still has a
    // format chosen.
    Formatos->setCurrentItem(items.isEmpty() ? Formatos->item(0) : items.first());
    fillFields(o.fields);
    CTitulos->setChecked(o.header);
    EFecha->setText(o.dateFormat);
    EHora->setText(o.timeFormat);
    EFechaHora->setText(o.dateTimeFormat);
    ESepDecimal->setText(o.decimalSeparator);
    EDecimales->setValue(o.decimals);
    ESeparador->setText(o.separator);
    EDelimitador->setText(o.quote);
}

void ExportDialog::saveSettings()
{
    SettingsFile::save(this, [this](settings::IniFile& ini) { exchange::ExchangeSettings::saveExport(ini, kSection, options()); });
}

// Replaces the whole state of the dialog, including the order, ticks and captions of the fields.
// The offered columns are passed along to the loader.
void ExportDialog::loadSettings()
{
    SettingsFile::load(this, [this](const settings::IniFile& ini) {
        setOptions(exchange::ExchangeSettings::loadExport(ini, kSection, offered_));
    });
}

} // namespace backoffice
