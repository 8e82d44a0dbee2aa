#pragma once
// The stored database password: encrypted (libsodium secretbox) with a key kept in a file that only its
// user can read, under the user's configuration folder. Protected values carry a prefix; anything else
// is a plain value from an earlier version.

#include <QString>
#include <optional>

namespace connection {

QString passwordKeyPath(); // <config>/Tarvenholm/connection.key

bool isProtected(const QString& stored);
// Nothing when the key file cannot be made or read (the caller keeps what was stored).
std::optional<QString> protectPassword(const QString& plain);
// A plain value comes back as it is; nothing when a protected value does not open with this user's key.
std::optional<QString> revealPassword(const QString& stored);

} // namespace connection
