/*
 * Holds one parsed scene at a time against the campaign's rules. CheckScene notes the file name,
 * wraps the scene in a TemplateView and hands its LevelStyle and FinishPlates components to their
 * checks, which read the raw fields through FieldLookup. Roads are reached from a LevelStyle, so a
 * scene without one gets no check of its chunk orders here. Faults go through Problem, which joins
 * the JSON path built on the way down to the noted file name.
 */
#include "app/ValidateCampaign.h"

#include "platform/assets/ContentRoot.h"
#include "platform/data/SceneData.h"

#include <algorithm>
#include <set>

namespace gatecrash {

namespace fs = std::filesystem;
using platform::RefValue;
using platform::Template;

namespace {

const FieldLookup::Fields& FieldsOf(const TemplateView& scene, std::size_t component) {
    return scene.Data().Components()[component].fields.fields;
}

// The object a reference field points at (itself or through one of its components), if it is in the scene.
const RefValue* Target(const FieldLookup::Fields& fields, std::string_view name) {
    const auto* ref = FieldLookup::As<RefValue>(FieldLookup::Find(fields, name));
    return ref && ref->IsInternal() ? ref : nullptr;
}

// List items carry their value directly, so no lookup by name is needed as in the overload above.
// Null means the item holds no reference or one that is not internal.
const RefValue* Target(const platform::FieldNode& item) {
    const auto* ref = std::get_if<RefValue>(&item.value);
    return ref && ref->IsInternal() ? ref : nullptr;
}

// The tag belongs to the object and not to the Camera component, hence the step through Owner. A
// scene with no cameras gives false.
bool HasMainCamera(const TemplateView& scene) {
    const std::vector<std::size_t> cameras = scene.ComponentsOf("Camera");
    return std::any_of(cameras.begin(), cameras.end(), [&](std::size_t camera) {
        return scene.Data().Objects()[scene.Owner(camera)].tag == "MainCamera";
    });
}

} // namespace

ValidateCampaign::ValidateCampaign(fs::path contentRoot, Report report)
    : root(std::move(contentRoot)), report(std::move(report)) {}

void ValidateCampaign::CheckScene(const Template& scene, const std::string& sceneFile) {
    // Set before any check runs, because Problem reads it; one validator can then serve several
    // scenes in turn.
    file = sceneFile;
    const TemplateView view(scene);
    for (std::size_t style : view.ComponentsOf("LevelStyle"))
        CheckStyles(view, style);
    for (std::size_t finish : view.ComponentsOf("FinishPlates"))
        CheckFinishPlates(view, finish);
}

void ValidateCampaign::CheckStyles(const TemplateView& scene, std::size_t style) {
    const FieldLookup::Fields& styles = FieldLookup::Items(FieldsOf(scene, style), "styles");
    for (std::size_t i = 0; i < styles.size(); ++i)
        CheckStyle(scene, FieldLookup::Record(styles[i]),
                   scene.ComponentPath(style) + "/styles/" + std::to_string(i));
    // Runs once per LevelStyle component, after its entries, and compares the roads with the kinds
    // of that component alone.
    CheckFirstKinds(scene, style);
}

void ValidateCampaign::CheckStyle(const TemplateView& scene, const FieldLookup::Fields& style,
                                  const std::string& path) {
    bool train = false;
    bool water = false;
    // What the actors carry decides which rules apply: one matching actor is enough, and a style
    // can count as both train and water.
    for (const platform::FieldNode& actor : FieldLookup::Items(style, "actors")) {
        const RefValue* object = Target(actor);
        // Index 0 is a real object, so the pointer and not the index tells whether there is a
        // target; the tests below check it first.
        const auto at = object ? static_cast<std::size_t>(object->object) : 0;
        train = train || (object && scene.TreeHasComponent(at, "PlayerEngine"));
        water = water || (object && scene.TreeHasComponent(at, "CharacterController"));
    }
    // The fallback makes a missing needsPath count as false, so leaving it out is reported like an
    // explicit false.
    if (train && !FieldLookup::ValueOr(style, "needsPath", false))
        Problem(path + "/needsPath",
                "a runner-train style must set needsPath, so a road without anchors is played solo");
    if (train) {
        const RefValue* spline = Target(style, "path");
        const auto at = spline ? static_cast<std::size_t>(spline->object) : 0;
        // Both components must sit on the referenced object itself. A style that also lacks
        // needsPath gets two problems, since the two tests are independent.
        if (!spline || !scene.HasComponent(at, "SplineComputer") || !scene.HasComponent(at, "SplineJoin"))
            Problem(path + "/path",
                    "a runner-train style needs a path: an object with a SplineComputer and a SplineJoin");
    }
    if (water && !HasMainCamera(scene))
        Problem(path, "a water style needs a main camera (a Camera tagged MainCamera) to aim its taps");
}

void ValidateCampaign::CheckFirstKinds(const TemplateView& scene, std::size_t style) {
    std::set<std::string> owned;
    for (const platform::FieldNode& entry : FieldLookup::Items(FieldsOf(scene, style), "styles"))
        for (const platform::FieldNode& kind : FieldLookup::Items(FieldLookup::Record(entry), "kinds"))
            if (const auto* name = std::get_if<std::string>(&kind.value)) owned.insert(*name);
    for (std::size_t road : scene.ComponentsOf("ChunkManager")) {
        const FieldLookup::Fields& orders = FieldLookup::Items(FieldsOf(scene, road), "orders");
        for (std::size_t i = 0; i < orders.size(); ++i) {
            const FieldLookup::Fields& order = FieldLookup::Items(FieldLookup::Record(orders[i]), "order");
            // front() is undefined on an empty list, so emptiness is tested first.
            const std::string kind =
                order.empty()
                    ? std::string()
                    : FieldLookup::ValueOr<std::string>(FieldLookup::Record(order.front()), "chunkType", "");
            // Only the first entry of an order is compared, as it is the one that opens a level.
            // For the second order of a road the reported path ends in /orders/1/order/0.
            if (!owned.contains(kind))
                Problem(scene.ComponentPath(road) + "/orders/" + std::to_string(i) + "/order/0",
                        "chunk kind '" + kind + "' starts a level but no LevelStyle style plays it");
        }
    }
}

void ValidateCampaign::CheckFinishPlates(const TemplateView& scene, std::size_t finish) {
    const platform::AssetReference plates =
        FieldLookup::ValueOr(FieldsOf(scene, finish), "plates", platform::AssetReference{});
    // Both names become parts of a file path below, so they are tested before the join; if either
    // fails, no file is opened.
    const bool named = platform::ContentRoot::IsSingleName(plates.bundle) &&
                       platform::ContentRoot::IsSingleName(plates.asset);
    const std::optional<Template> row =
        named ? platform::SceneData::ParseFile(root / "bundles" / plates.bundle / (plates.asset + ".json"))
              : std::nullopt;
    // The row's root is taken to be object 0, so a file without objects must not get a view. The
    // view is built from row, which is declared first and therefore outlives it.
    const std::optional<TemplateView> rowView =
        row && !row->Objects().empty() ? std::optional<TemplateView>(std::in_place, *row) : std::nullopt;
    const std::vector<std::size_t> children = rowView ? rowView->Children(0) : std::vector<std::size_t>();
    const bool hasPlates = rowView && rowView->HasComponent(0, "RankPlatform") &&
                           std::any_of(children.begin(), children.end(), [&](std::size_t child) {
                               return rowView->HasComponent(child, "RankPlate");
                           });
    // One message covers each way to fail: a refused name, a file that does not parse, no objects,
    // no RankPlatform on the root, or no RankPlate among its children.
    if (!hasPlates)
        Problem(scene.ComponentPath(finish) + "/plates",
                "the rank plate row '" + plates.bundle + "/" + plates.asset +
                    "' needs a RankPlatform root with RankPlate children");
}

} // namespace gatecrash
