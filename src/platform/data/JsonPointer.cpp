/*
 * Builds the escaped path text, either in place through Push or on a copy through Child, with
 * Append doing the escaping for both.
 */
#include "platform/data/JsonPointer.h"

namespace gatecrash::platform {

std::size_t JsonPointer::Push(std::string_view key) {
    std::size_t length = text.size();
    Append(text, key);
    return length;
}

std::size_t JsonPointer::Push(std::size_t index) {
    return Push(std::to_string(index));
}

std::string JsonPointer::Child(std::string_view key) const {
    std::string out = text;
    Append(out, key);
    return out;
}

std::string JsonPointer::Child(std::size_t index) const {
    return Child(std::to_string(index));
}

void JsonPointer::Append(std::string& out, std::string_view key) {
    out += '/';
    for (char c : key) {
        // Escaping one character at a time keeps the "~" of an added "~1" from being escaped
        // again: "a/b" becomes "/a~1b".
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
}

} // namespace gatecrash::platform
