#pragma once

#include "flow/CommitHooks.h"
#include "platform/core/AssetReference.h"
#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "road/ChunkType.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gatecrash {

class Chunk;
class Road;

// Owns the chunk catalogue and the playlist of chunk orders, and builds the level's road from them when it
// is created. Every stored position moves only when the level commits (won, or lost too often in a row).
class ChunkManager : public platform::Component {
public:
    static constexpr const char* ORDER_SPACE = "chunksOrderIndex";

    enum class InitializeWay { Sequence = 0, Custom = 1, AddChunks = 2, Stop = 3 };

    // The kinds of one level's chunks, in road order, and how long the order stays in the playlist.
    class ChunksOrder {
    public:
        enum class OrderType { Normal = 0, AtFirst = 1, Limited = 2 };

        OrderType orderType = OrderType::Normal;
        int iteration = 1;
        std::vector<ChunkType> order;
        bool isSendSaveRequest = false;
        int indexOfThis = 0;

        ChunksOrder() = default;
        explicit ChunksOrder(std::vector<ChunkType> order) : order(std::move(order)) {}

        // Whether this order may serve the coming level; subscribes its commit handlers when it may.
        bool GetOrderList(int indexOfThis);
        // Whether GetOrderList would answer true at this index, without subscribing anything.
        bool CanServe(int indexOfThis) const;

        void Reflect(platform::FieldVisitor& v);

    private:
        void Save();
        static std::string IterateKey(int index);

        CommitHooks life;
    };

    // One kind with its collections of templates.
    class ChunkClass {
    public:
        // A tagged list of templates with its stored template cursor.
        class ChunksCollection {
        public:
            std::string tag;
            std::vector<platform::AssetReference> chunksReferences;
            int currentChunkIndex = 0;
            int chunkIndexSpace = 1;
            int requestIndex = 0;
            bool isSendSaveRequest = false;

            int RequestIndex() const { return requestIndex; }
            int GetCurrentChunkIndex();
            int GetChunkIndexSpace();
            void Save();

            void Reflect(platform::FieldVisitor& v);

        private:
            friend class ChunkClass;
            CommitHooks life;
        };

        // Computes where the next chunk of its class comes from.
        class ChunkIndexer {
        public:
            struct ChunkAddress {
                int chunkCollectionsIndex = 0;
                int chunkIndex = 0;
            };

            ChunkClass* chunkClass = nullptr;

            explicit ChunkIndexer(ChunkClass* chunkClass) : chunkClass(chunkClass) {}
            // None, with an error line, when the class or the collection has nothing to give or the tag
            // names no collection.
            std::optional<ChunkAddress>
            GetChunkAddress(const std::optional<std::string>& specificChunkCollectionByTag) const;

        private:
            std::optional<int>
            CollectionIndex(const std::optional<std::string>& specificChunkCollectionByTag) const;
        };

        std::string chunkType;
        ChunkIndexer chunkIndexer{this};
        std::vector<ChunksCollection> chunksCollection;
        int chunkCollectionIndex = 0;
        int chunkCollectionsIndexSpace = 1;
        int requestIndex = 0;
        bool isSendSaveRequest = false;

        ChunkClass() = default;
        // A copy is a new class: its indexer is bound to the copy.
        ChunkClass(const ChunkClass& other) { *this = other; }
        ChunkClass& operator=(const ChunkClass& other);

        int RequestIndex() const { return requestIndex; }
        // The template for the next chunk of this kind (counted, commit handlers subscribed); none when the
        // catalogue cannot give one.
        std::optional<platform::AssetReference>
        GetChunkReferences(const std::optional<std::string>& specificChunkCollectionByTag = std::nullopt);
        void Save();

        void Reflect(platform::FieldVisitor& v);

    private:
        int GetCurrentChunkCollectionIndex();
        int GetChunkCollectionsIndexSpace();

        CommitHooks life;
    };

    // The manager of the current scene, searched for when the stored one is missing or destroyed.
    static ChunkManager* instance();

    std::vector<std::string> ChunkTypes;
    std::vector<ChunksOrder> orders = DefaultOrders();
    int orderIndex = 0;
    std::vector<ChunkClass> chunkClasses;

    InitializeWay initializeWay = InitializeWay::Sequence;
    bool recalculatePositions = false;
    bool includeFirstChunk = true;
    bool setFirstChunkAtMinOffset = true;
    bool includeEndChunk = true;
    platform::Vector3 minFixedOffset;
    platform::Vector3 maxFixedOffset;
    bool random = false;
    std::vector<platform::AssetReference> customChunks;
    int chunkCount = 4;
    std::optional<bool> isLevelContainEnemy;
    platform::AssetReference startChunk;
    std::vector<platform::AssetReference> endChunk;
    // The placed chunks in road order (a chunk that could not be made is left out).
    std::vector<platform::Ref<Chunk>> levelChunks;

    bool IsLevelContainEnemy();
    // Editing aids: the kinds as (display name, value) pairs, and ChunkTypes rebuilt.
    std::vector<std::pair<std::string, std::string>> StringInList() const;
    std::vector<std::string> StringInArray();

    static std::vector<ChunksOrder> DefaultOrders();

    void Reflect(platform::FieldVisitor& v) override;
    void OnCreate() override;

private:
    void Initialization();
    const std::vector<ChunkType>* PrepareSource();
    platform::Vector3 PlaceStartPiece(int& firstChunkChild);
    platform::SceneObject* ObtainChunk(int i, const std::vector<ChunkType>* order, int firstChunkChild);
    ChunkClass* ClassFor(int i, const std::vector<ChunkType>* order);
    platform::Vector3 Gap(int i) const;
    void PlaceEndPiece(platform::Vector3 joint);
    void RecordChunk(platform::SceneObject& chunk);

    void SetupOrderIndex();
    void NextChunkOrder();
    bool TryOrder(int i);
    bool AnyOrderCanServe() const;
    // NextChunkOrder of the current manager, as a commit handler.
    static std::function<void()> NextChunkOrderHandler();

    static Road* JoiningRoad(const platform::SceneObject& piece);
    static platform::Ref<ChunkManager> stored;
};

} // namespace gatecrash

GATECRASH_ENUM_NAMES(gatecrash::ChunkManager::InitializeWay, {"Sequence", 0}, {"Custom", 1}, {"AddChunks", 2},
                     {"Stop", 3});
GATECRASH_ENUM_NAMES(gatecrash::ChunkManager::ChunksOrder::OrderType, {"Normal", 0}, {"AtFirst", 1},
                     {"Limited", 2});
