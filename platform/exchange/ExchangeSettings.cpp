/*
 * Moves export and import options to and from an INI section. Saving and loading use the same key
 * names, so a key changed in a save method must change in its load method too. Loading starts from
 * default options and overrides them with the stored entries, checking formats, modes, numbers and
 * columns against what is valid now. Field lists and mappings are kept as numbered entries, one
 * item each, whose order is the order of the list.
 */
#include "exchange/ExchangeSettings.h"

#include "exchange/ExportFormats.h"
#include "exchange/ReaderFactory.h"

namespace exchange {

namespace {

// Numbered entries ("Campo1", "Campo2", ...): the old ones are removed before the new are written.
void writeList(settings::IniFile& ini, const QString& section, const QString& prefix, const QStringList& items)
{
    // readList() goes on until a number is missing, so leftovers would come back: with 5 entries
    // stored and 3 to write, the fourth and fifth would be loaded again. The match is by prefix
    // alone, so no other key in the section may begin with Campo or Destino.
    for (const QString& name : ini.names(section))
        if (name.startsWith(prefix, Qt::CaseInsensitive))
            ini.remove(section, name);
    for (qsizetype i = 0; i < items.size(); ++i)
        ini.setValue(section, prefix + QString::number(i + 1), items[i]);
}

QStringList readList(const settings::IniFile& ini, const QString& section, const QString& prefix)
{
    QStringList out;
    // Numbering starts at 1 and the first gap ends the list: with Campo1, Campo2 and Campo4
    // stored, Campo4 is not read.
    for (int i = 1;; ++i) {
        const auto v = ini.value(section, prefix + QString::number(i));
        if (!v)
            return out;
        out << *v;
    }
}

// Names match without regard to case. The result points into the caller's vector and is null when
// no column has the name.
const Column* find(const std::vector<Column>& columns, const QString& name)
{
    for (const Column& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString text(const settings::IniFile& ini, const QString& section, const QString& name, const QString& fallback)
{
    return ini.value(section, name).value_or(fallback);
}

int number(const settings::IniFile& ini, const QString& section, const QString& name, int fallback)
{
    bool ok = false;
    // A missing entry turns into an empty string, which fails to convert just as other text does,
    // so both give the fallback.
    const int v = ini.value(section, name).value_or(QString()).toInt(&ok);
    return ok ? v : fallback;
}

} // namespace

const QStringList& ExchangeSettings::modeNames()
{
    // A name's position is the numeric value of its ImportMode: modeName() indexes by it and
    // loadImport() casts the position back, so the order must follow the enum.
    static const QStringList names{QStringLiteral("Update or Insert"), QStringLiteral("Insert"), QStringLiteral("Update")};
    return names;
}

QString ExchangeSettings::modeName(ImportMode mode)
{
    return modeNames()[int(mode)];
}

void ExchangeSettings::saveExport(settings::IniFile& ini, const QString& s, const ExportOptions& o)
{
    ini.setValue(s, QStringLiteral("Formato"), o.format);
    ini.setValue(s, QStringLiteral("Encabezado"), o.header ? QStringLiteral("True") : QStringLiteral("False"));
    ini.setValue(s, QStringLiteral("FormatoFecha"), o.dateFormat);
    ini.setValue(s, QStringLiteral("FormatoHora"), o.timeFormat);
    ini.setValue(s, QStringLiteral("FormatoFechaHora"), o.dateTimeFormat);
    ini.setValue(s, QStringLiteral("SeparadorDecimal"), o.decimalSeparator);
    ini.setValue(s, QStringLiteral("Decimales"), QString::number(o.decimals));
    ini.setValue(s, QStringLiteral("Separador"), o.separator);
    ini.setValue(s, QStringLiteral("Delimitador"), o.quote);
    QStringList fields;
    // Loading splits at the first semicolon, so a caption may hold semicolons but a name may not.
    for (const ExportField& f : o.fields)
        fields << f.name + u';' + f.caption;
    writeList(ini, s, QStringLiteral("Campo"), fields);
}

ExportOptions ExchangeSettings::loadExport(const settings::IniFile& ini, const QString& s, const std::vector<Column>& offered)
{
    ExportOptions o;
    const QString format = text(ini, s, QStringLiteral("Formato"), o.format);
    if (ExportFormats::find(format))
        o.format = format;
    // Anything but the exact text False turns the header on, and so does a missing entry.
    o.header = text(ini, s, QStringLiteral("Encabezado"), QStringLiteral("True")) != QLatin1String("False");
    o.dateFormat = text(ini, s, QStringLiteral("FormatoFecha"), o.dateFormat);
    o.timeFormat = text(ini, s, QStringLiteral("FormatoHora"), o.timeFormat);
    o.dateTimeFormat = text(ini, s, QStringLiteral("FormatoFechaHora"), o.dateTimeFormat);
    o.decimalSeparator = text(ini, s, QStringLiteral("SeparadorDecimal"), o.decimalSeparator);
    // Out-of-range values are pulled to the nearest limit: 25 becomes 10 and -5 becomes -1.
    o.decimals = std::clamp(number(ini, s, QStringLiteral("Decimales"), o.decimals), -1, 10);
    o.separator = text(ini, s, QStringLiteral("Separador"), o.separator);
    o.quote = text(ini, s, QStringLiteral("Delimitador"), o.quote);
    for (const QString& item : readList(ini, s, QStringLiteral("Campo"))) {
        // "Precio;Neto;EUR" gives the name Precio and the caption "Neto;EUR". Without a semicolon
        // the whole item is the name and the caption is empty.
        const qsizetype semi = item.indexOf(u';');
        const QString name = semi < 0 ? item : item.left(semi);
        // The name is taken from the offered column, so its current spelling replaces the stored
        // one. Blob columns are dropped like unknown ones.
        if (const Column* c = find(offered, name); c && c->kind != ValueKind::Blob)
            o.fields.push_back({c->name, semi < 0 ? QString() : item.mid(semi + 1)});
    }
    return o;
}

void ExchangeSettings::saveImport(settings::IniFile& ini, const QString& s, const ImportOptions& o)
{
    ini.setValue(s, QStringLiteral("Formato"), o.format);
    ini.setValue(s, QStringLiteral("Modo"), modeName(o.mode));
    ini.setValue(s, QStringLiteral("FilasASaltear"), QString::number(o.skipRows));
    ini.setValue(s, QStringLiteral("SeparadorDecimal"), o.decimalSeparator);
    ini.setValue(s, QStringLiteral("FormatoFecha"), o.dateFormat);
    ini.setValue(s, QStringLiteral("FormatoHora"), o.timeFormat);
    ini.setValue(s, QStringLiteral("FormatoFechaHora"), o.dateTimeFormat);
    ini.setValue(s, QStringLiteral("Separador"), o.separator);
    ini.setValue(s, QStringLiteral("Delimitador"), o.quote);
    QStringList starts;
    for (int v : o.columnStarts)
        starts << QString::number(v);
    ini.setValue(s, QStringLiteral("Columnas"), starts.join(u','));
    QStringList mapping;
    // Source columns count from 0 in memory and from 1 in the file: source 2 is saved as 3, and
    // loadImport() takes the 1 off again.
    for (const ImportMapping& m : o.mapping)
        mapping << m.target + u';' + QString::number(m.source + 1);
    writeList(ini, s, QStringLiteral("Destino"), mapping);
}

ImportOptions ExchangeSettings::loadImport(const settings::IniFile& ini, const QString& s, const std::vector<Column>& targets)
{
    ImportOptions o;
    const QString format = text(ini, s, QStringLiteral("Formato"), o.format);
    if (ReaderFactory::formats().contains(format))
        o.format = format;
    // A missing or unknown mode is not found, which gives -1 and leaves the default. The
    // comparison heeds case.
    const qsizetype mode = modeNames().indexOf(text(ini, s, QStringLiteral("Modo"), QString()));
    if (mode >= 0)
        o.mode = ImportMode(mode);
    o.skipRows = std::max(0, number(ini, s, QStringLiteral("FilasASaltear"), o.skipRows));
    o.decimalSeparator = text(ini, s, QStringLiteral("SeparadorDecimal"), o.decimalSeparator);
    o.dateFormat = text(ini, s, QStringLiteral("FormatoFecha"), o.dateFormat);
    o.timeFormat = text(ini, s, QStringLiteral("FormatoHora"), o.timeFormat);
    o.dateTimeFormat = text(ini, s, QStringLiteral("FormatoFechaHora"), o.dateTimeFormat);
    o.separator = text(ini, s, QStringLiteral("Separador"), o.separator);
    o.quote = text(ini, s, QStringLiteral("Delimitador"), o.quote);
    // "0,12,x,-4,30" gives 0, 12 and 30: items that are negative or not numbers are passed over
    // without an error.
    for (const QString& v : text(ini, s, QStringLiteral("Columnas"), QString()).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = v.trimmed().toInt(&ok);
        if (ok && n >= 0)
            o.columnStarts.push_back(n);
    }
    for (const QString& item : readList(ini, s, QStringLiteral("Destino"))) {
        const qsizetype semi = item.indexOf(u';');
        bool ok = false;
        // "Precio;3" gives source 2. "Precio;0" gives -1 and "Precio;x" clears ok, so the test
        // below drops both.
        const int source = item.mid(semi + 1).toInt(&ok) - 1;
        const Column* c = semi < 0 ? nullptr : find(targets, item.left(semi));
        // An item without a semicolon has a null column here. A target that has since become
        // computed or a blob is dropped too, so the mapping may load shorter than it was saved.
        if (c && ok && source >= 0 && !c->computed && c->kind != ValueKind::Blob)
            o.mapping.push_back({c->name, source});
    }
    return o;
}

} // namespace exchange
