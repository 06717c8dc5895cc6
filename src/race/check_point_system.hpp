#pragma once
// A checkpoint: the trigger on a waypoint of the level's circuit. A kart leaving it records its number,
// driving backwards through it included.
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class CheckPointSystem : public engine::Component {
public:
    // Designer fields
    int checkPointNumber = 0;  // waypoint k of the circuit, counted from 0, carries k + 1

    void OnTriggerExit(engine::Collider* other) override;
    void DeclareFields(engine::FieldSet& f) override { f("checkPointNumber", checkPointNumber); }

private:
    bool alreadyCrossed = false;  // not read
};

}  // namespace tricircuit
