/*
 * Listens to ad requests and analytics events and appends each as one line of JSON. The
 * constructor subscribes and the destructor unsubscribes, so recording lasts exactly as long as
 * the object. Each handler starts from Stamped, adds its own values and ends in WriteLine.
 */
#include "sdk/EventLogFile.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "sdk/AnalyticsManager.h"

#include <nlohmann/json.hpp>

namespace gatecrash::QELSDK {

namespace {
nlohmann::json Stamped(const char* event) {
    return {{"event", event}, {"frame", platform::Time::FrameCount()}, {"time", platform::Time::Elapsed()}};
}
} // namespace

// Opens through the member path, since file has been moved from by then; this relies on path being
// declared before out.
EventLogFile::EventLogFile(std::filesystem::path file) : path(std::move(file)), out(path, std::ios::app) {
    if (!out)
        platform::Log::Warning("QELSDK: cannot open " + path.string() + "; SDK events are not recorded");
    // Subscribes even if the file did not open; WriteLine then drops the lines.
    adToken = AdsManager::OnRequest.Subscribe([this](const AdsManager::Request& r) { WriteAdRequest(r); });
    startedToken = AnalyticsManager::OnGameStartedEvent.Subscribe([this] { WriteGameStarted(); });
    finishedToken =
        AnalyticsManager::OnGameFinishedEvent.Subscribe([this](bool won) { WriteGameFinished(won); });
}

// The handlers capture this, so none may stay subscribed after destruction.
EventLogFile::~EventLogFile() {
    AdsManager::OnRequest.Unsubscribe(adToken);
    AnalyticsManager::OnGameStartedEvent.Unsubscribe(startedToken);
    AnalyticsManager::OnGameFinishedEvent.Unsubscribe(finishedToken);
}

void EventLogFile::WriteAdRequest(const AdsManager::Request& request) {
    nlohmann::json line = Stamped("ad_request");
    line["operation"] = request.operation;
    line["force"] = request.force;
    WriteLine(line.dump());
}

void EventLogFile::WriteGameStarted() {
    nlohmann::json line = Stamped("game_started");
    // The event carries no level, so it is taken from the static set just before.
    line["level"] = AnalyticsManager::currentLevel;
    WriteLine(line.dump());
}

void EventLogFile::WriteGameFinished(bool isLevelCompleted) {
    nlohmann::json line = Stamped("game_finished");
    line["level"] = AnalyticsManager::currentLevel;
    line["completed"] = isLevelCompleted;
    WriteLine(line.dump());
}

void EventLogFile::WriteLine(const std::string& line) {
    if (!out) return;
    out << line << '\n';
    // Flushed per line so that events already written are not left in the stream's buffer if the
    // game crashes.
    out.flush();
}

} // namespace gatecrash::QELSDK
