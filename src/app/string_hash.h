#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace Velto {

// A hash table from texts to integers (list indexes) with a fixed number of buckets.
class TStringHash
{
public:
    explicit TStringHash(int size = 256);

    void Add(const QString &key, int value);
    void Remove(const QString &key);
    // Changes the value of a key; false when the key is absent.
    bool Modify(const QString &key, int value);
    // The value of a key, -1 when absent.
    int ValueOf(const QString &key) const;
    void Clear();

private:
    using Bucket = std::vector<std::pair<QString, int>>;
    Bucket &bucketFor(const QString &key);
    const Bucket &bucketFor(const QString &key) const;

    std::vector<Bucket> m_buckets;
};

} // namespace Velto
