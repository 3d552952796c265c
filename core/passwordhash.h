#pragma once

#include <QString>

// Employee passwords are stored as salted slow hashes:
// "pbkdf2$sha256$ITERATIONS$SALT_BASE64$HASH_BASE64". The iteration count travels with the
// text, so it can be raised later without invalidating stored passwords.
namespace PasswordHash
{

inline constexpr int kDefaultIterations = 120000;

// A new hash of the password with a fresh random salt.
QString hash(const QString& password, int iterations = kDefaultIterations);

// Whether the stored text is a hash of this format (anything else is an old clear-text
// password).
bool isHash(const QString& stored);

// Checks a typed password against a stored hash, or against an old clear-text password;
// both comparisons take the same time whatever the position of the first difference.
bool verify(const QString& password, const QString& stored);

// Equality of two byte strings in time independent of their contents.
bool constantTimeEquals(const QByteArray& a, const QByteArray& b);

} // namespace PasswordHash
