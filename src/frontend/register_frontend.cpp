/*
 * Adds the menu and splash components to the engine's registry, each under a string equal to its
 * class name. UIManager and CanvasManager also pass an explicit execution order, while the others
 * take the default of Add.
 */
#include "frontend/box_selection.hpp"
#include "frontend/button_controller.hpp"
#include "frontend/button_highlighter.hpp"
#include "frontend/canvas_manager.hpp"
#include "frontend/daily_reward_1t.hpp"
#include "frontend/daily_reward_new.hpp"
#include "frontend/event_controller.hpp"
#include "frontend/link_opener.hpp"
#include "frontend/menu_locks.hpp"
#include "frontend/menu_navigator.hpp"
#include "frontend/popup_panel.hpp"
#include "frontend/splash_manager.hpp"
#include "frontend/turntable_keys.hpp"
#include "frontend/ui_manager.hpp"
#include "game/register.hpp"
#include "platform/core/execution_order.hpp"

namespace tricircuit {

void RegisterFrontendComponents(engine::ComponentRegistry& registry) {
    registry.Add<SplashManager>("SplashManager");
    registry.Add<LinkOpener>("LinkOpener");
    registry.Add<UIManager>("UIManager", engine::order::kScreenState);
    registry.Add<CanvasType>("CanvasType");
    registry.Add<CanvasManager>("CanvasManager", engine::order::kGroups);
    registry.Add<ButtonController>("ButtonController");
    registry.Add<EventController>("EventController");
    registry.Add<ButtonHighlighter>("ButtonHighlighter");
    // Of the types in menu_locks.hpp, CheckLock alone is a component; the lock structs beside it
    // are plain records that declare their fields but are not registered here.
    registry.Add<CheckLock>("CheckLock");
    registry.Add<DailyRewardNew>("DailyRewardNew");
    registry.Add<DailyReward1t>("DailyReward1t");
    registry.Add<BoxSelection>("BoxSelection");
    registry.Add<MenuNavigator>("MenuNavigator");
    registry.Add<PopupPanel>("PopupPanel");
    registry.Add<TurntableKeys>("TurntableKeys");
}

}  // namespace tricircuit
