/*
 * Hands out chunk templates and keeps the rotation through a class's collections across runs.
 * GetChunkReferences asks chunkIndexer for an address, counts the request and subscribes the saves
 * that move the stored cursors on commit.
 */
#include "road/ChunkManager.h"
#include "toolkit/StoredCursor.h"

namespace gatecrash {

using ChunkClass = ChunkManager::ChunkClass;

namespace {
// The chunk type goes in front of these keys, so classes with the same type share one stored
// rotation.
constexpr const char* COLLECTION_INDEX_KEY = "chunkCollectionIndex";
constexpr const char* COLLECTIONS_INDEX_SPACE_KEY = "chunkCollectionsIndexSpace";
} // namespace

// The indexer works through a pointer to its class; a copied one would compute addresses from the
// other object's collections.
ChunkClass& ChunkClass::operator=(const ChunkClass& other) {
    // chunkIndexer and life stay bound to this object.
    chunkType = other.chunkType;
    chunksCollection = other.chunksCollection;
    chunkCollectionIndex = other.chunkCollectionIndex;
    chunkCollectionsIndexSpace = other.chunkCollectionsIndexSpace;
    requestIndex = other.requestIndex;
    isSendSaveRequest = other.isSendSaveRequest;
    return *this;
}

// Visits the same members that operator= copies, so a new data member has to be considered in
// both.
void ChunkClass::Reflect(platform::FieldVisitor& v) {
    Field(v, "chunkType", chunkType);
    Field(v, "chunksCollection", chunksCollection);
    Field(v, "chunkCollectionIndex", chunkCollectionIndex);
    Field(v, "chunkCollectionsIndexSpace", chunkCollectionsIndexSpace);
    Field(v, "requestIndex", requestIndex);
    Field(v, "isSendSaveRequest", isSendSaveRequest);
}

std::optional<platform::AssetReference>
ChunkClass::GetChunkReferences(const std::optional<std::string>& specificChunkCollectionByTag) {
    const auto address = chunkIndexer.GetChunkAddress(specificChunkCollectionByTag);
    if (!address) return std::nullopt;
    ChunksCollection& collection = chunksCollection[address->chunkCollectionsIndex];
    // Counted after the address is taken, so request 0 gets the stored start; a failed lookup
    // counts nothing. Tagged requests also raise the class counter and so use up a turn of the
    // untagged rotation.
    ++collection.requestIndex;
    ++requestIndex;
    life.OnEitherOnce([this] { Save(); });
    collection.life.OnEitherOnce([&collection] { collection.Save(); });
    return collection.chunksReferences[address->chunkIndex];
}

void ChunkClass::Save() {
    if (isSendSaveRequest) return;
    isSendSaveRequest = true;
    StoredCursor::Advance(chunkCollectionIndex, chunkCollectionsIndexSpace,
                          static_cast<int>(chunksCollection.size()), chunkType + COLLECTION_INDEX_KEY,
                          chunkType + COLLECTIONS_INDEX_SPACE_KEY);
}

int ChunkClass::GetCurrentChunkCollectionIndex() {
    return StoredCursor::Read(chunkCollectionIndex, chunkType + COLLECTION_INDEX_KEY, 0);
}

int ChunkClass::GetChunkCollectionsIndexSpace() {
    // The default stride is 1 because a stride of 0 would keep untagged requests on one
    // collection.
    return StoredCursor::Read(chunkCollectionsIndexSpace, chunkType + COLLECTIONS_INDEX_SPACE_KEY, 1);
}

} // namespace gatecrash
