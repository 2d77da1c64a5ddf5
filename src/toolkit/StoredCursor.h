#pragma once

#include <string>

namespace gatecrash {

// Arithmetic of stored cursors (road positions, selection spaces, sequence sources): a start and a stride
// kept in the prefs store, read on each request and moved by one per committed level.
class StoredCursor {
public:
    // The stride after the start wrapped: one more, back to 1 once it would pass `top`.
    static int GrowStride(int stride, int top) { return stride + 1 > top ? 1 : stride + 1; }
    // Loads a stored position into its field (the default when nothing is stored) and answers it.
    static int Read(int& field, const std::string& key, int fallback);
    // `value` reduced into [0, count); count must be positive.
    static int Wrap(long long value, int count);
    // start + 1, wrapping to 0 and growing the stride when it passes the last of `count` entries; the stride
    // key is written (on a wrap) before the start key.
    static void Advance(int& start, int& stride, int count, const std::string& startKey,
                        const std::string& strideKey);
    // Moves the start to `next`; past `max - 1` it goes back to `min` and the stride, read again from the
    // store, grows up to `max - 1` and is written before the start.
    static void MoveTo(int next, int& start, int& stride, int min, int max, const std::string& startKey,
                       const std::string& strideKey);
};

} // namespace gatecrash
