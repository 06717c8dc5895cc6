#pragma once
// The race scene's environment marker; karts pick their environment's driving values by its number.
#include "game/enums.hpp"
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class EnvironmentType : public engine::Component {
public:
    // Designer fields
    Envir envirType = Envir::None;

    void DeclareFields(engine::FieldSet& f) override { f("envirType", envirType); }
};

}  // namespace tricircuit
