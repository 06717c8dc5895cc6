#include <gtest/gtest.h>

#include <string>

#include "playerdata/game_events_manager.hpp"

namespace tricircuit {
namespace {

// A call runs the handlers subscribed when it began, each once, whatever they do to the list meanwhile:
// one unsubscribed by an earlier handler still runs in this call (not in the next), one subscribed
// during the call runs from the next call on, and a call made from a handler runs the list as it is then
// without upsetting the outer call.
TEST(GameEvent, ACallRunsTheHandlersSubscribedWhenItBegan) {
    GameEvent event;
    std::string log;
    GameEvent::Token late = 0;
    bool nestedOnce = true;
    event.Subscribe([&] {
        log += "a";
        if (late) event.Unsubscribe(late);
        late = 0;
        event.Subscribe([&] { log += "n"; });
    });
    event.Subscribe([&] {
        log += "b";
        if (nestedOnce) {
            nestedOnce = false;
            log += "(";
            event.Invoke();
            log += ")";
        }
    });
    late = event.Subscribe([&] { log += "c"; });

    event.Invoke();
    // The outer call: a (unsubscribes c, subscribes n1), b (nested call: a subscribes n2, b, n1), then c
    // still; n1 and n2 were not there when the outer call began.
    EXPECT_EQ(log, "ab(abn)c");
    log.clear();
    event.Invoke();
    EXPECT_EQ(log, "abnn");
}

}  // namespace
}  // namespace tricircuit
