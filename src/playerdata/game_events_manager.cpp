/*
 * Keeps a handler list per event and runs it on demand. The manager registers itself in Awake,
 * subscribers reach it through that static pointer, and the token they keep later removes just
 * their own handler. Subscribing while no manager is registered returns false.
 */
#include "playerdata/game_events_manager.hpp"

#include <algorithm>
#include <atomic>

#include "platform/base/log.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {
namespace {
std::atomic<GameEvent::Token> nextToken{1};
}

GameEvent::Token GameEvent::Subscribe(Handler handler) {
    const Token token = nextToken++;
    handlers_.emplace_back(token, std::move(handler));
    return token;
}

void GameEvent::Unsubscribe(Token token) {
    std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
}

void GameEvent::Invoke() const {
    // A handler raised this same event again. The outer loop is still walking calling_, so
    // refilling it would invalidate that loop.
    if (invoking_) {
        const auto snapshot = handlers_;
        for (const auto& [token, handler] : snapshot) handler();
        return;
    }
    invoking_ = true;
    // Handlers may change handlers_ while this loop runs; one removed midway still runs this time.
    calling_.assign(handlers_.begin(), handlers_.end());
    for (const auto& [token, handler] : calling_) handler();
    calling_.clear();
    invoking_ = false;
}

void GameEventsManager::Awake() {
    if (instance_) engine::Log::Error("Found more than one Game Events Manager in the scene.");
    instance_ = this;
}

void GameEventsManager::OnDestroy() {
    // A replaced manager must not clear its successor's pointer.
    if (instance_ == this) instance_ = nullptr;
}

void GameEventsManager::DeclareFields(engine::FieldSet& f) {
    f.Operation("PlayerDeath", &GameEventsManager::PlayerDeath);
    f.Operation("CoinCollected", &GameEventsManager::CoinCollected);
}

bool GameEventSubscription::Subscribe(GameEvent GameEventsManager::*event, GameEvent::Handler handler) {
    // The old subscription goes even when no manager is found.
    Unsubscribe();
    GameEventsManager* manager = GameEventsManager::instance();
    if (!manager) return false;
    manager_ = engine::ComponentRef<GameEventsManager>(manager);
    event_ = event;
    token_ = (manager->*event).Subscribe(std::move(handler));
    return true;
}

void GameEventSubscription::Unsubscribe() {
    if (GameEventsManager* manager = manager_.Get(); manager && event_) (manager->*event_).Unsubscribe(token_);
    manager_ = {};
    event_ = nullptr;
    token_ = 0;
}

}  // namespace tricircuit
