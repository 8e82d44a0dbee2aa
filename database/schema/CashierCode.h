#pragma once
// Protection of the users' login codes (CAJEROS.CODIGO): a salted one-way hash (argon2id) in place of the
// code. Values of 15 characters or fewer are plain codes written by earlier versions.

#include <QString>

class CashierCode {
public:
    static constexpr int LegacyMaxLength = 15;

    // The protected form of a code, as text for CAJEROS.CODIGO (under 100 characters). A new salt each
    // time, so two calls give different texts for the same code. Throws std::invalid_argument for an
    // empty code, std::runtime_error when hashing fails.
    static QString protect(const QString& code);

    // True when the typed code is the stored one: a protected value verifies against it, a plain value of
    // at most 15 characters equals it exactly (case-sensitive). An empty stored or typed code never
    // matches.
    static bool check(const QString& stored, const QString& typed);

    // A stored value in plain form, to be replaced by protect() the next time the row is saved.
    static bool isLegacy(const QString& stored);
};
