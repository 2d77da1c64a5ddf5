/*
 * Keeps one collection's template cursor in step with the store: the getters read it and Save
 * advances it over the templates in the list. Both store keys begin with the tag, so collections
 * with equal tags share one position.
 */
#include "road/ChunkManager.h"
#include "toolkit/StoredCursor.h"

namespace gatecrash {

using ChunksCollection = ChunkManager::ChunkClass::ChunksCollection;

namespace {
constexpr const char* CURRENT_CHUNK_INDEX_KEY = "currentChunkIndex";
constexpr const char* CHUNK_INDEX_SPACE_KEY = "chunkIndexSpace";
} // namespace

void ChunksCollection::Reflect(platform::FieldVisitor& v) {
    Field(v, "tag", tag);
    Field(v, "chunksReferences", chunksReferences);
    Field(v, "currentChunkIndex", currentChunkIndex);
    Field(v, "chunkIndexSpace", chunkIndexSpace);
    Field(v, "requestIndex", requestIndex);
    Field(v, "isSendSaveRequest", isSendSaveRequest);
}

int ChunksCollection::GetCurrentChunkIndex() {
    return StoredCursor::Read(currentChunkIndex, tag + CURRENT_CHUNK_INDEX_KEY, 0);
}

int ChunksCollection::GetChunkIndexSpace() {
    return StoredCursor::Read(chunkIndexSpace, tag + CHUNK_INDEX_SPACE_KEY, 1);
}

void ChunksCollection::Save() {
    // Only the first call advances the cursor; otherwise several requests in one level would skip
    // templates.
    if (isSendSaveRequest) return;
    isSendSaveRequest = true;
    StoredCursor::Advance(currentChunkIndex, chunkIndexSpace, static_cast<int>(chunksReferences.size()),
                          tag + CURRENT_CHUNK_INDEX_KEY, tag + CHUNK_INDEX_SPACE_KEY);
}

} // namespace gatecrash
