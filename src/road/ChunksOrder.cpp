/*
 * Decides whether an order may serve and what happens to the playlist at a commit. Normal orders
 * move it on at either commit event, while the other types count finished levels in the store
 * until iteration is reached.
 */
#include "platform/math/Mathf.h"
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
    if (!CanServe(index)) return false;
    life.OnLevelFinished([this] { Save(); });
    // An AtFirst order has no handler for repeated failure, so it stays in place until levels are
    // finished.
    if (orderType == OrderType::Limited) life.OnLevelFailedManyTimes(ChunkManager::NextChunkOrderHandler());
    return true;
}

bool ChunksOrder::CanServe(int index) const {
    // With iteration 3, stored counts 0 to 2 may serve and 3 may not.
    return orderType == OrderType::Normal || platform::Prefs::GetInt(IterateKey(index), 0) < iteration;
}

void ChunksOrder::Save() {
    if (isSendSaveRequest) return;
    isSendSaveRequest = true;
    const int served = platform::Mathf::SaturatingAdd(platform::Prefs::GetInt(IterateKey(indexOfThis), 0), 1);
    platform::Prefs::SetInt(IterateKey(indexOfThis), served);
    // Limited moves on after every finish, AtFirst only when the count reaches iteration.
    if (orderType == OrderType::Limited || served == iteration) ChunkManager::NextChunkOrderHandler()();
}

std::string ChunksOrder::IterateKey(int index) {
    return "ChunksOrder" + std::to_string(index) + "currentIterate";
}

} // namespace gatecrash
