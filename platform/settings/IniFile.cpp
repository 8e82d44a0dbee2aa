/*
 * Reads an INI file into an ordered list of sections and lines, changes values there and writes it
 * all back. load() replaces what is in memory; setValue() and remove() touch only that copy until
 * save() is called. Lookups go through find(), which returns the first section of that name, and
 * skip lines with an empty name, the mark of a comment, blank or other non-value line.
 */
#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace settings {

namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString decode(const QByteArray& bytes)
{
    // Files from the Windows installations are in the ANSI code page; ours are UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // Accented text in the ANSI code page is rarely valid UTF-8: "año" is 61 F1 6F there, and F1
    // needs a continuation byte after it, which 6F is not. Plain ASCII reads the same either way.
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("windows-1252");
    return ansi.isValid() ? QString(ansi(bytes)) : QString::fromLatin1(bytes);
}

} // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

bool IniFile::load()
{
    sections_.clear();
    // The nameless section takes the lines before the first header, so sections_.back() exists
    // from the start.
    sections_.push_back(Section{});
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = decode(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString raw = lines[i];
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        // "a\nb\n" splits into "a", "b" and an empty part; keeping that part would add a blank
        // line at each load and save.
        if (i == lines.size() - 1 && raw.isEmpty())
            break; // the newline that ends the last line
        const QString trimmed = raw.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            sections_.push_back(Section{trimmed.mid(1, trimmed.size() - 2).trimmed(), {}});
            continue;
        }
        Line line{raw, {}, {}};
        const int eq = raw.indexOf(QLatin1Char('='));
        if (eq > 0 && !trimmed.startsWith(QLatin1Char(';'))) {
            line.name = raw.left(eq).trimmed();
            line.value = raw.mid(eq + 1).trimmed();
        }
        sections_.back().lines.push_back(line);
    }
    return true;
}

bool IniFile::save() const
{
    QString text;
    for (const Section& s : sections_) {
        if (!s.name.isEmpty())
            text += QLatin1Char('[') + s.name + QStringLiteral("]\n");
        // Value lines are rebuilt, so "Port = COM4" comes back as "Port=COM4"; the others keep
        // their raw text.
        for (const Line& l : s.lines)
            text += (l.name.isEmpty() ? l.raw : l.name + QLatin1Char('=') + l.value) + QLatin1Char('\n');
    }
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    // The old file stays in place until commit() succeeds; commit() also returns false if the
    // write above failed.
    return file.commit();
}

IniFile::Section* IniFile::find(const QString& section)
{
    for (Section& s : sections_)
        if (!s.name.isEmpty() && sameName(s.name, section))
            return &s;
    return nullptr;
}

const IniFile::Section* IniFile::find(const QString& section) const
{
    return const_cast<IniFile*>(this)->find(section);
}

std::optional<QString> IniFile::value(const QString& section, const QString& name) const
{
    if (const Section* s = find(section))
        for (const Line& l : s->lines)
            if (!l.name.isEmpty() && sameName(l.name, name))
                return l.value;
    return std::nullopt;
}

void IniFile::setValue(const QString& section, const QString& name, const QString& value)
{
    Section* s = find(section);
    if (!s) {
        if (sections_.empty())
            sections_.push_back(Section{});
        sections_.push_back(Section{section, {}});
        s = &sections_.back();
    }
    // A value cannot span lines in this format.
    QString flat = value;
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    for (Line& l : s->lines)
        if (!l.name.isEmpty() && sameName(l.name, name)) {
            l.value = flat;
            return;
        }
    // New values go after the section's last value, before trailing blank lines.
    auto at = s->lines.end();
    // With the lines "A=1", "", "" a new B goes right after A; a trailing comment stops the walk,
    // so the value lands below it.
    while (at != s->lines.begin() && (at - 1)->name.isEmpty() && (at - 1)->raw.trimmed().isEmpty())
        --at;
    s->lines.insert(at, Line{{}, name, flat});
}

void IniFile::remove(const QString& section, const QString& name)
{
    // Removes each line of that name; if only the first went, value() would then find the next
    // duplicate.
    if (Section* s = find(section))
        std::erase_if(s->lines, [&](const Line& l) { return !l.name.isEmpty() && sameName(l.name, name); });
}

QStringList IniFile::names(const QString& section) const
{
    QStringList out;
    if (const Section* s = find(section))
        for (const Line& l : s->lines)
            if (!l.name.isEmpty())
                out << l.name;
    return out;
}

} // namespace settings
