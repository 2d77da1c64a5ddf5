#include "app/ValidateCampaign.h"

#include "platform/assets/ContentRoot.h"
#include "platform/data/JsonFile.h"

#include <algorithm>
#include <set>

namespace gatecrash {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const json EMPTY_LIST = json::array();

const json& ListAt(const json& value, const char* key) {
    const auto it = value.find(key);
    return it != value.end() && it->is_array() ? *it : EMPTY_LIST;
}

std::string StringAt(const json& value, const char* key) {
    const auto it = value.find(key);
    return it != value.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool BoolAt(const json& value, const char* key) {
    const auto it = value.find(key);
    return it != value.end() && it->is_boolean() && it->get<bool>();
}

} // namespace

ValidateCampaign::ValidateCampaign(fs::path contentRoot, Report report)
    : root(std::move(contentRoot)), report(std::move(report)) {}

void ValidateCampaign::CheckScene(const json& scene, const std::string& sceneFile) {
    file = sceneFile;
    found.clear();
    byId.clear();
    const json& objects = ListAt(scene, "objects");
    for (std::size_t i = 0; i < objects.size(); ++i)
        Collect(objects[i], "/objects/" + std::to_string(i), StringAt(objects[i], "id"));
    for (const Found* style : Components("LevelStyle"))
        CheckStyles(*style);
    for (const Found* finish : Components("FinishPlates"))
        CheckFinishPlates(*finish);
}

void ValidateCampaign::Collect(const json& object, const std::string& path, const std::string& idPath) {
    if (!object.is_object()) return;
    if (!idPath.empty()) byId[idPath] = &object;
    const json& components = ListAt(object, "components");
    for (std::size_t j = 0; j < components.size(); ++j)
        found.push_back({path + "/components/" + std::to_string(j), &object, &components[j]});
    const json& children = ListAt(object, "children");
    for (std::size_t k = 0; k < children.size(); ++k) {
        const std::string id = StringAt(children[k], "id");
        const std::string name = StringAt(children[k], "name");
        Collect(children[k], path + "/children/" + std::to_string(k),
                !id.empty() ? id : (idPath.empty() || name.empty() ? std::string() : idPath + "/" + name));
    }
}

const json* ValidateCampaign::Resolve(const json& ref) const {
    const std::string target = ref.is_object() ? StringAt(ref, "ref") : std::string();
    const auto it = byId.find(target);
    return it == byId.end() ? nullptr : it->second;
}

std::vector<const ValidateCampaign::Found*> ValidateCampaign::Components(const std::string& type) const {
    std::vector<const Found*> matching;
    for (const Found& entry : found)
        if (StringAt(*entry.component, "type") == type) matching.push_back(&entry);
    return matching;
}

bool ValidateCampaign::HasComponent(const json& object, const std::string& type, bool inChildren) const {
    for (const json& component : ListAt(object, "components"))
        if (StringAt(component, "type") == type) return true;
    if (!inChildren) return false;
    const json& children = ListAt(object, "children");
    return std::any_of(children.begin(), children.end(),
                       [&](const json& child) { return HasComponent(child, type, true); });
}

void ValidateCampaign::CheckStyles(const Found& style) {
    const json& styles = ListAt(*style.component, "styles");
    for (std::size_t i = 0; i < styles.size(); ++i)
        CheckStyle(styles[i], style.path + "/styles/" + std::to_string(i));
    CheckFirstKinds(style);
}

void ValidateCampaign::CheckStyle(const json& style, const std::string& path) {
    bool train = false;
    bool water = false;
    for (const json& actor : ListAt(style, "actors")) {
        const json* object = Resolve(actor);
        train = train || (object && HasComponent(*object, "PlayerEngine", true));
        water = water || (object && HasComponent(*object, "CharacterController", true));
    }
    if (train && !BoolAt(style, "needsPath"))
        Problem(path + "/needsPath",
                "a runner-train style must set needsPath, so a road without anchors is played solo");
    if (train) {
        const auto pathRef = style.find("path");
        const json* spline = pathRef == style.end() ? nullptr : Resolve(*pathRef);
        if (!spline || !HasComponent(*spline, "SplineComputer", false) ||
            !HasComponent(*spline, "SplineJoin", false))
            Problem(path + "/path",
                    "a runner-train style needs a path: an object with a SplineComputer and a SplineJoin");
    }
    if (water) {
        const bool camera = std::any_of(found.begin(), found.end(), [](const Found& entry) {
            return StringAt(*entry.component, "type") == "Camera" &&
                   StringAt(*entry.object, "tag") == "MainCamera";
        });
        if (!camera)
            Problem(path, "a water style needs a main camera (a Camera tagged MainCamera) to aim its taps");
    }
}

void ValidateCampaign::CheckFirstKinds(const Found& style) {
    std::set<std::string> owned;
    for (const json& entry : ListAt(*style.component, "styles"))
        for (const json& kind : ListAt(entry, "kinds"))
            if (kind.is_string()) owned.insert(kind.get<std::string>());
    for (const Found* road : Components("ChunkManager")) {
        const json& orders = ListAt(*road->component, "orders");
        for (std::size_t i = 0; i < orders.size(); ++i) {
            const json& order = ListAt(orders[i], "order");
            const std::string kind = order.empty() ? std::string() : StringAt(order.front(), "chunkType");
            if (!owned.contains(kind))
                Problem(road->path + "/orders/" + std::to_string(i) + "/order/0",
                        "chunk kind '" + kind + "' starts a level but no LevelStyle style plays it");
        }
    }
}

void ValidateCampaign::CheckFinishPlates(const Found& finish) {
    const auto plates = finish.component->find("plates");
    const std::string bundle = plates == finish.component->end() ? "" : StringAt(*plates, "bundle");
    const std::string asset = plates == finish.component->end() ? "" : StringAt(*plates, "asset");
    const bool named =
        platform::ContentRoot::IsSingleName(bundle) && platform::ContentRoot::IsSingleName(asset);
    const std::optional<json> row =
        named ? platform::JsonFile::Read(root / "bundles" / bundle / (asset + ".json")) : std::nullopt;
    const json& roots = row ? ListAt(*row, "objects") : EMPTY_LIST;
    const json& children = roots.empty() ? EMPTY_LIST : ListAt(roots.front(), "children");
    const bool hasPlates = !roots.empty() && HasComponent(roots.front(), "RankPlatform", false) &&
                           std::any_of(children.begin(), children.end(), [&](const json& child) {
                               return HasComponent(child, "RankPlate", false);
                           });
    if (!hasPlates)
        Problem(finish.path + "/plates", "the rank plate row '" + bundle + "/" + asset +
                                             "' needs a RankPlatform root with RankPlate children");
}

} // namespace gatecrash
