/*
 * Gathers what an import needs: the file, how to read it, and which file column goes to which
 * target field. Choosing a file reads its first rows into a preview and may fill in the column
 * mapping from the names in the first row. As in the export dialog, the widgets hold the state,
 * with options() and setOptions() converting to and from ImportOptions. Columns are numbered from
 * 1 on screen and from 0 in the options, and both methods do that conversion. Accepting the dialog
 * imports nothing by itself; the caller reads fileName() and options().
 */
#include "ImportWizard.h"

#include "exchange/ExchangeError.h"
#include "exchange/ExchangeSettings.h"
#include "exchange/ReaderFactory.h"
#include "settings/WinPath.h"
#include "ui/DialogService.h"
#include "SettingsFile.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace backoffice {

namespace {
const QString kSection = QStringLiteral("Importar");
constexpr int kPreviewRows = 10;
} // namespace

// The table of targets is sized from targets_ in build(), so the list must be set before it, and
// setOptions() needs the finished widgets.
ImportWizard::ImportWizard(const QString& target, std::vector<exchange::Column> targets, QWidget* parent)
    : QDialog(parent), target_(target), targets_(std::move(targets))
{
    build();
    setOptions({});
}

void ImportWizard::build()
{
    setObjectName(QStringLiteral("ImportWizard"));
    setWindowTitle(QStringLiteral("Importar: %1").arg(target_));
    auto* form = new QFormLayout;
    CFormato = new QComboBox(this);
    CFormato->addItems(exchange::ReaderFactory::formats());
    EArchivo = new QLineEdit(this);
    BArchivo = new QPushButton(QStringLiteral("&Archivo..."), this);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(EArchivo);
    fileRow->addWidget(BArchivo);
    ESaltear = new QSpinBox(this);
    ESaltear->setRange(0, 1000000);
    ESepDecimal = new QLineEdit(this);
    ESepDecimal->setMaxLength(1);
    EFecha = new QLineEdit(this);
    EHora = new QLineEdit(this);
    EFechaHora = new QLineEdit(this);
    CModo = new QComboBox(this);
    // options() casts the selected index to ImportMode, so the names must come in the order of the
    // enum's values.
    CModo->addItems(exchange::ExchangeSettings::modeNames());
    ESeparador = new QLineEdit(this);
    ESeparador->setMaxLength(1);
    EDelimitador = new QLineEdit(this);
    EDelimitador->setMaxLength(1);
    EPosiciones = new QLineEdit(this);
    form->addRow(QStringLiteral("Tipo de archivo:"), CFormato);
    form->addRow(QStringLiteral("Archivo:"), fileRow);
    form->addRow(QStringLiteral("Separador (CSV):"), ESeparador);
    form->addRow(QStringLiteral("Delimitador de textos (CSV):"), EDelimitador);
    form->addRow(QStringLiteral("Comienzo de cada columna (texto):"), EPosiciones);
    form->addRow(QStringLiteral("Filas a saltear:"), ESaltear);
    form->addRow(QStringLiteral("Separador decimal:"), ESepDecimal);
    form->addRow(QStringLiteral("Formato de fecha:"), EFecha);
    form->addRow(QStringLiteral("Formato de hora:"), EHora);
    form->addRow(QStringLiteral("Fecha y hora:"), EFechaHora);
    form->addRow(QStringLiteral("Modo:"), CModo);

    Vista = new QTableWidget(0, 0, this);
    Vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Columnas = new QTableWidget(int(targets_.size()), 2, this);
    Columnas->setHorizontalHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Columna del archivo")});
    Columnas->horizontalHeader()->setStretchLastSection(true);
    // Both cells of each row get an item here, and the other methods use them without a null test.
    // The name is not editable because it is the mapping's target; the second cell takes the
    // number of the file column.
    for (int r = 0; r < int(targets_.size()); ++r) {
        auto* name = new QTableWidgetItem(targets_[size_t(r)].name);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        Columnas->setItem(r, 0, name);
        Columnas->setItem(r, 1, new QTableWidgetItem);
    }
    auto* right = new QVBoxLayout;
    right->addWidget(Vista, 1);
    right->addWidget(Columnas, 2);
    auto* top = new QHBoxLayout;
    top->addLayout(form);
    top->addLayout(right, 1);

    BGuardar = new QPushButton(QStringLiteral("&Guardar configuración..."), this);
    BCargar = new QPushButton(QStringLiteral("&Cargar configuración..."), this);
    BImportar = new QPushButton(QStringLiteral("&Importar"), this);
    BCancelar = new QPushButton(QStringLiteral("Cance&lar"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BGuardar);
    buttons->addWidget(BCargar);
    buttons->addStretch();
    buttons->addWidget(BImportar);
    buttons->addWidget(BCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(BArchivo, &QPushButton::clicked, this, &ImportWizard::chooseFile);
    connect(BGuardar, &QPushButton::clicked, this, &ImportWizard::saveSettings);
    connect(BCargar, &QPushButton::clicked, this, &ImportWizard::loadSettings);
    // The file is checked before the mapping and only the first problem is reported. The dialog
    // closes only when there is a file name and at least one mapped column.
    connect(BImportar, &QPushButton::clicked, this, [this] {
        if (fileName().isEmpty())
            ui::DialogService::instance().warning(this, QStringLiteral("Elija el archivo a importar."));
        else if (options().mapping.empty())
            ui::DialogService::instance().warning(this, QStringLiteral("Elija qué columnas del archivo van a qué campos."));
        else
            accept();
    });
    connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

QString ImportWizard::fileName() const
{
    // Trimmed, so an input holding only blanks counts as no file.
    return EArchivo->text().trimmed();
}

void ImportWizard::chooseFile()
{
    const QString path = ui::DialogService::instance().openFileName(this, QStringLiteral("Archivo a importar"),
                                                                    settings::installFolder(),
                                                                    exchange::ReaderFactory::filter(CFormato->currentText()));
    // An empty path means the selection was cancelled; the earlier file and its preview then stay.
    if (!path.isEmpty())
        setFileName(path);
}

void ImportWizard::setFileName(const QString& path)
{
    EArchivo->setText(path);
    readPreview();
}

// Reads the file with the settings now on the form, so a preview made before a separator was
// changed does not reflect the change until the file is set again.
void ImportWizard::readPreview()
{
    // clear() removes the items but keeps the table's size, hence the two counts. This happens
    // before the file is opened, so a failure does not leave the previous file's rows on view.
    Vista->clear();
    Vista->setRowCount(0);
    Vista->setColumnCount(0);
    try {
        auto reader = exchange::ReaderFactory::open(fileName(), options());
        QVariantList cells;
        QVariantList captions;
        // The row limit is tested first, so no row beyond the tenth is requested; a shorter file
        // ends the loop through next().
        for (int r = 0; r < kPreviewRows && reader->next(cells); ++r) {
            if (r == 0)
                captions = cells;
            Vista->setRowCount(r + 1);
            // Rows may differ in length and the table only grows: rows of 3, 5 and 4 cells give 5
            // columns.
            Vista->setColumnCount(std::max(Vista->columnCount(), int(cells.size())));
            for (int c = 0; c < int(cells.size()); ++c)
                Vista->setItem(r, c, new QTableWidgetItem(cells[c].toString()));
        }
        // A first row that names fields maps them, where nothing is mapped yet.
        for (int r = 0; r < Columnas->rowCount(); ++r) {
            // A mapping typed by the user or loaded from settings is kept; only empty cells are
            // filled.
            if (!Columnas->item(r, 1)->text().isEmpty())
                continue;
            // Compares without regard to case or surrounding blanks. The loop does not stop at a
            // match, so the last one wins: with the captions Codigo, Nombre, nombre, the field
            // NOMBRE gets column 3.
            for (int c = 0; c < int(captions.size()); ++c)
                if (captions[c].toString().trimmed().compare(Columnas->item(r, 0)->text(), Qt::CaseInsensitive) == 0)
                    Columnas->item(r, 1)->setText(QString::number(c + 1));
        }
    } catch (const exchange::ExchangeError& e) {
        // An error while reading also skips the mapping step, which is inside the same try; the
        // rows read up to then remain in the preview.
        ui::DialogService::instance().error(this, e.message());
    }
}

exchange::ImportOptions ImportWizard::options() const
{
    exchange::ImportOptions o;
    o.format = CFormato->currentText();
    for (int r = 0; r < Columnas->rowCount(); ++r) {
        bool ok = false;
        // Only whole numbers from 1 up make a mapping: "3" becomes source 2, while an empty cell,
        // "abc" or "0" leaves the field out of the import.
        const int column = Columnas->item(r, 1)->text().trimmed().toInt(&ok);
        if (ok && column > 0)
            o.mapping.push_back({Columnas->item(r, 0)->text(), column - 1});
    }
    o.skipRows = ESaltear->value();
    o.decimalSeparator = ESepDecimal->text().isEmpty() ? QStringLiteral(",") : ESepDecimal->text();
    o.dateFormat = EFecha->text();
    o.timeFormat = EHora->text();
    o.dateTimeFormat = EFechaHora->text();
    // With nothing selected the index is -1, which is raised to 0, the first mode.
    o.mode = exchange::ImportMode(std::max(0, CModo->currentIndex()));
    o.separator = ESeparador->text();
    o.quote = EDelimitador->text();
    // Empty parts are dropped and blanks trimmed: "1, 10,,25" gives 1, 10 and 25. A part that is
    // not a number becomes 0.
    for (const QString& v : EPosiciones->text().split(u',', Qt::SkipEmptyParts))
        o.columnStarts.push_back(v.trimmed().toInt());
    return o;
}

void ImportWizard::setOptions(const exchange::ImportOptions& o)
{
    // For a list that cannot be edited, a name it does not contain leaves the current format
    // selected, so the empty default keeps the first one.
    CFormato->setCurrentText(o.format);
    // Turns the mapping back into numbers from 1: source 2 shows as "3". Fields without a mapping
    // are emptied, so nothing of an earlier mapping remains.
    for (int r = 0; r < Columnas->rowCount(); ++r) {
        QString column;
        for (const exchange::ImportMapping& m : o.mapping)
            if (m.target.compare(Columnas->item(r, 0)->text(), Qt::CaseInsensitive) == 0)
                column = QString::number(m.source + 1);
        Columnas->item(r, 1)->setText(column);
    }
    ESaltear->setValue(o.skipRows);
    ESepDecimal->setText(o.decimalSeparator);
    EFecha->setText(o.dateFormat);
    EHora->setText(o.timeFormat);
    EFechaHora->setText(o.dateTimeFormat);
    CModo->setCurrentIndex(int(o.mode));
    ESeparador->setText(o.separator);
    EDelimitador->setText(o.quote);
    QStringList starts;
    for (int v : o.columnStarts)
        starts << QString::number(v);
    // Joined with the comma that options() splits on, so the positions survive a save and a load.
    EPosiciones->setText(starts.join(u','));
}

// options() carries no file name, so the settings describe how to read a file and not which one.
void ImportWizard::saveSettings()
{
    SettingsFile::save(this, [this](settings::IniFile& ini) { exchange::ExchangeSettings::saveImport(ini, kSection, options()); });
}

// Replaces the mapping and the reading settings but neither changes the chosen file nor reads the
// preview again.
void ImportWizard::loadSettings()
{
    SettingsFile::load(this, [this](const settings::IniFile& ini) {
        setOptions(exchange::ExchangeSettings::loadImport(ini, kSection, targets_));
    });
}

} // namespace backoffice
