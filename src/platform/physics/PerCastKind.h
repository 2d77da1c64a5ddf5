#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace gatecrash::platform {

// What decides where a cast may stop: its layer mask, and whether triggers count.
using CastKind = std::pair<int, bool>;

// Something worked out for each kind of cast kept while the two
// counts it rests on stay the same.
template <class T> class PerCastKind {
public:
    // The kept value for `kind`, or the one `work(value)` fills in when either count moved since.
    template <class Work>
    const T& Get(CastKind kind, std::uint64_t revision, std::uint64_t version, Work&& work) {
        auto entry = std::ranges::find(entries, kind, &Entry::kind);
        if (entry == entries.end()) {
            entry = entries.insert(entries.end(), Entry{kind, revision, version, {}});
        } else if (entry->revision == revision && entry->version == version) {
            return entry->value;
        }
        entry->revision = revision;
        entry->version = version;
        work(entry->value);
        return entry->value;
    }

private:
    struct Entry {
        CastKind kind;
        std::uint64_t revision;
        std::uint64_t version;
        T value;
    };
    std::vector<Entry> entries;
};

} // namespace gatecrash::platform
