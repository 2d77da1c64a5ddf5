#pragma once

#include "platform/core/Workers.h"

#include <algorithm>

namespace gatecrash::platform {

// Work cut into consecutive shares of a fixed size and handed to the workers, so that what each share finds
// can be kept apart and then taken in order.
inline int ShareCount(int count, int perShare) {
    return (count + perShare - 1) / perShare;
}

// Calls `work(share, begin, end)` for the shares of [0, count).
template <class Work> void ForEachShare(int count, int perShare, Work&& work) {
    Workers::ForEachRange(ShareCount(count, perShare), 1, [&](int first, int last) {
        for (int share = first; share < last; ++share)
            work(share, share * perShare, std::min(count, (share + 1) * perShare));
    });
}

} // namespace gatecrash::platform
