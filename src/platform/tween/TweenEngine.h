#pragma once

#include "platform/tween/SequenceEntry.h"
#include "platform/tween/TweenExtras.h"
#include "platform/tween/TweenState.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace gatecrash::platform {

class Engine;
class EngineObject;
class Sequence;
class Tween;
class TweenHandle;
template <class Self> class TweenOptions;

// The tween engine service: a pool of tween slots advanced once per frame in the Tweens phase. Slots live in
// fixed chunks, so callbacks may start, kill or complete tweens while tweens advance; slots freed during an
// update are recycled after it. Once the pool has grown to the number of tweens a game runs at a time,
// starting and running tweens allocates nothing.
class TweenEngine {
public:
    TweenEngine();
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Adds the service and its frame hook (once per engine).
    static TweenEngine& Install(Engine& engine);
    // The current engine's tween engine, installed on first use.
    static TweenEngine& Get();
    static TweenEngine& Get(Engine& engine);

    // Advances every playing tween; tweens started during the update first advance in the next one.
    void Update(float deltaTime, float unscaledDeltaTime);

    // A tween of any value through a getter and a setter (defined in Tween.h).
    template <class T, class Getter, class Setter>
    Tween To(Getter&& getter, Setter&& setter, const T& end, float duration);
    Sequence NewSequence();

    // Kills the tweens and sequences that belong to `target` and returns how many. Like IsTweening, it looks
    // at tweens that play on their own and at sequences by their own target, not at the tweens a sequence
    // holds.
    int Kill(const EngineObject& target, bool complete = false);
    bool IsTweening(const EngineObject& target) const;
    void KillAll(bool complete = false);
    // Tweens and sequences not yet done (tweens held by a sequence count with it).
    int ActiveCount() const;

private:
    friend class TweenHandle;
    friend class Sequence;
    friend class Tween;
    friend class Tweens;
    template <class Self> friend class TweenOptions;

    static constexpr std::uint32_t CHUNK_BITS = 10;
    static constexpr std::uint32_t CHUNK_SIZE = 1u << CHUNK_BITS;
    struct Chunk {
        std::array<TweenState, CHUNK_SIZE> states;
        std::array<TweenExtras, CHUNK_SIZE> extras;
    };

    TweenState& State(std::uint32_t index) {
        return chunks[index >> CHUNK_BITS]->states[index & (CHUNK_SIZE - 1)];
    }
    const TweenState& State(std::uint32_t index) const {
        return chunks[index >> CHUNK_BITS]->states[index & (CHUNK_SIZE - 1)];
    }
    TweenExtras& Extras(std::uint32_t index) {
        return chunks[index >> CHUNK_BITS]->extras[index & (CHUNK_SIZE - 1)];
    }
    // The slot of a tween that is still live, or null.
    TweenState* Find(TweenId id);
    const TweenState* Find(TweenId id) const;
    // Find, refusing (with a warning) a tween that a sequence plays.
    TweenState* FindPlayingOnItsOwn(TweenId id);
    bool Alive(std::uint32_t index, std::uint32_t generation) const;
    // Neither finished nor held by a sequence.
    static bool PlaysOnItsOwn(const TweenState& tween) {
        return tween.phase == TweenPhase::Live && tween.parent == NO_TWEEN;
    }

    TweenId Create(TweenKind kind, const TweenValue& end, float duration);
    template <class Getter, class Setter>
    TweenId Create(TweenKind kind, const TweenValue& end, float duration, Getter&& getter, Setter&& setter) {
        const TweenId id = Create(kind, end, duration);
        State(id.index).set.Emplace(std::forward<Setter>(setter));
        Extras(id.index).get.Emplace(std::forward<Getter>(getter));
        return id;
    }
    template <class F> void SetCallback(TweenId id, TweenCallback which, F&& callback) {
        TweenState* tween = Find(id);
        if (!tween || !CanReplaceCallback(id.index, which)) return;
        Extras(id.index).Get(which).Emplace(std::forward<F>(callback));
        tween->callbacks |= static_cast<std::uint8_t>(which);
    }
    bool CanReplaceCallback(std::uint32_t index, TweenCallback which);
    void Grow();
    void Release(std::uint32_t index);
    // Releases the outermost sequence holding the tween (or the tween itself), never a held tween alone.
    void ReleaseRoot(std::uint32_t index);
    void Recycle(std::uint32_t index);
    void Compact();

    // Playback.
    // Reads the start value (after the delay) and fixes the duration.
    void Start(std::uint32_t index);
    // Moves a tween to a position (delay included); true when it has reached its end.
    bool Seek(std::uint32_t index, double position);
    bool SeekAnywhere(std::uint32_t index, double position);
    bool FireUpdate(std::uint32_t index, const TweenState& tween) {
        return !tween.Has(TweenCallback::Update) || Fire(index, TweenCallback::Update);
    }
    bool CrossLoops(std::uint32_t index, int loopsNow);
    bool ApplyAt(std::uint32_t index, TweenState& tween, int loop, float progress);
    void Finish(std::uint32_t index);
    void EndWithCallback(std::uint32_t index);
    void Complete(std::uint32_t index);
    bool Fire(std::uint32_t index, TweenCallback which);
    void SetStart(TweenId id, const TweenValue* start);
    void KillById(TweenId id, bool complete);
    void SetPaused(TweenId id, bool paused);
    float Duration(TweenId id, bool includeLoops);

    // Sequences.
    bool AddToSequence(TweenId sequence, TweenId child, SequenceEntry::Op op, float time);
    void Layout(std::uint32_t index);
    double Span(std::uint32_t index);
    bool DriveChildren(std::uint32_t index, double timelinePosition);
    bool DriveChild(std::uint32_t sequence, const SequenceEntry& entry, double timelinePosition,
                    bool forward);
    bool IsAncestor(std::uint32_t candidate, std::uint32_t index) const;
    // Back to the start values, ready to play again (restarting sequence loops).
    void Rewind(std::uint32_t index);
    void RewindChildren(std::uint32_t index);

    template <class Match> int KillMatching(Match match, bool complete);

    std::vector<std::unique_ptr<Chunk>> chunks;
    std::vector<std::uint32_t> active;    // top-level slots in start order (sequence members leave it)
    std::vector<std::uint32_t> freeSlots; // popped from the back
    std::vector<std::uint32_t> dead;      // released since the last recycle
    int callbackDepth = 0;
    bool updating = false;
    bool needsCompaction = false;
};

} // namespace gatecrash::platform
