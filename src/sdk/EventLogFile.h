#pragma once

#include "platform/core/Event.h"
#include "sdk/AdsManager.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace gatecrash::QELSDK {

// The SDK's file integration: every ad request and analytics event becomes one JSON line appended to a file
// (analytics.jsonl in the data folder). Only event names and game values are written, never configuration
// keys or tokens.
class EventLogFile {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    explicit EventLogFile(std::filesystem::path file);
    ~EventLogFile();
    EventLogFile(const EventLogFile&) = delete;
    EventLogFile& operator=(const EventLogFile&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    void WriteAdRequest(const AdsManager::Request& request);
    void WriteGameStarted();
    void WriteGameFinished(bool isLevelCompleted);
    void WriteLine(const std::string& line);

    std::filesystem::path path;
    std::ofstream out;
    platform::Event<const AdsManager::Request&>::Token adToken = 0;
    platform::Event<>::Token startedToken = 0;
    platform::Event<bool>::Token finishedToken = 0;
};

} // namespace gatecrash::QELSDK
