#pragma once
// The figures of the shift report and the cash report, and the lines they print on each printer.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <vector>

namespace closing {

// Amounts in full with two decimals and "." (1234.56), the way the till shows every amount.
QString amountText(double amount);
QString dateText(const QDate& date); // the short date: 21/12/2026
QString timeText(const QTime& time); // "hh:nn": 08:05

// The first row of EMPRESAS.
struct Company {
    QString NOMBRE, DOMICILIO, CIUDAD, TELEFONOS, CUIT, INGBRUT;
};

// The plain printer's shift report.
struct ShiftReport {
    Company empresa;
    QDate fecha;
    QTime apertura; // p3
    QTime cierre;   // the closing moment
    QString ncaja;
    QString operador; // p1
    int tickets = 0;
    double fondo = 0;
    double total = 0;
};

QStringList shiftReportLines(const ShiftReport& r);

struct CategoryAmount {
    QString rubro;
    double importe = 0;
};

// The day's takings of one till.
struct CashFigures {
    int tickets = 0;
    std::array<double, 5> medios{}; // by payment means 0 cash .. 4 others
    double cuentasCorrientes = 0;
    double envasesCantidad = 0;
    double envasesImporte = 0;
    double fondo = 0;
    // The five means; current-account sales are not takings of the drawer.
    double total() const;
};

struct CashReport {
    Company empresa;
    QDate fecha;
    QTime hora;
    QString ncaja;
    QString operador;
    CashFigures cifras;
    std::vector<CategoryAmount> rubros; // plain printer only
    int renglones = 3;
};

// The non-fiscal document on an Ostrak printer; the OT-4 (kind 3) has two empty lines after the
// time and no operator line.
QStringList ostrakCashReportLines(const CashReport& r, bool ot4);
QStringList plainCashReportLines(const CashReport& r);

} // namespace closing
