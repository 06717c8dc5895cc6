#include "game/register.hpp"
#include "platform/core/execution_order.hpp"
#include "race/environment_type.hpp"
#include "race/game_manager.hpp"
#include "race/level.hpp"
#include "race/level_manager.hpp"
#include "race/track/track_builder.hpp"
#include "race/track/track_props.hpp"
#include "race/track_level.hpp"

namespace tricircuit {

void RegisterRaceComponents(engine::ComponentRegistry& registry) {
    registry.Add<GameManager>("GameManager", engine::order::kFirst);
    registry.Add<LevelManager>("LevelManager");
    registry.Add<Level>("Level");
    registry.Add<TrackLevel>("TrackLevel");
    registry.Add<EnvironmentType>("EnvironmentType");
    registry.Add<TrackBuilder>("TrackBuilder", engine::order::kWorld);
    registry.Add<TrackProps>("TrackProps");
}

}  // namespace tricircuit
