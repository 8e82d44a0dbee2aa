/*
 * Copies control properties to and from a settings store as text. load() converts each stored text
 * to the property's own type with fromStored() and writes it to the control; save() goes the other
 * way through toStored(). The event filter set in the constructor calls save() when the window
 * gets a hide event. bindings_ and guards_ run in parallel: entry i of one belongs to entry i of
 * the other.
 */
#include "settings/PropsSaver.h"

#include "settings/SettingsStore.h"

#include <QEvent>
#include <QLocale>
#include <QMetaProperty>
#include <QWidget>

namespace settings {

namespace {

QMetaProperty metaProperty(const QObject* control, const QByteArray& name)
{
    const QMetaObject* mo = control->metaObject();
    // An unknown name gives index -1 and so an invalid property, which both callers test for.
    return mo->property(mo->indexOfProperty(name.constData()));
}

QString toStored(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        // The C locale writes a decimal point whatever the user's locale, as fromStored() expects:
        // 2.5 is stored as "2.5", with no more digits than it takes to read the same number back.
        return QLocale::c().toString(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    default:
        return v.toString();
    }
}

// The stored text as a value of the property's type; nothing when it does not read as one.
std::optional<QVariant> fromStored(const QString& text, QMetaType type)
{
    bool ok = false;
    const QString t = text.trimmed();
    switch (type.id()) {
    case QMetaType::QString:
        // Strings keep their surrounding spaces; the boolean and number cases read the trimmed
        // text.
        return QVariant(text);
    case QMetaType::Bool:
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1"))
            return QVariant(true);
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0"))
            return QVariant(false);
        return std::nullopt;
    case QMetaType::Int: {
        const int n = t.toInt(&ok);
        return ok ? std::optional<QVariant>(QVariant(n)) : std::nullopt;
    }
    case QMetaType::UInt: {
        const uint n = t.toUInt(&ok);
        return ok ? std::optional<QVariant>(QVariant(n)) : std::nullopt;
    }
    case QMetaType::LongLong: {
        const qlonglong n = t.toLongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(n)) : std::nullopt;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = QLocale::c().toDouble(t, &ok);
        return ok ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
    }
    default: {
        QVariant v(text);
        if (!v.convert(type))
            return std::nullopt;
        return v;
    }
    }
}

} // namespace

PropsSaver::PropsSaver(QWidget* window, std::shared_ptr<SettingsStore> store, QVector<PropBinding> bindings)
    : QObject(window), window_(window), store_(std::move(store)), bindings_(std::move(bindings))
{
    for (const PropBinding& b : bindings_)
        guards_.push_back(QPointer<QObject>(b.control));
    window_->installEventFilter(this);
}

void PropsSaver::load()
{
    for (int i = 0; i < bindings_.size(); ++i) {
        QObject* control = guards_[i].data();
        // A null guard means the control has been destroyed; the raw pointer in the binding would
        // then dangle.
        if (!control)
            continue;
        const std::optional<QString> stored = store_->value(bindings_[i].valueName);
        if (!stored)
            continue;
        const QMetaProperty prop = metaProperty(control, bindings_[i].property);
        if (!prop.isValid() || !prop.isWritable())
            continue;
        // Text that does not convert leaves the control as it is: "abc" for an int property writes
        // nothing.
        if (const std::optional<QVariant> v = fromStored(*stored, prop.metaType()))
            prop.write(control, *v);
    }
}

void PropsSaver::save() const
{
    for (int i = 0; i < bindings_.size(); ++i) {
        const QObject* control = guards_[i].data();
        if (!control)
            continue;
        const QMetaProperty prop = metaProperty(control, bindings_[i].property);
        if (!prop.isValid())
            continue;
        store_->setValue(bindings_[i].valueName, toStored(prop.read(control)));
    }
    // One sync after the loop, so a store kept in a file writes it once per save and not once per
    // value.
    store_->sync();
}

bool PropsSaver::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Hide)
        save();
    // The event is passed on, so saving does not stop the window from hiding.
    return QObject::eventFilter(watched, event);
}

} // namespace settings
