#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameEvents.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace gatecrash {

namespace platform {
class SplineJoin;
class Text;
class Transform;
} // namespace platform

inline const platform::GameEventKind LEVEL_STYLE{"level-style"};

// Picks how the level is played from the level's own data: the first chunk kind of the chunk order in use
// names a style (each style lists the kinds it owns), and that style's actors and HUD are switched on, the
// camera follows its body and its speeds grow with the level. Place it after the road, its spline join and
// the camera rig, and keep every style's actors inactive in the scene data. A style whose needs are not met
// (a joined path, a main camera) logs an error and the fallback style is played on the same road.
class LevelStyle : public platform::Component {
public:
    struct Style {
        std::string name;
        std::vector<std::string> kinds;
        std::vector<platform::Ref<platform::SceneObject>> actors;
        platform::Ref<platform::Transform> cameraTarget;
        std::string hint;
        // The spline join its actors ride; with `needsPath` the style is played only once it found the road's
        // anchors, and a missing join makes the level unplayable too.
        platform::Ref<platform::SplineJoin> path;
        bool needsPath = false;
        bool needsCamera = false;

        void Reflect(platform::FieldVisitor& v);
    };

    std::vector<Style> styles;
    std::string fallback = "Solo";
    // The main menu's hint: the level's own hint for the first levels, else its style's.
    platform::Ref<platform::Text> hintText;
    // Shown while the first levels are played, with their own hint; empty on later levels.
    platform::Ref<platform::Text> lessonText;
    // Hints for the first levels, by level number from 1.
    std::vector<std::string> levelHints;
    // Forward speed grows by this share of the base speed per level, up to maxSpeedFactor times it.
    float speedGrowth = 0.02f;
    float maxSpeedFactor = 1.6f;

    // The style in play in the current scene; empty before one was chosen.
    static const std::string& Current() { return current; }
    // The name of the style that owns `kind`; empty when none does.
    std::string StyleOwning(const std::string& kind) const;

    void Reflect(platform::FieldVisitor& v) override;
    void OnCreate() override;

private:
    const Style* Chosen() const;
    const Style* Find(const std::string& name) const;
    bool Playable(const Style& style) const;
    void Activate(const Style& style);
    void ScaleSpeeds(const Style& style) const;
    void ShowHint(const Style& style) const;

    static std::string current;
};

} // namespace gatecrash
