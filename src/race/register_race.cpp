/*
 * Binds the race component types to the string names they are registered under, all in one call on
 * the registry it is handed. Each string repeats its class name exactly; two entries also pass an
 * execution order and the rest leave it out.
 */
#include "game/register.hpp"
#include "platform/core/execution_order.hpp"
#include "race/car_data_holder.hpp"
#include "race/check_point_system.hpp"
#include "race/checkpoints.hpp"
#include "race/environment_type.hpp"
#include "race/finish_line.hpp"
#include "race/game_manager.hpp"
#include "race/hud.hpp"
#include "race/interdelay.hpp"
#include "race/item_ui_handler.hpp"
#include "race/level.hpp"
#include "race/level_manager.hpp"
#include "race/one_hand_touch_drive.hpp"
#include "race/race_complete_functions.hpp"
#include "race/race_manager.hpp"
#include "race/scps_container.hpp"
#include "race/scps_manager.hpp"
#include "race/screen_fader.hpp"
#include "race/track/track_builder.hpp"
#include "race/track/track_props.hpp"
#include "race/track_level.hpp"
#include "race/tutorial_manager.hpp"

namespace tricircuit {

void RegisterRaceComponents(engine::ComponentRegistry& registry) {
    // SCPSManager::Start copies targetPlayer from GameManager::instance into its first car entry;
    // with no instance set by then, that entry gets a null CarTransform, which the checkpoint pass
    // skips.
    registry.Add<GameManager>("GameManager", engine::order::kFirst);
    registry.Add<LevelManager>("LevelManager");
    registry.Add<OneHandTouchDrive>("OneHandTouchDrive");
    registry.Add<Level>("Level");
    registry.Add<TrackLevel>("TrackLevel");
    registry.Add<EnvironmentType>("EnvironmentType");
    registry.Add<TrackBuilder>("TrackBuilder", engine::order::kWorld);
    registry.Add<TrackProps>("TrackProps");
    registry.Add<SCPSManager>("SCPSManager");
    registry.Add<SCPSContainer>("SCPSContainer");
    registry.Add<FinishLine>("FinishLine");
    registry.Add<CarDataHolder>("CarDataHolder");
    registry.Add<CheckPointSystem>("CheckPointSystem");
    registry.Add<Checkpoints>("Checkpoints");
    registry.Add<HUD>("HUD");
    registry.Add<RaceManager>("RaceManager");
    registry.Add<ItemUIHandler>("ItemUIHandler");
    registry.Add<RaceCompleteFunctions>("RaceCompleteFunctions");
    registry.Add<Fader>("Fader");
    // The class itself is spelled in lower case, and the string has to follow it to keep the names
    // matching.
    registry.Add<interdelay>("interdelay");
    registry.Add<TutorialManager>("TutorialManager");
}

}  // namespace tricircuit
