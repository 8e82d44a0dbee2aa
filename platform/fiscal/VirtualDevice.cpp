/*
 * Shared base work of the virtual printers: recording calls, counting sales, printing reports and
 * keeping state. Totals are held twice, for the shift and for the day, and each sale or
 * cancellation goes into both. Counting does not save by itself; the device calls saveState() once
 * its own counters are up to date, and its stateToJson() decides what is written.
 */
#include "fiscal/VirtualDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

namespace fiscal {

QJsonObject FiscalTotals::toJson() const
{
    return {{"tickets", tickets}, {"facturas", facturas}, {"cancelados", cancelados}, {"ventas", ventas}, {"iva", iva}};
}

// Missing keys read as 0, so an empty object gives fresh totals.
FiscalTotals FiscalTotals::fromJson(const QJsonObject& o)
{
    FiscalTotals t;
    t.tickets = o.value("tickets").toInt();
    t.facturas = o.value("facturas").toInt();
    t.cancelados = o.value("cancelados").toInt();
    t.ventas = o.value("ventas").toDouble();
    t.iva = o.value("iva").toDouble();
    return t;
}

void VirtualDevice::setStateFile(const QString& path)
{
    statePath_ = path;
    if (path.isEmpty())
        return;
    QFile f(path);
    // A file that is absent, unreadable or not a JSON object leaves the present counters as they
    // are.
    if (f.open(QIODevice::ReadOnly)) {
        const auto doc = QJsonDocument::fromJson(f.readAll());
        if (doc.isObject())
            stateFromJson(doc.object());
    }
}

void VirtualDevice::saveState() const
{
    if (statePath_.isEmpty())
        return;
    QDir().mkpath(QFileInfo(statePath_).absolutePath());
    // Written whole or not at all, so a crash never leaves the counters half written.
    QSaveFile f(statePath_);
    // A file that cannot be opened is passed over; the counters go on in memory.
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(QJsonDocument(stateToJson()).toJson());
    f.commit();
}

QJsonObject VirtualDevice::totalsToJson() const
{
    return {{"turno", shift_.toJson()}, {"dia", day_.toJson()}, {"cajon", drawerOpenings_}};
}

void VirtualDevice::totalsFromJson(const QJsonObject& o)
{
    shift_ = FiscalTotals::fromJson(o.value("turno").toObject());
    day_ = FiscalTotals::fromJson(o.value("dia").toObject());
    drawerOpenings_ = o.value("cajon").toInt();
}

std::optional<InjectedFailure> VirtualDevice::record(CallKind kind, const QString& name, const QStringList& args)
{
    // Added before the plan is checked, because markFailed() marks the last entry.
    journal_.append({kind, name, args, false, QString()});
    auto failure = failures_.check(name);
    if (failure)
        markFailed(failure->message);
    return failure;
}

void VirtualDevice::markFailed(const QString& error)
{
    // last() on an empty journal would be undefined behaviour.
    if (journal_.isEmpty())
        return;
    journal_.last().failed = true;
    journal_.last().error = error;
}

void VirtualDevice::countClosed(bool invoice, double total, double iva)
{
    for (FiscalTotals* t : {&shift_, &day_}) {
        (invoice ? t->facturas : t->tickets) += 1;
        t->ventas += total;
        t->iva += iva;
    }
}

void VirtualDevice::countCancelled()
{
    shift_.cancelados += 1;
    day_.cancelados += 1;
}

void VirtualDevice::printReport(bool z, int number, const QStringList& extra)
{
    // After three tickets, an X, and two more tickets, a Z prints 5 while an X would print 2.
    const FiscalTotals& t = z ? day_ : shift_;
    QStringList out;
    out << paperLine(z ? QStringLiteral("CIERRE Z") : QStringLiteral("INFORME X"),
               QStringLiteral("Nro. %1").arg(number, 4, 10, QLatin1Char('0')));
    out << extra;
    out << paperLine(QStringLiteral("TIQUES"), QString::number(t.tickets))
        << paperLine(QStringLiteral("FACTURAS"), QString::number(t.facturas))
        << paperLine(QStringLiteral("CANCELADOS"), QString::number(t.cancelados))
        << paperLine(QStringLiteral("TOTAL VENTAS"), money(t.ventas))
        << paperLine(QStringLiteral("TOTAL IVA"), money(t.iva)) << QString();
    paper_.print(out);
    shift_ = FiscalTotals();
    if (z)
        day_ = FiscalTotals();
}

QString VirtualDevice::paperLine(const QString& left, const QString& right)
{
    if (right.isEmpty())
        return left;
    const int pad = kPaperWidth - int(left.size()) - int(right.size());
    // At least one space is kept, so long texts run past the paper width instead of being cut or
    // joined: 30 and 12 characters give a line of 43.
    return left + QString(qMax(1, pad), ' ') + right;
}

QString VirtualDevice::money(double v)
{
    // Amounts that would round to zero become exactly 0, so -0.004 prints as "0.00".
    if (qAbs(v) < 0.005)
        v = 0; // no "-0.00"
    return QString::number(v, 'f', 2);
}

} // namespace fiscal
