#pragma once
// The scene's event hub: notifications without arguments that components subscribe to (the coin and
// death counters) and raise (coins when collected). Handlers run in the order they subscribed.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/component_ref.hpp"

namespace tricircuit {

class GameEvent {
public:
    using Handler = std::function<void()>;
    using Token = std::uint64_t;  // unique across all events, so a stale token never removes another's

    Token Subscribe(Handler handler);
    void Unsubscribe(Token token);
    bool HasSubscribers() const { return !handlers_.empty(); }
    // Calls the handlers subscribed when the call starts; a handler may subscribe or unsubscribe others.
    void Invoke() const;

private:
    std::vector<std::pair<Token, Handler>> handlers_;
    // The handlers of the call in progress, copied into room kept from call to call (a coin collected in
    // a race allocates nothing); a call made from a handler copies into a list of its own.
    mutable std::vector<std::pair<Token, Handler>> calling_;
    mutable bool invoking_ = false;
};

class GameEventsManager : public engine::Component {
public:
    static GameEventsManager* instance() { return instance_; }

    GameEvent onPlayerDeath;
    GameEvent onCoinCollected;

    void PlayerDeath() { onPlayerDeath.Invoke(); }
    void CoinCollected() { onCoinCollected.Invoke(); }

    void Awake() override;
    void OnDestroy() override;
    void DeclareFields(engine::FieldSet& f) override;

private:
    inline static GameEventsManager* instance_ = nullptr;
};

// One subscription of a component to an event of the events manager, dropped when the component goes.
// The manager may be destroyed first (its scene unloads in any order), so it is reached only while alive.
class GameEventSubscription {
public:
    GameEventSubscription() = default;
    GameEventSubscription(const GameEventSubscription&) = delete;
    GameEventSubscription& operator=(const GameEventSubscription&) = delete;
    ~GameEventSubscription() { Unsubscribe(); }

    // Subscribes to the event of the current events manager; false when there is none.
    bool Subscribe(GameEvent GameEventsManager::*event, GameEvent::Handler handler);
    void Unsubscribe();

private:
    engine::ComponentRef<GameEventsManager> manager_;
    GameEvent GameEventsManager::*event_ = nullptr;
    GameEvent::Token token_ = 0;
};

}  // namespace tricircuit
