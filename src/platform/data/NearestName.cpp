/*
 * Suggests a correction for a misspelt name by measuring its edit distance to each known name and
 * keeping the smallest.
 */
#include "platform/data/NearestName.h"

#include <algorithm>
#include <numeric>

namespace gatecrash::platform {

namespace {

// Keeps one row of the distance table. Before round i, row[j] is the cost of turning the first i -
// 1 characters of a into the first j of b; "sped" to "speed" costs 1.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

std::string DidYouMean(std::string_view name, const std::vector<std::string>& known) {
    const std::string* best = nullptr;
    std::size_t bestDistance = 0;
    for (const std::string& candidate : known) {
        const std::size_t distance = EditDistance(name, candidate);
        // The strict comparison lets the earliest candidate win a tie.
        if (!best || distance < bestDistance) {
            best = &candidate;
            bestDistance = distance;
        }
    }
    // Beyond a third of the name's length the nearest name is more likely another word than a typo.
    const std::size_t limit = std::max<std::size_t>(2, name.size() / 3);
    // An exact match gets no hint. A 12-letter name allows 4 edits, a 3-letter one still 2.
    if (!best || bestDistance == 0 || bestDistance > limit) return "";
    return " (did you mean `" + *best + "`?)";
}

} // namespace gatecrash::platform
