#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace gatecrash {

// Draws an entry index in [0, count) the way gate classes and gate kinds are drawn: with no exclusion for the
// first rank (or fewer than two entries), otherwise never `last`; an entry whose minimum rank is above `rank`
// is drawn again. When no entry can ever pass, the first entry with the lowest minimum rank is answered with
// a warning instead of drawing forever. None, with an error line, when there are no entries.
std::optional<int> DrawRanked(int count, int rank, int last, const std::function<int(int)>& minRankOf,
                              std::string_view what);

} // namespace gatecrash
