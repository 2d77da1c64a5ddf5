/*
 * Checks a content folder, prints each problem on a line and ends with "ok" or the count, which
 * also decides the exit status. Problems arrive through Reporter from the checkers and through the
 * log sink from whatever logs a warning or worse, and both ways end in Problem, which does the
 * counting. CheckBundles parses the bundle templates into a shared map, and the later steps look
 * them up there. For each scene named in build.json, the fields of its ChunkManager are played
 * into a plain object, whose references are then followed to the road pieces.
 */
#include "app/Validate.h"

#include "app/ContentChecks.h"
#include "app/SoundsCheck.h"
#include "app/ValidateCampaign.h"
#include "app/ValidateCycles.h"
#include "app/ValidateFiles.h"
#include "app/ValidatePhysics.h"

#include "platform/assets/ContentRoot.h"
#include "platform/core/Log.h"
#include "platform/data/FieldPlayer.h"
#include "platform/data/JsonFile.h"
#include "platform/data/SceneData.h"
#include "road/Chunk.h"
#include "road/ChunkManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace gatecrash {

namespace fs = std::filesystem;
using platform::Template;

namespace {

std::string TemplatePath(const platform::AssetReference& reference) {
    return "bundles/" + reference.bundle + "/" + reference.asset + ".json";
}

// Directory order is unspecified, so the entries are sorted to keep reports in the same order from
// run to run. A folder that cannot be opened gives an empty list, not an exception.
std::vector<fs::path> SortedEntries(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator();
         it.increment(error))
        entries.push_back(it->path());
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Gives the lowest index whose parent matches, or -1 for an object without children; callers must
// test for that before using it as an index.
int FirstChild(const Template& data, int parent) {
    const auto& objects = data.Objects();
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i].parent == parent) return static_cast<int>(i);
    return -1;
}

int LastChild(const Template& data, int parent) {
    const auto& objects = data.Objects();
    // The decrement sits in the test because the index is unsigned: a loop written with i >= 0
    // would never end.
    for (std::size_t i = objects.size(); i-- > 0;)
        if (objects[i].parent == parent) return static_cast<int>(i);
    return -1;
}

// The result points into the template and is valid only as long as it is. Records without a type
// are passed over.
const Template::ComponentRecord* FindComponent(const Template& data, int object, std::string_view type) {
    const Template::ObjectRecord& record = data.Objects()[static_cast<std::size_t>(object)];
    for (int i = record.firstComponent; i < record.firstComponent + record.componentCount; ++i) {
        const Template::ComponentRecord& component = data.Components()[static_cast<std::size_t>(i)];
        if (component.type && component.type->name == type) return &component;
    }
    return nullptr;
}

// A component's recorded fields played into a standalone instance (no scene, no creation hooks).
template <class T> void Play(const Template::ComponentRecord& record, T& component) {
    platform::FieldPlayer player(record.fields, {}, {});
    component.Reflect(player);
}

} // namespace

Validate::Validate(fs::path contentRoot, std::ostream& out) : root(std::move(contentRoot)), out(out) {}

int Validate::Run() {
    // Validation is strict: what play only warns about (an unknown field, say) is a problem here.
    auto previous = platform::Log::SetSink([this](platform::LogLevel level, std::string_view text) {
        if (level >= platform::LogLevel::Warning) Problem("", ContentChecks::Relative(root, text));
    });
    try {
        ValidateFiles::Check(root, Reporter());
        // Fills templates, which the cycle check and CheckScenes read, so it has to come before
        // both.
        CheckBundles();
        ValidateCycles::Check(templates, Reporter());
        CheckScenes();
        ContentChecks(root, Reporter()).Run();
        CheckSounds(root);
    } catch (const fs::filesystem_error& error) {
        // An unreadable folder skips the checks that are left but still counts as a problem, so
        // the run cannot end in "ok".
        Problem("", std::string("the content folder cannot be read: ") + error.what());
    }
    // The sink installed above captures this object, so the former one is put back before Run
    // returns.
    platform::Log::SetSink(previous);
    if (problems == 0)
        out << "ok\n";
    else
        out << problems << (problems == 1 ? " problem\n" : " problems\n");
    return problems == 0 ? OK : PROBLEMS;
}

ProblemSink Validate::Reporter() {
    return [this](const std::string& file, const std::string& text) { Problem(file, text); };
}

void Validate::Problem(const std::string& file, const std::string& text) {
    ++problems;
    out << (file.empty() ? "" : file + ": ") << text << '\n';
}

void Validate::CheckBundles() {
    for (const fs::path& bundle : SortedEntries(root / "bundles")) {
        std::error_code error;
        if (!fs::is_directory(bundle, error)) continue;
        for (const fs::path& file : SortedEntries(bundle)) {
            if (file.extension() != ".json" || !platform::ContentRoot::IsInside(root, file)) continue;
            const platform::AssetReference reference{bundle.filename().string(), file.stem().string()};
            std::optional<Template> data = platform::SceneData::ParseFile(file);
            // The piece checks take object 0 as the root of the whole template, which holds only
            // when there is a single root.
            if (data && data->RootCount() != 1)
                Problem(TemplatePath(reference), "a template needs exactly one root object, found " +
                                                     std::to_string(data->RootCount()));
            // The entry is made even when the file is bad and then stays null. Load can so tell a
            // broken template, which needs no second report, from one that does not exist.
            auto& slot = templates[{reference.bundle, reference.asset}];
            // Has to run before the next line, which moves the template into the map.
            if (data) ValidatePhysics::Check(*data, TemplatePath(reference), Reporter());
            if (data && data->RootCount() == 1) slot = std::make_shared<const Template>(std::move(*data));
        }
    }
}

void Validate::CheckScenes() {
    std::optional<nlohmann::json> build = platform::JsonFile::Read(root / "build.json");
    if (!build) return;
    const auto scenes = build->find("scenes");
    if (scenes == build->end() || !scenes->is_array()) {
        Problem("build.json", "expected { \"scenes\": [names] }");
        return;
    }
    for (const auto& name : *scenes) {
        // Tested before the name becomes part of a path, so only single file names are ever joined
        // to the scenes folder.
        if (!name.is_string() || !platform::ContentRoot::IsSingleName(name.get<std::string>())) {
            Problem("build.json", "a scene name must be a single file name, found " + name.dump());
            continue;
        }
        const std::string file = "scenes/" + name.get<std::string>() + ".json";
        std::optional<Template> scene = platform::SceneData::ParseFile(root / file);
        if (!scene) continue;
        ValidatePhysics::Check(*scene, file, Reporter());
        ValidateCampaign(root, Reporter()).CheckScene(*scene, file);
        for (std::size_t i = 0; i < scene->Components().size(); ++i) {
            const auto* type = scene->Components()[i].type;
            if (type && type->name == "ChunkManager") CheckChunkManager(*scene, i, file);
        }
    }
}

// Checks only what the manager's way of building uses. Stop needs nothing; Sequence needs the
// creation order, the classes and, unless random, the orders; Custom needs its own list. Start and
// end pieces are checked for every way but Stop.
void Validate::CheckChunkManager(const Template& scene, std::size_t component, const std::string& file) {
    ChunkManager manager;
    Play(scene.Components()[component], manager);
    using Way = ChunkManager::InitializeWay;
    if (manager.initializeWay == Way::Stop) return;
    CheckPiece(manager.startChunk, Piece::Start, "", file);
    if (manager.initializeWay == Way::Sequence) {
        CheckCreationOrder(scene, component, file);
        if (!manager.random) CheckOrders(manager, file);
        CheckClasses(manager, file);
    }
    if (manager.initializeWay == Way::Custom)
        for (const auto& reference : manager.customChunks)
            CheckPiece(reference, Piece::Chunk, "", file);
    if (manager.endChunk.empty())
        Problem(file, "ChunkManager: endChunk is empty, so the road has no end piece");
    else
        CheckPiece(manager.endChunk.front(), Piece::End, "", file);
}

// The position in the component list stands for the order of creation. With the ChunkManager at
// index 5, a LevelManager at 3 passes, while one at 7 is reported as if there were none.
void Validate::CheckCreationOrder(const Template& scene, std::size_t component, const std::string& file) {
    for (const char* needed : {"LevelManager", "FixedSelectionManager"}) {
        const auto& components = scene.Components();
        const bool before =
            std::any_of(components.begin(), components.begin() + static_cast<long>(component),
                        [&](const auto& record) { return record.type && record.type->name == needed; });
        if (!before) Problem(file, std::string("ChunkManager: a ") + needed + " must be created before it");
    }
}

void Validate::CheckOrders(const ChunkManager& manager, const std::string& file) {
    if (manager.orders.empty()) Problem(file, "ChunkManager: no chunk orders");
    for (std::size_t i = 0; i < manager.orders.size(); ++i) {
        const std::string which = "ChunkManager: order " + std::to_string(i);
        if (manager.orders[i].order.empty()) Problem(file, which + " has no chunks");
        for (const ChunkType& kind : manager.orders[i].order) {
            // An order lists kinds, not templates, so each kind must match the chunkType of some
            // class. With classes "a" and "b", an order "a, c" is reported for "c".
            const bool known =
                std::any_of(manager.chunkClasses.begin(), manager.chunkClasses.end(),
                            [&](const auto& chunkClass) { return chunkClass.chunkType == kind.chunkType; });
            if (!known)
                Problem(file, which + " names kind '" + kind.chunkType + "', which has no chunk class");
        }
    }
}

void Validate::CheckClasses(const ChunkManager& manager, const std::string& file) {
    if (manager.chunkClasses.empty()) Problem(file, "ChunkManager: no chunk classes");
    std::set<std::string> kinds;
    // Shared by all classes, so a tag must be unique across the whole manager and not just within
    // its class.
    std::set<std::string> tags;
    for (const auto& chunkClass : manager.chunkClasses) {
        const std::string which = "ChunkManager: chunk class '" + chunkClass.chunkType + "'";
        // insert answers false in second when the value is already in the set, which is how
        // repeats are found here and for the tags below.
        if (!kinds.insert(chunkClass.chunkType).second)
            Problem(file, which + " is listed twice; only the first is used");
        if (chunkClass.chunksCollection.empty()) Problem(file, which + " has no collections");
        for (const auto& collection : chunkClass.chunksCollection) {
            if (!tags.insert(collection.tag).second)
                Problem(file, "ChunkManager: collection tag '" + collection.tag +
                                  "' is used twice, so the collections would share their stored positions");
            if (collection.chunksReferences.empty())
                Problem(file, which + ": collection '" + collection.tag + "' has no templates");
            for (const auto& reference : collection.chunksReferences)
                CheckPiece(reference, Piece::Chunk, chunkClass.chunkType, file);
        }
    }
}

// The three kinds of piece need different things. An end piece needs only an EndChunk, as nothing
// is joined after it; a start piece needs a joint; a chunk needs a joint and a Chunk on its root.
// A template listed in several places is checked, and reported, each time.
void Validate::CheckPiece(const platform::AssetReference& reference, Piece piece, const std::string& kind,
                          const std::string& file) {
    const Template* data = Load(reference, file);
    // Nothing to add here: the bad reference or the bad file has already been reported.
    if (!data) return;
    const std::string where = TemplatePath(reference);
    if (piece == Piece::End) {
        if (!FindComponent(*data, 0, "EndChunk"))
            Problem(where, "the end piece needs an EndChunk on its root");
        return;
    }
    CheckJoint(*data, where);
    if (piece != Piece::Chunk) return;
    const Template::ComponentRecord* record = FindComponent(*data, 0, "Chunk");
    if (!record) {
        Problem(where, "a chunk needs a Chunk on its root");
        return;
    }
    Chunk chunk;
    Play(*record, chunk);
    // Pieces of the custom list come with an empty kind, as they belong to no class, and skip this
    // comparison.
    if (!kind.empty() && chunk.chunkType.chunkType != kind)
        Problem(where, "its Chunk names kind '" + chunk.chunkType.chunkType + "' but it is listed under '" +
                           kind + "'");
}

// Follows the path root, first child, last child of that child, and wants a Road there. Because
// this goes by position, adding an object after the last road piece, or before the holder of the
// pieces, makes the check fail even if a Road exists elsewhere.
void Validate::CheckJoint(const Template& piece, const std::string& where) {
    const int pieces = FirstChild(piece, 0);
    if (pieces < 0) {
        Problem(where, "the root has no first child holding the road pieces");
        return;
    }
    const int last = LastChild(piece, pieces);
    // The test for -1 must come first, since FindComponent uses the number as an index.
    if (last < 0 || !FindComponent(piece, last, "Road"))
        Problem(where, "the last child of '" + piece.Objects()[static_cast<std::size_t>(pieces)].name +
                           "' needs a Road, which gives the joining point of the next piece");
}

// Finds a template by reference and reports against the file that refers to it. The names are
// tested before the lookup, so a malformed one gets its own message instead of "does not exist".
// The map keeps ownership of the result, so callers must not delete it.
const Template* Validate::Load(const platform::AssetReference& reference, const std::string& file) {
    if (!platform::ContentRoot::IsSingleName(reference.bundle) ||
        !platform::ContentRoot::IsSingleName(reference.asset)) {
        Problem(file, "refers to asset '" + reference.asset + "' of bundle '" + reference.bundle +
                          "': names must be single file names");
        return nullptr;
    }
    auto it = templates.find({reference.bundle, reference.asset});
    if (it == templates.end()) {
        Problem(file, "refers to " + TemplatePath(reference) + ", which does not exist");
        return nullptr;
    }
    return it->second.get(); // null when the file itself was reported as bad
}

} // namespace gatecrash
