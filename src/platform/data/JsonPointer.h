#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gatecrash::platform {

// The JSON pointer of the value being read (e.g. "/objects/2/components/0/speed"), for messages.
class JsonPointer {
public:
    JsonPointer() = default;
    explicit JsonPointer(std::string start) : text(std::move(start)) {}

    // Appends one step for as long as it lives.
    class Step {
    public:
        Step(JsonPointer& pointer, std::string_view key)
            : pointer(pointer), previousLength(pointer.Push(key)) {}
        Step(JsonPointer& pointer, std::size_t index)
            : pointer(pointer), previousLength(pointer.Push(index)) {}
        ~Step() { pointer.Pop(previousLength); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        JsonPointer& pointer;
        std::size_t previousLength;
    };

    // Push answers the length to Pop back to.
    std::size_t Push(std::string_view key);
    std::size_t Push(std::size_t index);
    void Pop(std::size_t length) { text.resize(length); }

    const std::string& Str() const { return text; }
    std::string Child(std::string_view key) const;
    std::string Child(std::size_t index) const;

private:
    static void Append(std::string& out, std::string_view key);
    std::string text;
};

} // namespace gatecrash::platform
