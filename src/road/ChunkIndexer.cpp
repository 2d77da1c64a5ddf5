/*
 * Turns a request into a collection index and a template index. The collection comes from a tag or
 * from the class's rotation, the template from the collection's own rotation. Nothing here raises
 * a request counter, so the answer stays the same until GetChunkReferences counts the request.
 */
#include "platform/core/Log.h"
#include "road/ChunkManager.h"
#include "toolkit/StoredCursor.h"

#include <algorithm>

namespace gatecrash {

using ChunkIndexer = ChunkManager::ChunkClass::ChunkIndexer;

std::optional<ChunkIndexer::ChunkAddress>
ChunkIndexer::GetChunkAddress(const std::optional<std::string>& specificChunkCollectionByTag) const {
    const std::optional<int> c = CollectionIndex(specificChunkCollectionByTag);
    if (!c) return std::nullopt;
    ChunkClass::ChunksCollection& collection = chunkClass->chunksCollection[*c];
    const int templateCount = static_cast<int>(collection.chunksReferences.size());
    // Checked before the wrap below, which needs a range of at least one template.
    if (templateCount == 0) {
        platform::Log::Error("ChunkManager: collection '" + collection.tag + "' of chunk class '" +
                             chunkClass->chunkType + "' has no templates");
        return std::nullopt;
    }
    const long long start = collection.GetCurrentChunkIndex();
    // With start 1, stride 2 and requestIndex 1, k is 3, the fourth of five templates. The
    // arithmetic is done in long long so that a large counter times a stride does not overflow
    // int.
    const long long k =
        start + static_cast<long long>(collection.requestIndex) * collection.GetChunkIndexSpace();
    return ChunkAddress{*c, StoredCursor::Wrap(k, templateCount)};
}

std::optional<int>
ChunkIndexer::CollectionIndex(const std::optional<std::string>& specificChunkCollectionByTag) const {
    // Read even when a tag decides, because reading refreshes the class's cursor members, from
    // which Save later advances.
    const long long base = chunkClass->GetCurrentChunkCollectionIndex();
    const long long stride = chunkClass->GetChunkCollectionsIndexSpace();
    const auto& collections = chunkClass->chunksCollection;
    if (collections.empty()) {
        platform::Log::Error("ChunkManager: chunk class '" + chunkClass->chunkType + "' has no collections");
        return std::nullopt;
    }
    if (!specificChunkCollectionByTag)
        return StoredCursor::Wrap(base + chunkClass->requestIndex * stride,
                                  static_cast<int>(collections.size()));
    // A tag bypasses the rotation, and the first of several equal tags wins. An unknown tag yields
    // no address instead of falling back to the rotation.
    auto it = std::find_if(collections.begin(), collections.end(), [&](const auto& collection) {
        return collection.tag == *specificChunkCollectionByTag;
    });
    if (it != collections.end()) return static_cast<int>(it - collections.begin());
    platform::Log::Error("ChunkManager: chunk class '" + chunkClass->chunkType +
                         "' has no collection tagged '" + *specificChunkCollectionByTag + "'");
    return std::nullopt;
}

} // namespace gatecrash
