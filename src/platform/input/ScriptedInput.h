#pragma once

#include "platform/input/InputBackend.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace gatecrash::platform {

// Replays input for tests and headless runs. A script has one event per line:
//
//   # a comment ("#" starts one anywhere on a line); blank lines are ignored
//   0.5 down 640 360      at 0.5 s: pointer pressed at (640, 360) screen pixels, origin bottom left
//   0.6 move 700 360      pointer moved (a drag while pressed)
//   1.0 up                pointer released where it is ("up X Y" moves it there first)
//   frame 30 key Space    in frame 30: Space pressed, released the frame after
//   frame 40 tap 100 100  pressed at (100, 100), released the frame after
//   2 keydown W           held until "keyup W"
//   3 text hello world    characters typed (the rest of the line, up to a ";"); "\#", "\;" and "\\" type
//                         "#", ";" and "\", and "\ " a leading space
//   frame 5 down 1 1; frame 6 up   ";" separates events on one line
//
// Times are seconds of real time and frames are counted from the first poll (frame 1); an event fires in the
// first frame at or after its stamp. Events due in the same frame fire in script order. Lines may end in
// CRLF. A poll costs only the events it delivers: stamps are kept sorted, one queue per kind of stamp.
class ScriptedInput : public InputBackend {
public:
    // Answers null, with an error line naming the line, when any line is malformed.
    static std::unique_ptr<ScriptedInput> Parse(std::string_view script);
    static std::unique_ptr<ScriptedInput> Load(const std::filesystem::path& file);

    void AtTime(double seconds, InputEvent event, std::optional<InputEvent> nextFrame = std::nullopt);
    void AtFrame(std::uint64_t frame, InputEvent event, std::optional<InputEvent> nextFrame = std::nullopt);
    // Every event has been delivered.
    bool Finished() const { return byTime.Drained() && byFrame.Drained() && followUps.empty(); }

    void Poll(const TimeState& time, std::vector<InputEvent>& out) override;

private:
    struct Scheduled {
        double when;
        std::size_t order; // position in the script, so that events due together keep it
        InputEvent event;
        std::optional<InputEvent> followUp; // delivered one frame later (key and tap releases)
    };
    // Events of one kind of stamp, sorted by stamp on first use; those before `next` are delivered.
    struct Queue {
        std::vector<Scheduled> entries;
        std::size_t next = 0;
        bool sorted = true;

        void Add(Scheduled entry);
        bool Drained() const { return next == entries.size(); }
        // The entries due at `now` (stamp at or before it), removed from the queue.
        std::span<Scheduled> TakeDue(double now);
    };
    void Schedule(Queue& queue, double when, InputEvent event, std::optional<InputEvent> followUp);
    void Deliver(Scheduled& entry, std::vector<InputEvent>& out);

    Queue byTime;
    Queue byFrame;
    std::vector<InputEvent> followUps;
    std::vector<Scheduled*> due; // reused by each poll
    std::size_t added = 0;
    std::uint64_t frame = 0;
    double elapsed = 0;
};

} // namespace gatecrash::platform
