/*
 * Lets typed text share a script line with characters that have a meaning there, by putting a
 * backslash before them. Unescape undoes Escape, and FindPlain finds a character that is not
 * escaped.
 */
#include "platform/input/ScriptEscapes.h"

namespace gatecrash::platform {

namespace {
constexpr char ESCAPE = '\\';
} // namespace

std::string ScriptEscapes::Escape(std::string_view text) {
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Spaces before the first character are skipped as the gap after the command.
        const bool leadingSpace = i == 0 && (c == ' ' || c == '\t');
        if (c == ESCAPE || c == '#' || c == ';' || leadingSpace) escaped += ESCAPE;
        escaped += c;
    }
    return escaped;
}

std::string ScriptEscapes::Unescape(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (text[i] == ESCAPE && i + 1 < text.size()) ++i;
        plain += text[i];
    }
    return plain;
}

std::size_t ScriptEscapes::FindPlain(std::string_view line, char c, std::size_t from) {
    for (std::size_t i = from; i < line.size(); ++i) {
        // Steps over the escaped character too: searching "a\;b;c" for ';' from 0 gives 4, not 2.
        if (line[i] == ESCAPE)
            ++i;
        else if (line[i] == c)
            return i;
    }
    return std::string_view::npos;
}

} // namespace gatecrash::platform
