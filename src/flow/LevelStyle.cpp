/*
 * Picks the level's style from the first chunk kind of the road's current order and switches that
 * style on: its actors, camera target, speeds and hint. Everything happens once in OnCreate, so
 * the road's order, the joined path, the camera and the loaded level number must be in place
 * before it. A kind nobody owns, or a style that cannot be played, leads to the fallback style.
 */
#include "flow/LevelStyle.h"

#include "flow/CameraManager.h"
#include "flow/LevelManager.h"
#include "flow/WaterRun.h"
#include "platform/camera/Camera.h"
#include "platform/core/Core.h"
#include "platform/spline/SplineJoin.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "player/PlayerEngine.h"
#include "road/ChunkManager.h"

#include <algorithm>

namespace gatecrash {

using platform::Log;

// Static, so it outlives the component; when no style is found it keeps its previous value.
std::string LevelStyle::current;

namespace {
const auto registration = platform::ComponentRegistration<LevelStyle>("LevelStyle");

// The first kind of the chunk order in use; empty when the road follows no order.
std::string FirstKind() {
    const ChunkManager* road = ChunkManager::instance();
    if (!road || road->orders.empty()) return {};
    // An index outside the list is pulled to its nearest end: with three orders, 5 becomes 2 and
    // -1 becomes 0. The empty check above has to come first, since clamp needs an upper bound that
    // is not below the lower one.
    const int index = std::clamp(road->orderIndex, 0, static_cast<int>(road->orders.size()) - 1);
    const auto& order = road->orders[static_cast<std::size_t>(index)].order;
    return order.empty() ? std::string() : order.front().chunkType;
}
} // namespace

void LevelStyle::Style::Reflect(platform::FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "kinds", kinds);
    Field(v, "actors", actors);
    Field(v, "cameraTarget", cameraTarget);
    Field(v, "hint", hint);
    Field(v, "path", path);
    Field(v, "needsPath", needsPath);
    Field(v, "needsCamera", needsCamera);
}

void LevelStyle::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "styles", styles);
    Field(v, "fallback", fallback);
    Field(v, "hintText", hintText);
    Field(v, "lessonText", lessonText);
    Field(v, "levelHints", levelHints);
    Field(v, "speedGrowth", speedGrowth);
    Field(v, "maxSpeedFactor", maxSpeedFactor);
}

std::string LevelStyle::StyleOwning(const std::string& kind) const {
    // The first style listing the kind wins, so the order of styles matters when two share one.
    for (const Style& style : styles)
        if (std::find(style.kinds.begin(), style.kinds.end(), kind) != style.kinds.end()) return style.name;
    return {};
}

const LevelStyle::Style* LevelStyle::Find(const std::string& name) const {
    auto it = std::find_if(styles.begin(), styles.end(), [&](const Style& s) { return s.name == name; });
    return it == styles.end() ? nullptr : &*it;
}

const LevelStyle::Style* LevelStyle::Chosen() const {
    const std::string kind = FirstKind();
    const Style* style = Find(StyleOwning(kind));
    if (!style) Log::Error("LevelStyle: no style owns the chunk kind '" + kind + "'; playing " + fallback);
    else if (!Playable(*style)) Log::Error("LevelStyle: the " + style->name + " level cannot be played; playing " + fallback);
    else return style;
    // The fallback is not tested with Playable, and the result is null when it is not listed.
    return Find(fallback);
}

bool LevelStyle::Playable(const Style& style) const {
    // A path that is set but not yet joined counts as missing.
    if (style.needsPath && (!style.path || !style.path->Joined())) return false;
    return !style.needsCamera || platform::Camera::Main();
}

void LevelStyle::OnCreate() {
    const Style* style = Chosen();
    if (!style) {
        Log::Error("LevelStyle: the fallback style '" + fallback + "' is not listed; nothing is switched on");
        return;
    }
    current = style->name;
    Activate(*style);
    LEVEL_STYLE("style=" + style->name + " level=" + std::to_string(LevelManager::Level()));
}

void LevelStyle::Activate(const Style& style) {
    for (const auto& actor : style.actors)
        if (actor) actor->SetActive(true);
    // A style without a camera target leaves the camera following whatever it had.
    if (CameraManager* camera = CameraManager::inst.Get(); camera && style.cameraTarget)
        camera->targetPlayer = style.cameraTarget;
    ScaleSpeeds(style);
    ShowHint(style);
}

void LevelStyle::ScaleSpeeds(const Style& style) const {
    // Growth is linear from level 1 up to the cap: with a speedGrowth of 0.02 and a maxSpeedFactor
    // of 1.5, level 11 gives 1.2 and level 26 and later give 1.5.
    const float factor =
        std::min(maxSpeedFactor, 1.0f + speedGrowth * static_cast<float>(std::max(0, LevelManager::Level() - 1)));
    for (const auto& actor : style.actors) {
        if (!actor) continue;
        // Speeds are multiplied in place, so a second call would compound the factor, as would
        // listing one actor below another.
        for (Player* player : actor->GetComponentsInChildren<Player>()) player->speed *= factor;
        for (PlayerEngine* engine : actor->GetComponentsInChildren<PlayerEngine>()) engine->speed *= factor;
        for (WaterRun* walk : actor->GetComponentsInChildren<WaterRun>()) walk->speed *= factor;
    }
}

void LevelStyle::ShowHint(const Style& style) const {
    const int level = LevelManager::Level();
    // Levels count from 1 and the list from 0. With three entries, levels 1 to 3 show their lesson
    // in both texts; from level 4 on hintText shows the style's hint and lessonText is emptied.
    const bool early = level >= 1 && level <= static_cast<int>(levelHints.size());
    const std::string lesson = early ? levelHints[static_cast<std::size_t>(level - 1)] : std::string();
    if (hintText) hintText->SetText(early ? lesson : style.hint);
    if (lessonText) lessonText->SetText(lesson);
}

} // namespace gatecrash
