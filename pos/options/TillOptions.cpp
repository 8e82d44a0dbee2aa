/*
 * Keeps the till's options as named values and ties them to properties of on-screen controls. The
 * typed getters read a value or give the caller's fallback, and printerSwitches() gathers the
 * printer-related ones into one structure. After bind(), a control's change reaches setValue()
 * through a ControlLink, and setValue() announces it with changed(), which updates the other
 * controls bound to that name. The two directions do not chase each other because a value equal to
 * the present one is not written again.
 */
#include "TillOptions.h"

#include <QComboBox>
#include <QMetaProperty>
#include <QPointer>

namespace pos {

namespace {

// An unknown name gives index -1 and so an invalid property, which bind() tests for and skips.
QMetaProperty metaProperty(const QObject* control, const QByteArray& name)
{
    const QMetaObject* mo = control->metaObject();
    return mo->property(mo->indexOfProperty(name.constData()));
}

// Carries one control's property into its value at each change; lives as long as the control.
class ControlLink : public QObject {
    Q_OBJECT
public:
    ControlLink(TillOptions& options, QObject* control, QByteArray property, QString name)
        : QObject(control), options_(&options), control_(control), property_(std::move(property)), name_(std::move(name))
    {
    }

public slots:
    void pull()
    {
        // The property is read afresh, so pull() needs no arguments and fits any notify signal,
        // whatever that signal carries.
        if (options_)
            options_->setValue(name_, control_->property(property_.constData()));
    }

private:
    // control_ can be a plain pointer because the control is this object's parent and deletes it.
    QPointer<TillOptions> options_; // a window's own options may go before its controls
    QObject* control_;
    QByteArray property_;
    QString name_;
};

} // namespace

// Built at the first call and shared by all later callers.
TillOptions& tillOptions()
{
    static TillOptions options;
    return options;
}

void TillOptions::setValue(const QString& name, const QVariant& value)
{
    const auto it = values_.constFind(name);
    // This check ends the round trip: a control going from 3 to 4 stores 4, and a control updated
    // by changed() that reports 4 again stops here.
    if (it != values_.constEnd() && *it == value)
        return;
    // Stored before the signal, because the listeners made in bind() read the new value from
    // values_.
    values_.insert(name, value);
    emit changed(name);
}

// No changed() is emitted, so bound controls keep showing what they had while the getters return
// fallbacks.
void TillOptions::clear()
{
    values_.clear();
}

// The fallback covers a missing name only; a stored empty text comes back empty.
QString TillOptions::text(const QString& name, const QString& fallback) const
{
    const auto it = values_.constFind(name);
    return it == values_.constEnd() ? fallback : it->toString();
}

bool TillOptions::flag(const QString& name, bool fallback) const
{
    const auto it = values_.constFind(name);
    return it == values_.constEnd() ? fallback : it->toBool();
}

// A stored text that is not a number gives 0, not the fallback.
int TillOptions::number(const QString& name, int fallback) const
{
    const auto it = values_.constFind(name);
    return it == values_.constEnd() ? fallback : it->toInt();
}

double TillOptions::real(const QString& name, double fallback) const
{
    const auto it = values_.constFind(name);
    return it == values_.constEnd() ? fallback : it->toDouble();
}

// Each field's own initial value serves as the fallback, so an option never set leaves the
// structure's default in place.
printers::PrinterSwitches TillOptions::printerSwitches() const
{
    printers::PrinterSwitches s;
    s.TipoImpresora = number(QStringLiteral("itemimpres"), s.TipoImpresora);
    s.USAR = flag(QStringLiteral("Checked1"), s.USAR);
    s.nofis = flag(QStringLiteral("Checked"), s.nofis);
    s.CheckIMP = flag(QStringLiteral("CheckedIMP"), s.CheckIMP);
    s.CHK_IMP_PRESUP = flag(QStringLiteral("CHK_IMP_PRES_FISCAL"), s.CHK_IMP_PRESUP);
    s.CHKSOLOPANT = flag(QStringLiteral("ChKpant"), s.CHKSOLOPANT);
    s.tienecajon = flag(QStringLiteral("Cajon_Checked"), s.tienecajon);
    s.Checkdir = flag(QStringLiteral("Checkdirec"), s.Checkdir);
    s.CheckLargas = flag(QStringLiteral("Checkedlarga"), s.CheckLargas);
    s.ponercodfab = flag(QStringLiteral("PonerCodFab"), s.ponercodfab);
    s.Rimpre = number(QStringLiteral("ItemRimpre"), s.Rimpre);
    s.Edfiscal = text(QStringLiteral("Imp_fiscal_x_defecto"), s.Edfiscal);
    s.Epuerto = text(QStringLiteral("Textport"), s.Epuerto);
    s.c1 = text(QStringLiteral("Textc1"), s.c1);
    s.c2 = text(QStringLiteral("Textc2"), s.c2);
    s.c3 = text(QStringLiteral("Textc3"), s.c3);
    s.c4 = text(QStringLiteral("Textc4"), s.c4);
    // renglones is a text, so its default cannot be passed to number() as a fallback. A stored 40
    // becomes "40"; an unset option leaves the default text.
    if (contains(QStringLiteral("renglon")))
        s.renglones = QString::number(number(QStringLiteral("renglon")));
    s.pcom = text(QStringLiteral("pcom"), s.pcom);
    s.dispositivoTexto = text(QStringLiteral("Dispositivo_texto"), s.dispositivoTexto);
    return s;
}

// Writes four of the names printerSwitches() reads, through setValue(), so bound controls follow.
void TillOptions::setKindSwitches(const printers::PrinterSwitches& s)
{
    setValue(QStringLiteral("itemimpres"), s.TipoImpresora);
    setValue(QStringLiteral("Checked1"), s.USAR);
    setValue(QStringLiteral("Checked"), s.nofis);
    setValue(QStringLiteral("CheckedIMP"), s.CheckIMP);
}

void TillOptions::bind(const QVector<settings::PropBinding>& bindings)
{
    for (const settings::PropBinding& b : bindings) {
        QObject* control = b.control;
        const QMetaProperty p = metaProperty(control, b.property);
        if (!p.isValid())
            continue;
        const QString name = b.valueName;
        // The control's present state wins over a value already stored. Controls bound earlier to
        // the same name are updated by this call.
        setValue(name, p.read(control));
        // The control's changes into the value.
        if (p.hasNotifySignal()) {
            // A property without a notify signal is followed one way only, from value to control.
            auto* link = new ControlLink(*this, control, b.property, name);
            connect(control, p.notifySignal(), link, link->metaObject()->method(link->metaObject()->indexOfSlot("pull()")));
        }
        // The value's changes into the control.
        connect(this, &TillOptions::changed, control, [this, control, name, b](const QString& changedName) {
            if (changedName != name)
                return;
            const QVariant v = values_.value(name);
            // A combo's shown text is its current item's caption: the item is renamed, not another chosen.
            if (auto* combo = qobject_cast<QComboBox*>(control); combo && b.property == "currentText") {
                // With no current item there is nothing to rename, and an empty value leaves the
                // caption as it is.
                const int i = combo->currentIndex();
                if (i >= 0 && !v.toString().isEmpty() && combo->itemText(i) != v.toString())
                    combo->setItemText(i, v.toString());
                return;
            }
            if (control->property(b.property.constData()) != v)
                control->setProperty(b.property.constData(), v);
        });
    }
}

} // namespace pos

#include "TillOptions.moc"
