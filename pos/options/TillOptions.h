#pragma once
// The till's options: the values of the options window under their registry value names (and, for the
// few it does not keep, under their control's name), owned by the program. TFopciones edits them: its
// controls are views of these values, both ways. The sale steps read and change them here, never through
// a control; they reach the registry when the options window is hidden, as today.

#include "printers/PrinterSwitches.h"
#include "settings/PropsSaver.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

namespace pos {

class TillOptions : public QObject {
    Q_OBJECT
public:
    explicit TillOptions(QObject* parent = nullptr) : QObject(parent) {}

    bool contains(const QString& name) const { return values_.contains(name); }
    QVariant value(const QString& name) const { return values_.value(name); }
    // Emits changed(name) when the value is new or different.
    void setValue(const QString& name, const QVariant& value);
    void clear(); // a new program run

    // Typed reads; a value never set gives `fallback`, the window's default.
    QString text(const QString& name, const QString& fallback = {}) const;
    bool flag(const QString& name, bool fallback = false) const;
    int number(const QString& name, int fallback = 0) const;
    double real(const QString& name, double fallback = 0) const;

    // The printer settings as the printer steps read them.
    printers::PrinterSwitches printerSwitches() const;
    // What a step changes of them: the kind and its three switches.
    void setKindSwitches(const printers::PrinterSwitches& s);

    // Makes each control's property a view of its value: the value follows the control's changes and
    // the control follows the value's. The value starts as the control holds it.
    void bind(const QVector<settings::PropBinding>& bindings);

signals:
    void changed(const QString& name);

private:
    QHash<QString, QVariant> values_;
};

// The program's one set of options.
TillOptions& tillOptions();

} // namespace pos
