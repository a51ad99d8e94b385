#pragma once

#include <QString>

// Salted PBKDF2-HMAC-SHA-256 digests of passwords, written as PHC strings:
// $pbkdf2-sha256$i=<iterations>$<salt b64>$<hash b64>.
inline constexpr int kDigestIterations = 600000;
inline constexpr int kMaxDigestIterations = 10000000;

// Empty when no digest could be made (no random salt to be had).
QString makePasswordDigest(const QString& password, int iterations = kDigestIterations);
// True when the entry is a well-formed digest (iterations within bounds, salt
// and hash decodable); any other entry is a password in the older plain form.
bool isPasswordDigest(const QString& entry);
// Checks an entered password against a stored entry of either form: a digest
// by recomputing it (constant-time compare), a plain entry by exact equality.
bool passwordMatches(const QString& entered, const QString& stored);
