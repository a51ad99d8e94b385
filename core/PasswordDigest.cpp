/*
 * Makes and checks PBKDF2-HMAC-SHA-256 password digests. makePasswordDigest draws a random salt,
 * derives the hash and writes both, with the iteration count, as a $-separated string. parse reads
 * such a string back strictly. passwordMatches either derives the hash again from the parsed salt
 * and count, or, for text that does not parse, compares the two texts as plain text.
 */
#include "core/PasswordDigest.h"

#include <optional>

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
const QString kScheme = QStringLiteral("pbkdf2-sha256");

// Returns an empty array when OpenSSL reports failure; callers test the result's size.
QByteArray pbkdf2(const QString& password, const QByteArray& salt, int iterations) {
    const QByteArray utf8 = password.toUtf8();
    QByteArray out(kHashBytes, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(utf8.constData(), static_cast<int>(utf8.size()),
                                     reinterpret_cast<const unsigned char*>(salt.constData()),
                                     static_cast<int>(salt.size()), iterations, EVP_sha256(),
                                     kHashBytes, reinterpret_cast<unsigned char*>(out.data()));
    if (ok != 1) return {};
    return out;
}

QString toB64(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toBase64(QByteArray::OmitTrailingEquals));
}

// Strict Base64 without "=": only canonical encodings decode.
std::optional<QByteArray> fromB64(const QString& text) {
    // Refusing '=' here and re-encoding the decoded bytes below means a text decodes only if toB64
    // would write exactly that text, so a salt or hash has one spelling.
    if (text.isEmpty() || text.contains('=')) return std::nullopt;
    const QByteArray ascii = text.toLatin1();
    auto decoded = QByteArray::fromBase64Encoding(ascii, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    if (toB64(*decoded) != text) return std::nullopt;
    return *decoded;
}

struct ParsedDigest {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

std::optional<ParsedDigest> parse(const QString& entry) {
    const QStringList parts = entry.split('$');
    // A leading '$' gives an empty first part, so the five parts are '', scheme, parameter, salt
    // and hash.
    if (parts.size() != 5 || !parts[0].isEmpty() || parts[1] != kScheme) return std::nullopt;
    const QString param = parts[2];
    if (!param.startsWith("i=")) return std::nullopt;
    const QString digits = param.mid(2);
    // At most nine digits keeps toInt within int, and the digit loop refuses signs and spaces that
    // toInt would accept.
    if (digits.isEmpty() || digits.size() > 9) return std::nullopt;
    for (const QChar c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    const int iterations = digits.toInt();
    if (iterations < 1 || iterations > kMaxDigestIterations) return std::nullopt;
    const auto salt = fromB64(parts[3]);
    const auto hash = fromB64(parts[4]);
    if (!salt || !hash || hash->size() != kHashBytes) return std::nullopt;
    return ParsedDigest{iterations, *salt, *hash};
}

}  // namespace

QString makePasswordDigest(const QString& password, int iterations) {
    // An out-of-range count falls back to the default, so the digest written stays within what
    // parse accepts.
    if (iterations < 1 || iterations > kMaxDigestIterations) iterations = kDigestIterations;
    QByteArray salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1) return {};
    const QByteArray hash = pbkdf2(password, salt, iterations);
    if (hash.isEmpty()) return {};
    return "$" + kScheme + "$i=" + QString::number(iterations) + "$" + toB64(salt) + "$" +
           toB64(hash);
}

bool isPasswordDigest(const QString& entry) { return parse(entry).has_value(); }

bool passwordMatches(const QString& entered, const QString& stored) {
    const auto digest = parse(stored);
    // A stored digest string that is malformed also falls to this plain comparison.
    if (!digest) return entered == stored;
    const QByteArray hash = pbkdf2(entered, digest->salt, digest->iterations);
    return hash.size() == kHashBytes &&
           CRYPTO_memcmp(hash.constData(), digest->hash.constData(), kHashBytes) == 0;
}
