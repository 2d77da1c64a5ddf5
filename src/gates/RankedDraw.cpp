/*
 * Draws an entry by repeated random tries, after checking that some entry can pass, so that the
 * retry loop has something to find.
 */
#include "gates/RankedDraw.h"

#include "platform/core/Log.h"
#include "toolkit/MyTools.h"

#include <string>

namespace gatecrash {
namespace {

bool Excludes(int count, int rank) {
    // A single entry cannot be excluded without leaving nothing to draw. At rank 0 a last index
    // still at its initial 0 would wrongly rule out entry 0.
    return count >= 2 && rank > 0;
}

int Draw(int count, int rank, int last) {
    return Excludes(count, rank) ? MyTools::RandomIntExcept(0, count, last)
                                 : platform::Random::Range(0, count);
}

// Must apply the same exclusion as Draw, or DrawRanked could loop forever.
bool AnyPasses(int count, int rank, int last, const std::function<int(int)>& minRankOf) {
    for (int i = 0; i < count; ++i)
        if (!(Excludes(count, rank) && i == last) && rank >= minRankOf(i)) return true;
    return false;
}

int LowestMinRank(int count, const std::function<int(int)>& minRankOf) {
    int best = 0;
    for (int i = 1; i < count; ++i)
        if (minRankOf(i) < minRankOf(best)) best = i;
    return best;
}

} // namespace

std::optional<int> DrawRanked(int count, int rank, int last, const std::function<int(int)>& minRankOf,
                              std::string_view what) {
    if (count <= 0) {
        platform::Log::Error("Index Out Of Range.");
        return std::nullopt;
    }
    if (!AnyPasses(count, rank, last, minRankOf)) {
        // The fallback ignores last: with minRanks 0 and 5, last 0 and rank 1, entry 0 is taken
        // again.
        const int fallback = LowestMinRank(count, minRankOf);
        platform::Log::Warning("No " + std::string(what) + " can be taken at rank " + std::to_string(rank) +
                               "; taking " + std::to_string(fallback) + ", the lowest minRank.");
        return fallback;
    }
    int a = Draw(count, rank, last);
    while (rank < minRankOf(a))
        a = Draw(count, rank, last);
    return a;
}

} // namespace gatecrash
