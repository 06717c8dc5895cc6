#include "game/register.hpp"
#include "playerdata/data_persistence_manager.hpp"
#include "playerdata/game_events_manager.hpp"
#include "playerdata/item_purchaser.hpp"
#include "playerdata/user_data.hpp"

namespace tricircuit {

void RegisterPlayerDataComponents(engine::ComponentRegistry& registry) {
    // The profile and the event hub are ready before the other components of their scene wake.
    registry.Add<DataPersistenceManager>("DataPersistenceManager", -100);
    registry.Add<GameEventsManager>("GameEventsManager", -100);
    registry.Add<UserData>("UserData");
    registry.Add<ItemPurchaser>("ItemPurchaser");
}

}  // namespace tricircuit
