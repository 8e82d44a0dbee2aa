#pragma once
// Keeps chosen control properties of a window in a settings store: loaded after the window is created,
// saved whenever it is hidden. Values are strings: texts unchanged, booleans "True"/"False", numbers and
// indexes in decimal; a value missing from the store leaves the control's default.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include <memory>

class QWidget;

namespace settings {

class SettingsStore; // registry key or INI section

struct PropBinding {
    QObject* control;   // the control whose property is kept
    QByteArray property; // Qt property name ("text", "checked", "currentIndex", "value", ...)
    QString valueName;  // name of the stored value
};

class PropsSaver : public QObject {
    Q_OBJECT
public:
    // Saves on every hide of `window` (an event filter); a child of `window`. Call load() once the
    // window's controls hold their defaults.
    PropsSaver(QWidget* window, std::shared_ptr<SettingsStore> store, QVector<PropBinding> bindings);
    void load();        // in binding order
    void save() const;  // in binding order
    const QVector<PropBinding>& bindings() const { return bindings_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::shared_ptr<SettingsStore> store_;
    QVector<PropBinding> bindings_;
    QVector<QPointer<QObject>> guards_; // a control destroyed before the window is skipped
};

} // namespace settings
