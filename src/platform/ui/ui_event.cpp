/*
 * Carries out one designer-written call: it picks a component on the target object by type name
 * and has the engine run the named operation on it. A missing target or component, or an argument
 * the operation cannot convert, ends in an error line.
 */
#include "platform/ui/ui_event.hpp"

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"

namespace engine {
namespace detail {

void RunBinding(const Component& source, const UIEventBinding& b, const Json& value) {
    // Named only for a log line: a click that works builds no strings.
    const auto who = [&source] { return "'" + source.typeName() + "' on '" + source.gameObject()->Path() + "'"; };
    if (!b.target) {
        Log::Error(who() + ": a bound call has no target object");
        return;
    }
    Component* component = nullptr;
    // Of several components with this type name, only the first that the engine still counts as
    // alive gets the call.
    for (const auto& c : b.target->components())
        if (c->typeName() == b.component && source.engine().IsAlive(c.get())) {
            component = c.get();
            break;
        }
    if (!component) {
        Log::Error(who() + ": the object '" + b.target->Path() + "' has no component '" + b.component + "'");
        return;
    }
    try {
        source.engine().RunOperation(component, b.operation, b.argument.is_null() ? value : b.argument);
    } catch (const Json::exception& e) {
        Log::Error(who() + ": the call of '" + b.operation + "' on '" + b.target->Path() +
                   "' got an argument it cannot take (" + e.what() + ")");
    }
}

}  // namespace detail
}  // namespace engine
