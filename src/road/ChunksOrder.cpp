#include "platform/prefs/Prefs.h"
#include "road/ChunkManager.h"

namespace gatecrash {

using ChunksOrder = ChunkManager::ChunksOrder;

void ChunksOrder::Reflect(platform::FieldVisitor& v) {
    Field(v, "orderType", orderType);
    Field(v, "iteration", iteration);
    Field(v, "order", order);
    Field(v, "isSendSaveRequest", isSendSaveRequest);
    Field(v, "indexOfThis", indexOfThis);
}

bool ChunksOrder::GetOrderList(int index) {
    indexOfThis = index;
    if (orderType == OrderType::Normal) {
        life.OnEither(ChunkManager::NextChunkOrderHandler());
        return true;
    }
    if (platform::Prefs::GetInt(IterateKey(), 0) >= iteration) return false;
    life.OnLevelFinished([this] { Save(); });
    if (orderType == OrderType::Limited) life.OnLevelFailedManyTimes(ChunkManager::NextChunkOrderHandler());
    return true;
}

void ChunksOrder::Save() {
    if (isSendSaveRequest) return;
    isSendSaveRequest = true;
    const int served = platform::Prefs::GetInt(IterateKey(), 0) + 1;
    platform::Prefs::SetInt(IterateKey(), served);
    if (orderType == OrderType::Limited || served == iteration) ChunkManager::NextChunkOrderHandler()();
}

std::string ChunksOrder::IterateKey() const {
    return "ChunksOrder" + std::to_string(indexOfThis) + "currentIterate";
}

} // namespace gatecrash
