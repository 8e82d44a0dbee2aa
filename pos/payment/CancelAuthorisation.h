#pragma once
// The check of the cancel panel: only a user of the role "ADMINISTRADOR" whose code matches may cancel a
// sale. The code is checked against the protected form kept in CAJEROS and never leaves this check; an
// unknown name costs the same check as a known one. After a few wrong codes in a row the prompt makes the
// next try wait, longer each time, measured on the clock service.

#include "ui/Clock.h"

#include <QDateTime>
#include <QString>

namespace db {
class Transaction;
}

namespace payment {

class CancelAuthorisation {
public:
    static constexpr int kFreeTries = 3; // wrong codes in a row before the prompt waits
    static constexpr int kFirstWait = 5;  // seconds after the last of them, doubled each further one
    static constexpr int kLongestWait = 300;

    enum class Outcome { Authorised, Refused, Wait, Failed };
    struct Result {
        Outcome outcome = Outcome::Refused;
        int seconds = 0;  // Wait: how long until the next try is checked
        QString error;    // Failed: the database's text
    };

    // `clock` null: the installed clock service at each use.
    explicit CancelAuthorisation(ui::Clock* clock = nullptr) : clock_(clock) {}

    static QString query(); // "Select Nombre, tipo, codigo from cajeros where Nombre = :Nom"

    Result check(db::Transaction& transaction, const QString& nombre, const QString& codigo);
    int failuresInARow() const { return failures_; }

private:
    QDateTime now() const { return (clock_ ? *clock_ : ui::Clock::instance()).now(); }

    ui::Clock* clock_;
    int failures_ = 0;
    QDateTime freeFrom_;
};

} // namespace payment
