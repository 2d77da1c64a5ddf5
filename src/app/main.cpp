#include "platform/core/Engine.h"
#include "platform/core/Log.h"

int main() {
    gatecrash::platform::Engine engine;
    engine.Frame(0);
    gatecrash::platform::Log::Info("Gatecrash engine started; no game content is loaded yet.");
    return 0;
}
