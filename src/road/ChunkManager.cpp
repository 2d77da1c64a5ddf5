/*
 * Builds the level's road: a start piece, then a run of chunks and an end piece set at a running
 * joint that grows by a gap and by the offset of each road laid. OnCreate starts the build, and
 * PrepareSource settles chunkCount and the kinds to follow before the loop asks for any chunk.
 * When an order is followed, SetupOrderIndex reads it from a stored selection space and
 * NextChunkOrder moves that space on, either at once or as a commit handler. A chunk that cannot
 * be made is logged and skipped, so a gap in the catalogue shortens the road instead of stopping
 * the build.
 */
#include "road/ChunkManager.h"

#include "platform/assets/AssetBundles.h"
#include "platform/core/Core.h"
#include "road/Chunk.h"
#include "road/FixedSelectionManager.h"
#include "road/Road.h"
#include "toolkit/MyTools.h"

#include <algorithm>

namespace gatecrash {

using platform::AssetBundles;
using platform::Log;
using platform::SceneObject;
using platform::Vector3;

platform::Ref<ChunkManager> ChunkManager::stored;

namespace {
const auto registration = platform::ComponentRegistration<ChunkManager>("ChunkManager");

// Compared letter for letter with a chunk's kind, so it has to match the word used in the orders
// and the catalogue.
constexpr const char* ENEMY_KIND = "Enemy";

// The orders keep the default Normal type, so they are never used up.
ChunkManager::ChunksOrder NormalOrder(std::initializer_list<const char*> kinds) {
    std::vector<ChunkType> order;
    for (const char* kind : kinds)
        order.emplace_back(kind);
    return ChunkManager::ChunksOrder(std::move(order));
}
} // namespace

// The scene is searched only while the stored reference is empty. The result can still be null, so
// callers test it.
ChunkManager* ChunkManager::instance() {
    if (!stored) stored = platform::Engine::Current().GetScene().FindObjectOfType<ChunkManager>();
    return stored.Get();
}

// Each kind named here needs a chunk class of the same name; a kind without one costs the road
// that slot.
std::vector<ChunkManager::ChunksOrder> ChunkManager::DefaultOrders() {
    return {NormalOrder({"Mobs", "Obs", "Mobs", "Obs"}),
            NormalOrder({"Mobs", "Obs", "Mobs", "Road", "Enemy"}),
            NormalOrder({"Mobs", "Road", "Obs", "Mobs", "Obs"}),
            NormalOrder({"Mobs", "Obs", "Mobs", "Enemy"}), NormalOrder({"Mobs", "Obs", "Mobs", "Mixed"})};
}

// levelChunks and isLevelContainEnemy are not visited, because they are worked out while the level
// runs.
void ChunkManager::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "initializeWay", initializeWay);
    Field(v, "recalculatePositions", recalculatePositions);
    Field(v, "includeFirstChunk", includeFirstChunk);
    Field(v, "setFirstChunkAtMinOffset", setFirstChunkAtMinOffset);
    Field(v, "includeEndChunk", includeEndChunk);
    Field(v, "minFixedOffset", minFixedOffset);
    Field(v, "maxFixedOffset", maxFixedOffset);
    Field(v, "random", random);
    Field(v, "customChunks", customChunks);
    Field(v, "chunkCount", chunkCount);
    Field(v, "startChunk", startChunk);
    Field(v, "endChunk", endChunk);
    Field(v, "ChunkTypes", ChunkTypes);
    Field(v, "orders", orders);
    Field(v, "orderIndex", orderIndex);
    Field(v, "chunkClasses", chunkClasses);
}

void ChunkManager::OnCreate() {
    if (initializeWay != InitializeWay::Stop) Initialization();
}

// The first answer is kept for the life of the manager, so ask only after the road is built: on an
// empty levelChunks it would settle on false.
bool ChunkManager::IsLevelContainEnemy() {
    if (isLevelContainEnemy) return *isLevelContainEnemy;
    isLevelContainEnemy =
        std::any_of(levelChunks.begin(), levelChunks.end(), [](const platform::Ref<Chunk>& chunk) {
            return chunk && chunk->chunkType.chunkType == ENEMY_KIND;
        });
    return *isLevelContainEnemy;
}

std::vector<std::pair<std::string, std::string>> ChunkManager::StringInList() const {
    std::vector<std::pair<std::string, std::string>> choices;
    for (const ChunkClass& chunkClass : chunkClasses)
        choices.emplace_back(chunkClass.chunkType, chunkClass.chunkType);
    return choices;
}

std::vector<std::string> ChunkManager::StringInArray() {
    // Assigning drops the earlier entries, so repeated calls do not pile up duplicates.
    ChunkTypes.assign({"Start"});
    for (const ChunkClass& chunkClass : chunkClasses)
        ChunkTypes.push_back(chunkClass.chunkType);
    ChunkTypes.push_back("End");
    return ChunkTypes;
}

// --- Road assembly ---------------------------------------------------------------------------------------

void ChunkManager::Initialization() {
    if (!GetEngine().TryService<AssetBundles>()) {
        Log::Error("ChunkManager: no asset bundle loader; the road is not built");
        return;
    }
    // This comes before the start piece is made, because AddChunks counts the manager's children
    // and the start piece would be counted too.
    const std::vector<ChunkType>* order = PrepareSource();
    int firstChunkChild = 0;
    Vector3 joint = PlaceStartPiece(firstChunkChild);
    levelChunks.clear();
    // A negative chunkCount would turn into a huge size in the cast, so it is raised to 0 first.
    levelChunks.reserve(static_cast<std::size_t>(std::max(chunkCount, 0)));
    for (int i = 0; i < chunkCount; ++i) {
        SceneObject* chunk = ObtainChunk(i, order, firstChunkChild);
        // The joint has not moved yet, so the next chunk closes up to the previous one.
        if (!chunk) continue;
        RecordChunk(*chunk);
        const Road* road = JoiningRoad(*chunk);
        // Children already under the manager keep their own positions unless recalculation is
        // asked for; they are recorded above either way.
        if (initializeWay == InitializeWay::AddChunks && !recalculatePositions) continue;
        // The gap comes before the chunk and the road's offset after it: with the joint at 10, a
        // gap of 2 and an offset of 30, the chunk stands at 12 and the joint moves to 42.
        joint += Gap(i);
        chunk->GetTransform().SetPosition(joint);
        if (road) joint += road->GetOffset();
    }
    PlaceEndPiece(joint);
}

// Sets chunkCount for the way in use; answers the kinds to follow (none unless an order is followed).
const std::vector<ChunkType>* ChunkManager::PrepareSource() {
    switch (initializeWay) {
    case InitializeWay::Sequence:
        // Without an order, chunkCount keeps its configured value and ClassFor draws a class for
        // each chunk.
        if (random) return nullptr;
        // Must be caught before SetupOrderIndex, which falls back to order 0 and needs that entry
        // to exist.
        if (orders.empty()) {
            Log::Error("ChunkManager: no chunk orders; the road has no chunks");
            chunkCount = 0;
            return nullptr;
        }
        SetupOrderIndex();
        chunkCount = static_cast<int>(orders[orderIndex].order.size());
        // Points into orders, so that list must not change size while the road is being built.
        return &orders[orderIndex].order;
    case InitializeWay::Custom:
        chunkCount = static_cast<int>(customChunks.size());
        return nullptr;
    case InitializeWay::AddChunks:
        chunkCount = GetTransform().ChildCount();
        return nullptr;
    case InitializeWay::Stop:
        break;
    }
    return nullptr;
}

// Sets firstChunkChild to 1 only if the piece was made, since only then are the manager's other
// children shifted by one.
Vector3 ChunkManager::PlaceStartPiece(int& firstChunkChild) {
    SceneObject* start = AssetBundles::Get().Instantiate(startChunk, &GetTransform());
    if (!start) {
        Log::Error("ChunkManager: the start piece could not be made; the road starts at the manager");
        return Vector3::Zero();
    }
    firstChunkChild = 1;
    const Road* road = JoiningRoad(*start);
    // With three children already present, the start piece takes index 0 and they move to 1 to 3,
    // which is where ObtainChunk looks for them.
    start->GetTransform().SetAsFirstSibling();
    return road ? road->GetOffset() : Vector3::Zero();
}

// The index i stays in range because PrepareSource took chunkCount from the same children, list or
// order that is read here.
SceneObject* ChunkManager::ObtainChunk(int i, const std::vector<ChunkType>* order, int firstChunkChild) {
    platform::Transform& self = GetTransform();
    switch (initializeWay) {
    case InitializeWay::AddChunks: {
        SceneObject& chunk = self.GetChild(i + firstChunkChild).GetSceneObject();
        chunk.SetActive(true);
        return &chunk;
    }
    case InitializeWay::Custom:
        return AssetBundles::Get().Instantiate(customChunks[static_cast<std::size_t>(i)], &self);
    default: {
        ChunkClass* chunkClass = ClassFor(i, order);
        const auto reference = chunkClass ? chunkClass->GetChunkReferences() : std::nullopt;
        return reference ? AssetBundles::Get().Instantiate(*reference, &self) : nullptr;
    }
    }
}

// Returns a pointer into chunkClasses, good only while that list is unchanged. If two classes
// share a kind, the first one is used.
ChunkManager::ChunkClass* ChunkManager::ClassFor(int i, const std::vector<ChunkType>* order) {
    if (!order) {
        if (chunkClasses.empty()) {
            Log::Error("ChunkManager: no chunk classes to draw from; chunk " + std::to_string(i) +
                       " skipped");
            return nullptr;
        }
        return &chunkClasses[static_cast<std::size_t>(
            platform::Random::Range(0, static_cast<int>(chunkClasses.size())))];
    }
    const std::string& kind = (*order)[static_cast<std::size_t>(i)].chunkType;
    auto it = std::find_if(chunkClasses.begin(), chunkClasses.end(),
                           [&](const ChunkClass& chunkClass) { return chunkClass.chunkType == kind; });
    if (it != chunkClasses.end()) return &*it;
    Log::Error("ChunkManager: no chunk class '" + kind + "'; chunk " + std::to_string(i) + " skipped");
    return nullptr;
}

// Works on the loop index, not on the number of chunks placed: if chunk 0 was skipped, chunk 1
// still gets a random gap. Chunk 0 has no gap, exactly minFixedOffset or a random one, depending
// on the two first-chunk flags.
Vector3 ChunkManager::Gap(int i) const {
    if (i > 0) return MyTools::RandomVector3(minFixedOffset, maxFixedOffset);
    if (!includeFirstChunk) return Vector3::Zero();
    return setFirstChunkAtMinOffset ? minFixedOffset : MyTools::RandomVector3(minFixedOffset, maxFixedOffset);
}

// Only the first entry of endChunk is used.
void ChunkManager::PlaceEndPiece(Vector3 joint) {
    if (endChunk.empty()) {
        Log::Error("ChunkManager: endChunk is empty; the road has no end piece");
        return;
    }
    if (includeEndChunk) joint += MyTools::RandomVector3(minFixedOffset, maxFixedOffset);
    AssetBundles::Get().Instantiate(endChunk.front(), joint, platform::Quaternion::Identity(),
                                    &GetTransform());
}

// A piece without a Chunk component stays on the road but is missing from levelChunks, so
// IsLevelContainEnemy cannot see its kind.
void ChunkManager::RecordChunk(SceneObject& chunk) {
    if (Chunk* component = chunk.GetComponent<Chunk>())
        levelChunks.emplace_back(component);
    else
        Log::Error("ChunkManager: chunk '" + chunk.GetName() + "' has no Chunk on its root");
}

// Expects a fixed layout: the root's first child holds the pieces, and the last of them carries
// the Road. With five pieces, only index 4 is looked at. Callers treat null as a road that adds no
// length.
Road* ChunkManager::JoiningRoad(const SceneObject& piece) {
    const platform::Transform& root = piece.GetTransform();
    if (root.ChildCount() > 0) {
        const platform::Transform& pieces = root.GetChild(0);
        if (pieces.ChildCount() > 0)
            if (Road* road = pieces.GetChild(pieces.ChildCount() - 1).GetSceneObject().GetComponent<Road>())
                return road;
    }
    Log::Error("ChunkManager: '" + piece.GetName() + "' has no Road on the last child of its first child");
    return nullptr;
}

// --- Chunk order playlist
// -----------------------------------------------------------------------------------

void ChunkManager::SetupOrderIndex() {
    FixedSelectionManager* selection = FixedSelectionManager::init();
    const int count = static_cast<int>(orders.size());
    // Set before the early return, so orderIndex is valid even without a selection manager.
    orderIndex = 0;
    if (!selection) {
        Log::Error("ChunkManager: no FixedSelectionManager in the scene; using order 0");
        return;
    }
    int i = selection->CreateNew(ORDER_SPACE, 0, count, false, false, false).GetValue(true);
    // An existing space is not redefined here, so its position may come from a list of another
    // length. With five orders, a stored 6 falls back to 0.
    if (i < 0 || i >= count) i = 0;
    orderIndex = i;
    // This call also subscribes the commit handlers of the order, so it is more than a test.
    if (orders[static_cast<std::size_t>(i)].GetOrderList(i)) return;
    NextChunkOrder();
    orders[static_cast<std::size_t>(orderIndex)].GetOrderList(orderIndex);
}

void ChunkManager::NextChunkOrder() {
    FixedSelectionManager* selection = FixedSelectionManager::init();
    FixedSelectionManager::SelectionClass* space = selection ? selection->GetSelector(ORDER_SPACE) : nullptr;
    if (!space) {
        Log::Error("ChunkManager: no chunk order selection space; the playlist stays where it is");
        return;
    }
    // With nothing left to serve, the stored positions stay as they are, so a plain loss still rebuilds the
    // same road.
    if (!AnyOrderCanServe()) {
        Log::Error("ChunkManager: every chunk order is used up; using order " + std::to_string(orderIndex));
        return;
    }
    // Save acts once per run, which is why the loop below moves on with ForceSave after a refusal.
    space->Save();
    // Every start of the space is tried at most once; some order can serve, so one of them answers.
    const int tries = std::max(1, space->max - space->min + 1);
    for (int attempt = 0; attempt < tries; ++attempt) {
        const int i = space->GetInitialValue(false);
        if (TryOrder(i)) {
            orderIndex = i;
            return;
        }
        space->ForceSave();
    }
    Log::Error("ChunkManager: no start of the chunk order space reached a serving order; using order " +
               std::to_string(orderIndex));
}

// The range is checked first because a stored position may lie outside orders. Success also
// subscribes the order's handlers.
bool ChunkManager::TryOrder(int i) {
    return i >= 0 && i < static_cast<int>(orders.size()) &&
           orders[static_cast<std::size_t>(i)].GetOrderList(i);
}

// Asks CanServe and not GetOrderList, so that looking through the orders subscribes nothing.
bool ChunkManager::AnyOrderCanServe() const {
    for (std::size_t i = 0; i < orders.size(); ++i)
        if (orders[i].CanServe(static_cast<int>(i))) return true;
    return false;
}

std::function<void()> ChunkManager::NextChunkOrderHandler() {
    // The handler holds a Ref, not a raw pointer, so it does nothing if the manager is gone when
    // the level commits.
    platform::Ref<ChunkManager> manager = instance();
    return [manager] {
        if (manager) manager->NextChunkOrder();
    };
}

} // namespace gatecrash
