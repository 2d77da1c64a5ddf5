/*
 * Creates sequences and hands what is added to them to TweenEngine::AddToSequence, which may
 * refuse it; a handle without an engine ignores the call.
 */
#include "platform/tween/Sequence.h"

#include "platform/core/Log.h"

namespace gatecrash::platform {

Sequence TweenEngine::NewSequence() {
    return Sequence(*this, Create(TweenKind::Sequence, TweenValue{}, 0.0f));
}

Sequence& Sequence::Add(const TweenHandle& tween, SequenceEntry::Op op, float time) {
    if (!engine) return *this;
    // Intervals come with an empty handle, so the check for an active tween must leave them out.
    const bool needsTween = op != SequenceEntry::Op::Interval && op != SequenceEntry::Op::PrependInterval;
    if (needsTween && !tween.IsActive()) {
        Log::Warning("A tween that is done or was killed can't be added to a sequence");
        return *this;
    }
    engine->AddToSequence(id, tween.Id(), op, time);
    return *this;
}

Sequence& Sequence::AddCallback(TweenHandle marker, SequenceEntry::Op op, float time) {
    // A marker the sequence refused would otherwise fire on its own.
    if (engine && !engine->AddToSequence(id, marker.Id(), op, time)) marker.Kill();
    return *this;
}

} // namespace gatecrash::platform
