/*
 * Passes each log line to one replaceable sink under a mutex that also guards the minimum level
 * and the swapping of sinks. The level filter sits in the default stderr sink, so an installed
 * sink receives lines of every level. LogCapture builds on the swap: it installs a sink that
 * appends to its own list and puts the previous one back when it is destroyed.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace gatecrash::platform {
namespace {

std::mutex logMutex;
LogLevel minimumLevel = LogLevel::Info;

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug: ";
    case LogLevel::Info:
        return "";
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    }
    return "";
}

void StderrSink(LogLevel level, std::string_view text) {
    if (level < minimumLevel) return;
    // A string_view need not end in a null character, so the length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = StderrSink;
    return sink;
}

} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    // Background timers may log too, so the sink is serialised.
    std::lock_guard lock(logMutex);
    // The sink runs with the mutex held and the mutex is not recursive, so a sink must not call
    // Log itself.
    CurrentSink()(level, text);
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(logMutex);
    minimumLevel = level;
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(logMutex);
    Sink previous = std::move(CurrentSink());
    // An empty function selects the stderr sink, so there is a callable one after each swap.
    CurrentSink() = sink ? std::move(sink) : Sink(StderrSink);
    return previous;
}

LogCapture::LogCapture() {
    previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // Nested captures must end in reverse order of creation, as each restores the sink it found.
    Log::SetSink(std::move(previous));
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& line) { return line.level == level && line.text == text; });
}

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) { return line.text == text; }));
}

bool LogCapture::HasErrors() const {
    return std::any_of(lines.begin(), lines.end(),
                       [](const LogLine& line) { return line.level == LogLevel::Error; });
}

} // namespace gatecrash::platform
