#pragma once

#include "road/ChunkManager.h"
#include "road/FixedSelectionManager.h"
#include "support/FlowFixture.h"
#include "support/TempFolder.h"

#include <functional>
#include <string>
#include <vector>

namespace gatecrash::testing {

// Game-scene loads with a road: the flow managers, then a FixedSelectionManager and a ChunkManager (set up by
// the test before it builds), over a temporary content folder whose bundle "road" holds the test's templates.
class RoadFixture : public FlowFixture {
protected:
    using Setup = std::function<void(ChunkManager&)>;
    static constexpr const char* BUNDLE = "road";

    RoadFixture();

    // A chunk template: root `asset` with a Chunk of `kind` (none when empty), first child "Pieces" whose
    // last child carries a Road stretched along z to `length`.
    void WriteChunk(const std::string& asset, const std::string& kind, float length = 10);
    // The start piece "Start" (length 4) and the end piece "End".
    void WriteEnds();
    // One class per kind; kind K has collections K + "A" and K + "B", each of two templates K + "A0", ...
    void WriteCatalogue(const std::vector<std::string>& kinds);
    static ChunkManager::ChunkClass
    Class(const std::string& kind,
          const std::vector<std::pair<std::string, std::vector<std::string>>>& collections);
    static platform::AssetReference Asset(const std::string& name) { return {BUNDLE, name}; }

    // One load of the game scene. The manager starts with the catalogue written by WriteCatalogue, the start
    // and end pieces, and whatever `setup` changes.
    ChunkManager& LoadRoad(const Setup& setup = nullptr);
    ChunkManager& Chunks() { return *chunks; }
    FixedSelectionManager& Selection() { return *FixedSelectionManager::init(); }
    // The manager's children as "asset@z" (rounded to 0.01), in sibling order.
    std::vector<std::string> Fingerprint() const;
    // One template name per placed chunk, in road order.
    std::vector<std::string> ChunkNames() const;

    void Win() { Level().OnLevelFinished(); }
    void Lose() { Level().OnLevelFailed(); }

private:
    void Write(const std::string& asset, const std::string& json);

    TempFolder content{"gatecrash-road"};
    std::vector<ChunkManager::ChunkClass> catalogue;
    platform::SceneObject* road = nullptr;
    ChunkManager* chunks = nullptr;
};

} // namespace gatecrash::testing
