/*
 * Builds small road templates as JSON files in a temporary bundle and loads a road from them.
 * WriteCatalogue writes the templates and remembers the matching chunk classes, which LoadRoad
 * later hands to a new ChunkManager. Fingerprint and ChunkNames then turn the built road into
 * plain strings, so two loads can be compared. Both read the manager of the latest LoadRoad and
 * need one to have happened.
 */
#include "support/RoadFixture.h"

#include "platform/assets/AssetBundles.h"
#include "road/Chunk.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace gatecrash::testing {

namespace {
// Names without the suffix come back unchanged, so instances and plain objects compare under the
// template's name.
std::string Strip(const std::string& name) {
    const std::string suffix = "(Clone)";
    return name.ends_with(suffix) ? name.substr(0, name.size() - suffix.size()) : name;
}
} // namespace

RoadFixture::RoadFixture() {
    std::filesystem::create_directories(content / "bundles" / BUNDLE);
    platform::AssetBundles::Install(Engine(), content.Path());
}

void RoadFixture::Write(const std::string& asset, const std::string& json) {
    std::ofstream(content / "bundles" / BUNDLE / (asset + ".json")) << json;
}

void RoadFixture::WriteChunk(const std::string& asset, const std::string& kind, float length) {
    std::ostringstream json;
    json << R"({ "objects": [ { "name": ")" << asset << R"(", "components": [)";
    // With an empty kind the components list stays empty, and the root has no Chunk.
    if (!kind.empty()) json << R"({ "type": "Chunk", "chunkType": { "chunkType": ")" << kind << R"(" } })";
    // Road is written after Surface because it has to be the last child of Pieces; only its z
    // scale carries the length.
    json << R"(], "children": [ { "name": "Pieces", "children": [)"
         << R"({ "name": "Surface", "transform": { "scale": [1, 1, 1] } },)"
         << R"({ "name": "Road", "transform": { "scale": [1, 1, )" << length << R"(] },)"
         << R"( "components": [ { "type": "Road" } ] } ] } ] } ] })";
    Write(asset, json.str());
}

void RoadFixture::WriteEnds() {
    WriteChunk("Start", "", 4);
    Write("End", R"({ "objects": [ { "name": "End" } ] })");
}

void RoadFixture::WriteCatalogue(const std::vector<std::string>& kinds) {
    WriteEnds();
    // A second call replaces the remembered classes, but template files written earlier stay in
    // the bundle.
    catalogue.clear();
    for (const std::string& kind : kinds) {
        // Kind "Turn" gives the templates TurnA0, TurnA1, TurnB0 and TurnB1, each of the default
        // length 10.
        for (const char* collection : {"A", "B"})
            for (const char* index : {"0", "1"})
                WriteChunk(kind + collection + index, kind);
        catalogue.push_back(Class(
            kind, {{kind + "A", {kind + "A0", kind + "A1"}}, {kind + "B", {kind + "B0", kind + "B1"}}}));
    }
}

ChunkManager::ChunkClass
RoadFixture::Class(const std::string& kind,
                   const std::vector<std::pair<std::string, std::vector<std::string>>>& collections) {
    ChunkManager::ChunkClass chunkClass;
    chunkClass.chunkType = kind;
    for (const auto& [tag, assets] : collections) {
        ChunkManager::ChunkClass::ChunksCollection collection;
        collection.tag = tag;
        for (const std::string& asset : assets)
            collection.chunksReferences.push_back(Asset(asset));
        chunkClass.chunksCollection.push_back(std::move(collection));
    }
    return chunkClass;
}

ChunkManager& RoadFixture::LoadRoad(const Setup& setup) {
    // The road of the previous load goes first, so its manager is not left beside the new one.
    if (road) Scene().DestroyImmediate(*road);
    Load();
    road = &Create("Road");
    // The manager's fields are filled inside the creation batch, before the road is built. The
    // test's setup runs last and can therefore override the catalogue and the end pieces.
    Scene().BeginCreationBatch();
    road->AddComponent<FixedSelectionManager>();
    chunks = &road->AddComponent<ChunkManager>();
    chunks->chunkClasses = catalogue;
    chunks->startChunk = Asset("Start");
    chunks->endChunk = {Asset("End")};
    if (setup) setup(*chunks);
    Scene().EndCreationBatch();
    return *chunks;
}

std::vector<std::string> RoadFixture::Fingerprint() const {
    std::vector<std::string> lines;
    for (platform::Transform* child : chunks->GetTransform().Children()) {
        std::ostringstream line;
        // Rounding hides tiny float differences between loads: z = 13.337 becomes 1334 / 100 and
        // is written as 13.34.
        line << Strip(child->GetSceneObject().GetName()) << "@"
             << std::round(child->Position().z * 100) / 100;
        lines.push_back(line.str());
    }
    return lines;
}

std::vector<std::string> RoadFixture::ChunkNames() const {
    std::vector<std::string> names;
    for (const auto& chunk : chunks->levelChunks)
        names.push_back(Strip(chunk->GetSceneObject().GetName()));
    return names;
}

} // namespace gatecrash::testing
