/*
 * Turns script text into input events and hands them out poll by poll. Parse cuts a line at its
 * comment and its semicolons, ParseLine reads the stamp and command of one piece, and AtTime or
 * AtFrame queues the result by kind of stamp. Poll advances the frame count and the clock, emits
 * the releases held over from the previous poll, then merges what both queues have due into script
 * order. Scripts built in code use the same two calls as the parser.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptEscapes.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace gatecrash::platform {
namespace {

// Float sums of frame times fall just short of round stamps.
constexpr double TIME_TOLERANCE = 1e-6;

// Carries the message alone; Parse catches it and adds the line number, which the code that throws
// does not know.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Consumes one event from left to right. Words are views into the caller's text, which must
// outlive them.
class LineReader {
public:
    explicit LineReader(std::string_view line) : rest(line) {}

    // Gives an empty view when nothing is left, which callers then reject as a bad number, key or
    // command.
    std::string_view Word() {
        SkipSpaces();
        const std::size_t end = rest.find_first_of(" \t");
        std::string_view word = rest.substr(0, end);
        rest.remove_prefix(word.size());
        return word;
    }
    std::string_view Rest() {
        SkipSpaces();
        return rest;
    }
    double Number(std::string_view what) { return ToNumber(Word(), what); }
    // from_chars stops at the first character that does not fit, so the end check is what refuses
    // "5x".
    static double ToNumber(std::string_view word, std::string_view what) {
        double value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (word.empty() || error != std::errc() || end != word.data() + word.size())
            throw ScriptError("expected " + std::string(what) + ", found '" + std::string(word) + "'");
        return value;
    }
    Vector2 Position() {
        const double x = Number("an x position");
        const double y = Number("a y position");
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    KeyCode Key() {
        const std::string_view word = Word();
        if (auto key = KeyCodeFromName(word)) return *key;
        throw ScriptError("unknown key '" + std::string(word) + "'");
    }
    void End() {
        if (!Rest().empty()) throw ScriptError("unexpected '" + std::string(rest) + "'");
    }

private:
    // With nothing but blanks left the search gives npos, and remove_prefix must not go past the
    // end, so the whole size is dropped instead.
    void SkipSpaces() {
        const std::size_t start = rest.find_first_not_of(" \t\r");
        rest.remove_prefix(start == std::string_view::npos ? rest.size() : start);
    }
    std::string_view rest;
};

struct ParsedEvent {
    InputEvent event;
    std::optional<InputEvent> followUp;
};

ParsedEvent ParseCommand(LineReader& reader) {
    const std::string_view command = reader.Word();
    ParsedEvent parsed;
    if (command == "down" || command == "move") {
        parsed.event = InputEvent::Pointer(
            command == "down" ? InputEventKind::PointerDown : InputEventKind::PointerMove, reader.Position());
    } else if (command == "up") {
        // Rest skips blanks but consumes no words, so Position can still read the coordinates
        // after this test.
        parsed.event = reader.Rest().empty()
                           ? InputEvent::Release()
                           : InputEvent::Pointer(InputEventKind::PointerUp, reader.Position());
    } else if (command == "tap") {
        parsed.event = InputEvent::Pointer(InputEventKind::PointerDown, reader.Position());
        parsed.followUp = InputEvent::Release();
    } else if (command == "key" || command == "keydown" || command == "keyup") {
        const KeyCode key = reader.Key();
        parsed.event =
            InputEvent::Key(command == "keyup" ? InputEventKind::KeyUp : InputEventKind::KeyDown, key);
        if (command == "key") parsed.followUp = InputEvent::Key(InputEventKind::KeyUp, key);
    } else if (command == "text") {
        // Rest leaves the typed text unread, so this branch returns before End, which would refuse
        // it as leftover input.
        parsed.event = InputEvent::Typed(ScriptEscapes::Unescape(reader.Rest()));
        return parsed;
    } else {
        throw ScriptError("unknown command '" + std::string(command) + "'");
    }
    reader.End();
    return parsed;
}

void ParseLine(ScriptedInput& script, std::string_view line) {
    LineReader reader(line);
    const std::string_view first = reader.Word();
    const bool byFrame = first == "frame";
    const double when = byFrame ? reader.Number("a frame number")
                                : LineReader::ToNumber(first, "a time in seconds or 'frame N'");
    // The round trip through an integer drops a fraction: 30 comes back as 30 and passes, 30.5
    // comes back as 30 and is refused. Negative values are tested first because converting them to
    // an unsigned type is undefined.
    if (when < 0 || (byFrame && when != static_cast<double>(static_cast<std::uint64_t>(when))))
        throw ScriptError(byFrame ? "a frame number must be a whole number >= 0" : "a time must be >= 0");
    ParsedEvent parsed = ParseCommand(reader);
    if (byFrame)
        script.AtFrame(static_cast<std::uint64_t>(when), std::move(parsed.event), std::move(parsed.followUp));
    else
        script.AtTime(when, std::move(parsed.event), std::move(parsed.followUp));
}

} // namespace

std::unique_ptr<ScriptedInput> ScriptedInput::Parse(std::string_view script) {
    auto parsed = std::make_unique<ScriptedInput>();
    std::istringstream lines{std::string(script)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The comment is cut off before the split, so a ";" inside it starts no event. Escapes
        // stay in place here, since the split must still see them.
        const std::string_view text = std::string_view(line).substr(0, ScriptEscapes::FindPlain(line, '#'));
        try {
            for (std::size_t start = 0; start <= text.size();) {
                // Without the min, npos + 1 would wrap start to 0 and the loop would not end. For
                // "a;b" the pieces end at 1 and 3, then start becomes 4 and passes the size. An
                // empty piece, as after a trailing ";", is skipped.
                const std::size_t end = std::min(ScriptEscapes::FindPlain(text, ';', start), text.size());
                const std::string_view event = text.substr(start, end - start);
                if (event.find_first_not_of(" \t\r") != std::string_view::npos) ParseLine(*parsed, event);
                start = end + 1;
            }
        } catch (const ScriptError& error) {
            Log::Error("Input script line " + std::to_string(number) + ": " + error.what());
            // Events already parsed are dropped with the object, so a script loads whole or not at
            // all.
            return nullptr;
        }
    }
    return parsed;
}

std::unique_ptr<ScriptedInput> ScriptedInput::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Input script '" + file.string() + "' cannot be read");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

void ScriptedInput::AtTime(double seconds, InputEvent event, std::optional<InputEvent> nextFrame) {
    Schedule(byTime, seconds, std::move(event), std::move(nextFrame));
}

void ScriptedInput::AtFrame(std::uint64_t frameNumber, InputEvent event,
                            std::optional<InputEvent> nextFrame) {
    Schedule(byFrame, static_cast<double>(frameNumber), std::move(event), std::move(nextFrame));
}

void ScriptedInput::Schedule(Queue& queue, double when, InputEvent event,
                             std::optional<InputEvent> followUp) {
    // Both queues draw from one counter, so order values are unique and can be compared across
    // them.
    queue.Add({when, added++, std::move(event), std::move(followUp)});
}

void ScriptedInput::Queue::Add(Scheduled entry) {
    // Comparing with the last entry is enough to notice disorder; the sort itself waits for
    // TakeDue, so adding many events costs one sort.
    if (!entries.empty() && entry.when < entries.back().when) sorted = false;
    entries.push_back(std::move(entry));
}

std::span<ScriptedInput::Scheduled> ScriptedInput::Queue::TakeDue(double now) {
    if (!sorted) {
        // Sorting starts at next so that delivered entries stay behind it and are not delivered
        // again. Stability keeps equal stamps in the order added.
        std::stable_sort(entries.begin() + static_cast<long>(next), entries.end(),
                         [](const Scheduled& a, const Scheduled& b) { return a.when < b.when; });
        sorted = true;
    }
    const std::size_t first = next;
    while (next < entries.size() && entries[next].when <= now)
        ++next;
    // The span points into entries, so it must be used before another Add can reallocate them.
    return std::span(entries).subspan(first, next - first);
}

void ScriptedInput::Deliver(Scheduled& entry, std::vector<InputEvent>& out) {
    out.push_back(std::move(entry.event));
    if (entry.followUp) followUps.push_back(std::move(*entry.followUp));
}

void ScriptedInput::Poll(const TimeState& time, std::vector<InputEvent>& out) {
    // Counting before the lookup makes the first poll frame 1.
    ++frame;
    elapsed += time.unscaledDeltaTime;
    // Old releases are taken out first, because Deliver refills followUps below and those new ones
    // must wait for the next poll.
    std::vector<InputEvent> releases = std::move(followUps);
    followUps.clear();
    for (InputEvent& event : releases)
        out.push_back(std::move(event));
    // Events due together fire in script order, whatever their stamps and kinds.
    due.clear();
    for (Scheduled& entry : byTime.TakeDue(elapsed + TIME_TOLERANCE))
        due.push_back(&entry);
    for (Scheduled& entry : byFrame.TakeDue(static_cast<double>(frame)))
        due.push_back(&entry);
    // Each queue yields its entries by stamp, so the merged list needs sorting by order: entry 4
    // from byFrame goes before entry 5 from byTime.
    std::sort(due.begin(), due.end(),
              [](const Scheduled* a, const Scheduled* b) { return a->order < b->order; });
    for (Scheduled* entry : due)
        Deliver(*entry, out);
}

} // namespace gatecrash::platform
