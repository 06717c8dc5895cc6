/*
 * Adds the player-data components to the engine's registry, each under the name of its class, with
 * the persistence manager and the event hub also given the kFirst execution order.
 */
#include "game/register.hpp"
#include "platform/core/execution_order.hpp"
#include "playerdata/data_persistence_manager.hpp"
#include "playerdata/game_events_manager.hpp"
#include "playerdata/item_purchaser.hpp"
#include "playerdata/user_data.hpp"

namespace tricircuit {

void RegisterPlayerDataComponents(engine::ComponentRegistry& registry) {
    registry.Add<DataPersistenceManager>("DataPersistenceManager", engine::order::kFirst);
    registry.Add<GameEventsManager>("GameEventsManager", engine::order::kFirst);
    registry.Add<UserData>("UserData");
    registry.Add<ItemPurchaser>("ItemPurchaser");
}

}  // namespace tricircuit
