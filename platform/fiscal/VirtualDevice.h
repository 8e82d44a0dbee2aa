#pragma once
// What the three virtual printers share: the journal, the paper roll, the failures a test asked for,
// the totals of the X and Z reports and a state file that keeps counters and lines across restarts.

#include "fiscal/FailurePlan.h"
#include "fiscal/Journal.h"
#include "fiscal/PaperRoll.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace fiscal {

// Sales since the last X (shift) or Z (day) report.
struct FiscalTotals {
    int tickets = 0;
    int facturas = 0;
    int cancelados = 0;
    double ventas = 0;
    double iva = 0;

    QJsonObject toJson() const;
    static FiscalTotals fromJson(const QJsonObject& o);
};

class VirtualDevice {
public:
    static constexpr int kPaperWidth = 40;

    virtual ~VirtualDevice() = default;

    Journal& journal() { return journal_; }
    const Journal& journal() const { return journal_; }
    PaperRoll& paper() { return paper_; }
    const PaperRoll& paper() const { return paper_; }
    FailurePlan& failures() { return failures_; }

    // Loads the state kept there (when the file exists) and writes it after every change.
    void setStateFile(const QString& path);
    const QString& stateFile() const { return statePath_; }

    const FiscalTotals& shiftTotals() const { return shift_; }
    const FiscalTotals& dayTotals() const { return day_; }
    int drawerOpenings() const { return drawerOpenings_; }

    // Lines as printed: text on the left, amount on the right.
    static QString paperLine(const QString& left, const QString& right = QString());
    static QString money(double v);

protected:
    // Journals one call and counts it against the failure plan.
    std::optional<InjectedFailure> record(CallKind kind, const QString& name, const QStringList& args = {});
    void markFailed(const QString& error);

    void countClosed(bool invoice, double total, double iva);
    void countCancelled();
    // Prints the report and resets the shift totals (X) or both (Z).
    void printReport(bool z, int number, const QStringList& extra = {});

    void saveState() const;
    virtual QJsonObject stateToJson() const = 0;
    virtual void stateFromJson(const QJsonObject& o) = 0;

    QJsonObject totalsToJson() const;
    void totalsFromJson(const QJsonObject& o);

    Journal journal_;
    PaperRoll paper_;
    FailurePlan failures_;
    FiscalTotals shift_;
    FiscalTotals day_;
    int drawerOpenings_ = 0;

private:
    QString statePath_;
};

} // namespace fiscal
