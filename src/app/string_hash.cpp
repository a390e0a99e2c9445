/*
 * A hash table with separate chaining: each key goes to one of a fixed number of buckets by qHash
 * modulo the bucket count, and each bucket is a vector of key/value pairs scanned linearly.
 * Repeated keys are allowed, and every lookup, change and removal acts on the oldest matching
 * entry in the bucket.
 */
#include "app/string_hash.h"

#include <QHash>

#include <algorithm>

namespace Velto {

// A size of zero or below becomes one bucket, so the modulo in bucketFor never divides by zero.
TStringHash::TStringHash(int size) : m_buckets(size_t(std::max(size, 1))) {}

TStringHash::Bucket &TStringHash::bucketFor(const QString &key)
{
    return m_buckets[qHash(key) % m_buckets.size()];
}

const TStringHash::Bucket &TStringHash::bucketFor(const QString &key) const
{
    return m_buckets[qHash(key) % m_buckets.size()];
}

void TStringHash::Add(const QString &key, int value)
{
    // Newer entries go to the back, so ValueOf finds the first added for a repeated key.
    bucketFor(key).emplace_back(key, value);
}

// Removes only the oldest entry for the key; with duplicates, later ValueOf calls then find the
// next one added.
void TStringHash::Remove(const QString &key)
{
    Bucket &b = bucketFor(key);
    const auto it = std::find_if(b.begin(), b.end(), [&](const auto &e) { return e.first == key; });
    if (it != b.end())
        b.erase(it);
}

// Changes only the oldest entry for the key; newer duplicates keep their values.
bool TStringHash::Modify(const QString &key, int value)
{
    for (auto &e : bucketFor(key)) {
        if (e.first == key) {
            e.second = value;
            return true;
        }
    }
    return false;
}

int TStringHash::ValueOf(const QString &key) const
{
    for (const auto &e : bucketFor(key))
        if (e.first == key)
            return e.second;
    return -1;
}

// Keeps the bucket count; only the entries are dropped.
void TStringHash::Clear()
{
    for (Bucket &b : m_buckets)
        b.clear();
}

} // namespace Velto
