/*
 * Reads, edits and writes six texts for the scale's serial port, all driven by one table, kFields,
 * that ties an ini key to a member of ScalePortConfig and a list of choices. load(), save() and
 * edit() each walk that table over config_, so a new setting needs a row there and a label in
 * edit(). edit() changes config_ in memory alone; save() has to follow for the file to change.
 */
#include "ScalePortSettings.h"

#include "settings/IniFile.h"
#include "settings/WinPath.h"
#include "ui/DialogService.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>

namespace pos {

namespace {

// One row per setting: the pointer to member lets the same loop read or write whichever text the
// row stands for, and the function pointer fetches its list of choices.
struct Field {
    const char* key;
    QString ScalePortConfig::*member;
    const QStringList& (*choices)();
};

const QStringList& portNames()
{
    static const QStringList names = [] {
        QStringList n;
        for (int i = 1; i <= 16; ++i)
            n << QStringLiteral("COM%1").arg(i);
        return n;
    }();
    return names;
}

// The row order is also the order of the form in edit(), where labels[] is matched to these rows
// by index.
const Field kFields[] = {
    {"Port", &ScalePortConfig::Port, &portNames},
    {"BaudRate", &ScalePortConfig::BaudRate, &ScalePortSettings::baudRates},
    {"StopBits", &ScalePortConfig::StopBits, &ScalePortSettings::stopBits},
    {"DataBits", &ScalePortConfig::DataBits, &ScalePortSettings::dataBits},
    {"Parity", &ScalePortConfig::Parity, &ScalePortSettings::parities},
    {"FlowControl", &ScalePortConfig::FlowControl, &ScalePortSettings::flowControls},
};

} // namespace

QString ScalePortSettings::fileName()
{
    return QStringLiteral("C:\\Tarvenholm\\Bajanza.ini");
}

QString ScalePortSettings::section()
{
    return QStringLiteral("ComPort");
}

const QStringList& ScalePortSettings::baudRates()
{
    static const QStringList v = {"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200",
        "38400", "56000", "57600", "115200"};
    return v;
}

const QStringList& ScalePortSettings::stopBits()
{
    static const QStringList v = {"1", "1.5", "2"};
    return v;
}

const QStringList& ScalePortSettings::dataBits()
{
    static const QStringList v = {"5", "6", "7", "8"};
    return v;
}

const QStringList& ScalePortSettings::parities()
{
    static const QStringList v = {"None", "Odd", "Even", "Mark", "Space"};
    return v;
}

const QStringList& ScalePortSettings::flowControls()
{
    static const QStringList v = {"Hardware", "Software", "None", "Custom"};
    return v;
}

bool ScalePortSettings::load()
{
    settings::IniFile ini(settings::mapWindowsPath(fileName()));
    if (!ini.load())
        return false;
    // A text is taken trimmed or not at all: " 19200 " becomes "19200", while "9601" is not in
    // baudRates() and leaves BaudRate as it was.
    for (const Field& f : kFields) {
        const std::optional<QString> v = ini.value(section(), QLatin1String(f.key));
        // A port name is free text (a device may be named otherwise); the rest must be a known choice.
        if (v && (f.member == &ScalePortConfig::Port ? !v->trimmed().isEmpty() : f.choices().contains(v->trimmed())))
            config_.*f.member = v->trimmed();
    }
    return true;
}

bool ScalePortSettings::save() const
{
    const QString path = settings::mapWindowsPath(fileName());
    // Writing a file does not create its folder, so the folder is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    settings::IniFile ini(path);
    ini.load(); // other sections of the file stay
    for (const Field& f : kFields)
        ini.setValue(section(), QLatin1String(f.key), config_.*f.member);
    return ini.save();
}

bool ScalePortSettings::edit(QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Configurar Balanza"));
    auto* form = new QFormLayout(&dialog);
    const char* labels[] = {"Puerto", "Velocidad", "Bits de parada", "Bits de datos", "Paridad", "Control de flujo"};
    QComboBox* combos[std::size(kFields)];
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        auto* combo = new QComboBox(&dialog);
        combo->setObjectName(QLatin1String(kFields[i].key));
        combo->addItems(kFields[i].choices());
        // This comes before the text is set: an editable combo takes a port outside the list, such
        // as COM20, whereas a fixed one can only select a listed item.
        combo->setEditable(kFields[i].member == &ScalePortConfig::Port);
        combo->setCurrentText(config_.*kFields[i].member);
        combos[i] = combo;
        form->addRow(QString::fromUtf8(labels[i]), combo);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (ui::DialogService::instance().execDialog(&dialog) != QDialog::Accepted)
        return false;
    // Reached on OK only, so cancelling leaves config_ untouched. A port cleared to blanks keeps
    // its former value.
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        const QString v = combos[i]->currentText().trimmed();
        if (!v.isEmpty())
            config_.*kFields[i].member = v;
    }
    return true;
}

} // namespace pos
