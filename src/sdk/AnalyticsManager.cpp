/*
 * Passes level starts and finishes on to listeners through static events, so game code can report
 * them without holding the component. The component itself handles initialization and its retry on
 * reconnection.
 */
#include "sdk/AnalyticsManager.h"

#include "platform/core/TypeRegistry.h"
#include "sdk/QELSDKManager.h"

namespace gatecrash::QELSDK {

platform::Event<> AnalyticsManager::OnGameStartedEvent;
platform::Event<bool> AnalyticsManager::OnGameFinishedEvent;
int AnalyticsManager::currentLevel = 0;
bool AnalyticsManager::initialized = false;

namespace {
const auto registration = platform::ComponentRegistration<AnalyticsManager>("AnalyticsManager")
                              .Method("Initialize", &AnalyticsManager::Initialize);
} // namespace

void AnalyticsManager::OnCreate() {
    Initialize();
    QELSDKManager* manager = QELSDKManager::inst();
    // A failed start is retried when the connection comes back.
    if (!IsInitialized() && manager)
        reconnectToken = manager->OnReConnectToInternet.Subscribe([this] { Initialize(); });
}

// The handler captures this, so it must be removed before the component goes. The manager may
// already be gone, and a token of 0 means nothing was subscribed.
void AnalyticsManager::OnDestroy() {
    if (QELSDKManager* manager = QELSDKManager::inst(); manager && reconnectToken)
        manager->OnReConnectToInternet.Unsubscribe(reconnectToken);
}

void AnalyticsManager::OnGameStarted(int level) {
    // Set before the event is raised because listeners such as EventLogFile read the level from
    // here.
    currentLevel = level;
    OnGameStartedEvent.Invoke();
}

void AnalyticsManager::OnGameFinished(bool isLevelCompleted) {
    OnGameFinishedEvent.Invoke(isLevelCompleted);
}

void AnalyticsManager::OnGameFinished(bool isLevelCompleted, int /*score*/) {
    OnGameFinished(isLevelCompleted);
}

} // namespace gatecrash::QELSDK
