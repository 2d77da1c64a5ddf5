#pragma once

#include <string>
#include <string_view>

namespace gatecrash::platform {

// Input scripts give "#" (a comment) and ";" (the next event) a meaning on any line; a backslash makes the
// character after it plain, so typed text holding them, a backslash or leading spaces replays as typed.
struct ScriptEscapes {
    // `text` as a script writes it: every backslash, "#" and ";", and a leading space or tab, behind a
    // backslash.
    static std::string Escape(std::string_view text);
    // The escaped characters back as they were; a lone backslash at the end stays.
    static std::string Unescape(std::string_view text);
    // Index of the first `c` at or after `from` that no backslash escapes, or npos.
    static std::size_t FindPlain(std::string_view line, char c, std::size_t from = 0);
};

} // namespace gatecrash::platform
