#pragma once
// A Windows-style INI file: sections and names matched without regard to case, a value is the raw text
// after the first "=" (no quoting, no escapes), so files written by hand or by other programs read as
// they stand. Lines that are not "name=value" (comments, blanks) are kept when the file is written back.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace settings {

class IniFile {
public:
    explicit IniFile(QString path);

    bool load();        // false when the file does not exist or cannot be read (then it is empty)
    bool save() const;  // writes the whole file atomically; false on failure

    std::optional<QString> value(const QString& section, const QString& name) const;
    void setValue(const QString& section, const QString& name, const QString& value);
    void remove(const QString& section, const QString& name);
    QStringList names(const QString& section) const;

    const QString& path() const { return path_; }

private:
    struct Line {
        QString raw;   // as read, for lines that are not values
        QString name;  // empty for non-value lines
        QString value;
    };
    struct Section {
        QString name;  // empty: lines before the first section header
        std::vector<Line> lines;
    };
    Section* find(const QString& section);
    const Section* find(const QString& section) const;

    QString path_;
    std::vector<Section> sections_;
};

} // namespace settings
