/*
 * Creates and checks PBKDF2-HMAC-SHA256 password texts: the prefix, then iterations, salt and hash
 * joined by '$'. hash draws a 16-byte salt from the system random generator and derives 32 bytes.
 * parse accepts a stored text only with a positive count, a non-empty salt and a hash of exactly
 * 32 bytes. verify derives again with the stored salt and count, or compares raw UTF-8 bytes when
 * the text does not parse.
 */
#include "core/passwordhash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace
{

const QString kPrefix = QStringLiteral("pbkdf2$sha256$");
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

struct Parsed {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

bool parse(const QString& stored, Parsed* out)
{
    if (!stored.startsWith(kPrefix))
        return false;
    // Base64 never contains '$', so exactly three parts must follow the prefix.
    const QStringList parts = stored.mid(kPrefix.size()).split(QLatin1Char('$'));
    if (parts.size() != 3)
        return false;
    bool ok = false;
    const int iterations = parts[0].toInt(&ok);
    if (!ok || iterations <= 0)
        return false;
    // With strict decoding, any character outside Base64 makes the text count as clear text rather
    // than a hash.
    const auto opts = QByteArray::AbortOnBase64DecodingErrors;
    const auto salt = QByteArray::fromBase64Encoding(parts[1].toLatin1(), opts);
    const auto hash = QByteArray::fromBase64Encoding(parts[2].toLatin1(), opts);
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != kHashBytes)
        return false;
    out->iterations = iterations;
    out->salt = salt.decoded;
    out->hash = hash.decoded;
    return true;
}

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, kHashBytes);
}

} // namespace

namespace PasswordHash
{

QString hash(const QString& password, int iterations)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return kPrefix + QString::number(iterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') +
           QString::fromLatin1(derive(password, salt, iterations).toBase64());
}

bool isHash(const QString& stored)
{
    Parsed p;
    return parse(stored, &p);
}

bool verify(const QString& password, const QString& stored)
{
    Parsed p;
    if (parse(stored, &p))
        return constantTimeEquals(derive(password, p.salt, p.iterations), p.hash);
    return constantTimeEquals(password.toUtf8(), stored.toUtf8());
}

bool constantTimeEquals(const QByteArray& a, const QByteArray& b)
{
    // Walks the longer text whole, so neither the contents nor the place of the first
    // difference show in the time taken.
    const qsizetype n = qMax(a.size(), b.size());
    // A length difference alone marks the texts unequal; the loop still runs over the longer one.
    unsigned diff = a.size() == b.size() ? 0u : 1u;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        diff |= static_cast<unsigned>(x ^ y);
    }
    return diff == 0;
}

} // namespace PasswordHash
