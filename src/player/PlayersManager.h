#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gatecrash {

class PlayerEngine;

// The train's registry on its root: how runners reach the engine, and where the train reports the outcome.
class PlayersManager : public platform::Component {
public:
    static PlayersManager* inst() { return instance.Get(); }

    platform::Ref<PlayerEngine> playerEngine;

    void OnGameFinished(bool isCompeleted);

protected:
    void OnCreate() override;

private:
    static platform::Ref<PlayersManager> instance;
};

} // namespace gatecrash
