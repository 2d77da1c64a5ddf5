#include "random/SequenceRandom.h"

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "toolkit/StoredCursor.h"

#include <algorithm>

namespace gatecrash {

using platform::Prefs;

namespace {
// Both arguments positive.
long long CeilDiv(long long numerator, long long denominator) {
    return (numerator + denominator - 1) / denominator;
}

long long FloorMod(long long value, long long modulus) {
    const long long rest = value % modulus;
    return rest < 0 ? rest + modulus : rest;
}
} // namespace

SequenceRandom::SequenceRandom() : StoredRandom(SAVE_KEYWORD) {}

SequenceRandom::SequenceRandom(const std::string& tag, const RandomDetails& details, bool reCreateIfExists)
    : SequenceRandom() {
    Initialize(tag, details, reCreateIfExists);
}

void SequenceRandom::Initialize(const std::string& tag, const RandomDetails& details, bool reCreateIfExists) {
    Bind(tag, details);
    Create(reCreateIfExists);
    GetCurrentIndex();
    GetIndexSpace();
}

int SequenceRandom::GetValue(bool next) {
    ReloadAtFirstRequest();
    // A read without advancing repeats the last request.
    const int value = _GetIndex(next ? requestIndex : std::max(requestIndex - 1, 0));
    if (next) ++requestIndex;
    SubscribeSaveIfAutoSave();
    return value;
}

int SequenceRandom::GetInitialValue(bool save) {
    ReloadAtFirstRequest();
    if (save) SubscribeSaveIfAutoSave();
    return currentIndex;
}

void SequenceRandom::ForceSave(std::optional<int> customCurrentIndex) {
    StoredCursor::MoveTo(customCurrentIndex.value_or(currentIndex + 1), currentIndex, indexSpace,
                         randomDetails.min, randomDetails.max, Key(INDEX_KEYWORD), Key(SPACE_KEYWORD));
}

void SequenceRandom::Clear() {
    Prefs::DeleteKey(Key(SPACE_KEYWORD));
    Prefs::DeleteKey(Key(INDEX_KEYWORD));
}

int SequenceRandom::GetCurrentIndex() {
    return StoredCursor::Read(currentIndex, Key(INDEX_KEYWORD), randomDetails.min);
}

int SequenceRandom::GetIndexSpace() {
    return StoredCursor::Read(indexSpace, Key(SPACE_KEYWORD), 1);
}

void SequenceRandom::UpgradeIndexSpace() {
    indexSpace = StoredCursor::GrowStride(indexSpace, randomDetails.max - 1);
}

void SequenceRandom::ReloadAtFirstRequest() {
    if (requestIndex != 0) return;
    GetCurrentIndex();
    GetIndexSpace();
}

int SequenceRandom::_GetIndex(int r) {
    if (r >= static_cast<long long>(randomDetails.max) - randomDetails.min) UpgradeIndexSpace();
    const long long start = GetCurrentIndex() + static_cast<long long>(r) * indexSpace;
    const std::optional<int> walked = Walk(start, r);
    const int value = walked ? *walked : Unreachable(start);
    usedValue.push_back(value);
    return value;
}

// The walk's next position depends on the position alone, so once a position comes round again the walk
// never stops; a second cursor at half speed meets the first exactly then.
std::optional<int> SequenceRandom::Walk(long long start, int r) const {
    long long slow = start;
    long long fast = start;
    while (true) {
        for (int move = 0; move < 2; ++move) {
            if (Stops(fast)) return static_cast<int>(fast);
            const std::optional<long long> next = Step(fast, r);
            if (!next) return std::nullopt;
            fast = *next;
        }
        slow = *Step(slow, r); // a position the fast cursor has already left
        if (slow == fast) return std::nullopt;
    }
}

// One move from a position where the walk does not stop: down by whole `max` steps until no longer above
// the range, up by whole strides until no longer below it, or on by the request index past a used value.
// None when the move can never come back (a top of zero or less, a stride below one).
std::optional<long long> SequenceRandom::Step(long long a, int r) const {
    const long long min = randomDetails.min;
    const long long max = randomDetails.max;
    if (a > max - 1) {
        if (max <= 0) return std::nullopt;
        return a - max * CeilDiv(a - (max - 1), max);
    }
    if (a < min) {
        if (indexSpace <= 0) return std::nullopt;
        return a + indexSpace * CeilDiv(min - a, indexSpace);
    }
    return a + r;
}

bool SequenceRandom::Stops(long long a) const {
    return a >= randomDetails.min && a <= randomDetails.max - 1 && !(randomDetails.unique && IsUsed(a));
}

bool SequenceRandom::IsUsed(long long a) const {
    return std::find(usedValue.begin(), usedValue.end(), a) != usedValue.end();
}

int SequenceRandom::Unreachable(long long start) const {
    const long long span = static_cast<long long>(randomDetails.max) - randomDetails.min;
    int answer = -1;
    if (span > 0) {
        const long long anchor = randomDetails.min + FloorMod(start - randomDetails.min, span);
        answer = randomDetails.unique ? NearestUnused(anchor) : static_cast<int>(anchor);
    }
    platform::Log::Warning("SequenceRandom '" + tagValue +
                           "': the walk cannot reach a free value, answering " + std::to_string(answer));
    return answer;
}

// Searches outwards from the anchor, upwards first on a tie; −1 when every value of the range is used.
int SequenceRandom::NearestUnused(long long anchor) const {
    const long long span = static_cast<long long>(randomDetails.max) - randomDetails.min;
    for (long long distance = 0; distance < span; ++distance)
        for (const long long candidate : {anchor + distance, anchor - distance})
            if (Stops(candidate)) return static_cast<int>(candidate);
    return -1;
}

} // namespace gatecrash
