// The sequence timeline of the tween engine: adding children, laying them out, and driving or rewinding them
// as the sequence's position moves.
#include "platform/tween/TweenEngine.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace gatecrash::platform {

bool TweenEngine::AddToSequence(TweenId sequence, TweenId child, SequenceEntry::Op op, float time) {
    TweenState* owner = Find(sequence);
    if (!owner || owner->kind != TweenKind::Sequence) return false;
    if (owner->started) {
        Log::Warning("A sequence can't be changed once it has started");
        return false;
    }
    if (child.index != NO_TWEEN) {
        TweenState* member = Find(child);
        // The position check catches a tween that is still waiting out its delay: not started, yet
        // already advanced. The ancestor check keeps the parent chain free of cycles, which the
        // walk in IsAncestor needs in order to end.
        if (!member || member->started || member->position > 0 || member->parent != NO_TWEEN ||
            IsAncestor(child.index, sequence.index)) {
            Log::Warning(
                "Only a tween that has not started and is in no sequence can be added to a sequence");
            return false;
        }
        member->parent = sequence.index;
        needsCompaction = true;
    }
    TweenExtras& extras = Extras(sequence.index);
    // The start of 0 is a placeholder until Layout runs; entries without a child keep NO_TWEEN as
    // their index.
    extras.entries.push_back({child.index, op, std::max(time, 0.0f), 0.0});
    extras.laidOut = false;
    return true;
}

bool TweenEngine::IsAncestor(std::uint32_t candidate, std::uint32_t index) const {
    // Begins at `index` itself, so adding a sequence to itself is refused as well.
    for (std::uint32_t at = index; at != NO_TWEEN; at = State(at).parent)
        if (at == candidate) return true;
    return false;
}

// Places entries in the order they were added. `cursor` is the end of the timeline so far and
// `lastStart` the start of the latest child. Appending 2 s, joining 3 s and appending 1 s gives
// starts 0, 0 and 3 and a duration of 4.
void TweenEngine::Layout(std::uint32_t index) {
    TweenExtras& extras = Extras(index);
    double cursor = 0;
    double lastStart = 0;
    for (std::size_t i = 0; i < extras.entries.size(); ++i) {
        SequenceEntry& entry = extras.entries[i];
        switch (entry.op) {
        case SequenceEntry::Op::Append:
            entry.start = cursor;
            break;
        case SequenceEntry::Op::Join:
            entry.start = lastStart;
            break;
        case SequenceEntry::Op::Insert:
            entry.start = entry.time;
            break;
        case SequenceEntry::Op::Interval:
            // Leaves `lastStart` alone, so a Join after an interval still lines up with the child
            // before it.
            cursor += entry.time;
            continue;
        case SequenceEntry::Op::PrependInterval:
            // Shifts only what is already placed, earlier inserts included; an Insert added later
            // keeps its time as given.
            for (std::size_t j = 0; j < i; ++j)
                extras.entries[j].start += entry.time;
            cursor += entry.time;
            lastStart += entry.time;
            continue;
        }
        lastStart = entry.start;
        // An insert that ends early must not pull the end back: with the cursor at 5, inserting 2
        // s at 1 leaves it at 5.
        cursor = std::max(cursor, entry.start + Span(entry.child));
    }
    State(index).duration = static_cast<float>(cursor);
    extras.laidOut = true;
}

// The timeline needs a finite length for each child before playing, so settings that can't give
// one are changed in the slot here. A nested sequence is laid out first, since Layout sets its
// duration.
double TweenEngine::Span(std::uint32_t index) {
    TweenState& tween = State(index);
    if (tween.kind == TweenKind::Sequence && !Extras(index).laidOut) Layout(index);
    if (tween.speedBased) {
        Log::Warning("A speed-based tween inside a sequence takes its speed as its duration");
        tween.speedBased = false;
    }
    if (tween.loops < 0) {
        Log::Warning("A tween inside a sequence can't loop endlessly: it plays once");
        tween.loops = 1;
    }
    return tween.TotalLength();
}

bool TweenEngine::DriveChildren(std::uint32_t index, double timelinePosition) {
    TweenExtras& extras = Extras(index);
    // False from here or DriveChild means the sequence was released during the drive, and the
    // caller must stop using it.
    const bool forward = timelinePosition >= extras.cursor;
    extras.cursor = timelinePosition;
    // Backwards, later tweens go first, so overlapping tweens end up showing the earlier one's values.
    const std::size_t count = extras.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        const SequenceEntry& entry = extras.entries[forward ? i : count - 1 - i];
        if (entry.child != NO_TWEEN && !DriveChild(index, entry, timelinePosition, forward)) return false;
    }
    return true;
}

bool TweenEngine::DriveChild(std::uint32_t sequence, const SequenceEntry& entry, double timelinePosition,
                             bool forward) {
    // Callbacks run below may kill this sequence; the generation tells it apart from a newer tween
    // in the same slot.
    const std::uint32_t generation = State(sequence).generation;
    TweenState& child = State(entry.child);
    if (child.TargetLost()) {
        // A sequence whose part lost its target stops silently, like a tween whose target is gone.
        ReleaseRoot(sequence);
        return false;
    }
    const double local = timelinePosition - entry.start;
    if (local < 0) {
        // Runs only for a child that has progress to undo; Rewind clears both conditions, so later
        // drives before its start skip it. `completeFired` covers a child that finished at
        // position 0.
        if (child.position > 0 || child.completeFired) Rewind(entry.child);
        return true;
    }
    // A finished child is not applied again, so it can't overwrite a later tween of the same
    // value.
    if (forward && child.completeFired) return true;
    // A child starting at 2 with length 1 gets local 1.5 at timeline 3.5 and is clamped to 1.
    const bool finished = Seek(entry.child, std::min(local, child.TotalLength()));
    if (!Alive(sequence, generation)) return false;
    if (!finished || child.completeFired) {
        // Moving back off the end clears the flag, so the next forward pass can fire completion
        // again.
        child.completeFired = finished;
        return true;
    }
    // Set before the callback, which may release the child or drive the sequence again.
    child.completeFired = true;
    Fire(entry.child, TweenCallback::Complete);
    return Alive(sequence, generation);
}

void TweenEngine::RewindChildren(std::uint32_t index) {
    TweenExtras& extras = Extras(index);
    // Last entry first, so where children share a value the earliest one's start value is written
    // last and stays.
    for (auto it = extras.entries.rbegin(); it != extras.entries.rend(); ++it)
        if (it->child != NO_TWEEN) Rewind(it->child);
    extras.cursor = 0;
}

void TweenEngine::Rewind(std::uint32_t index) {
    TweenState& tween = State(index);
    if (tween.kind == TweenKind::Sequence) {
        RewindChildren(index);
    } else if (tween.started && tween.kind != TweenKind::Callback) {
        // A tween that never started has read no start value, so there is nothing to restore.
        ApplyAt(index, tween, 0, 0.0f);
    }
    tween.position = 0;
    tween.loopsDone = 0;
    tween.completeFired = false;
}

} // namespace gatecrash::platform
