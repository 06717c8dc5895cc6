#pragma once
// The parent of a set of checkpoint objects: the children tagged "waypoint", and the name of the next one.
#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace tricircuit {

class Checkpoints : public engine::Component {
public:
    // Run-time state
    std::vector<engine::GameObject*> chk;  // the children tagged "waypoint", in order

    void Start() override;

    // The decimal number formed by the text's digits, every other character dropped; 0 without digits.
    static int ExtractNumberFromString(const std::string& s1);
    // "chk (n)" for the checkpoint after the named one, back to "chk (0)" past the last.
    std::string GetNextCheckpointName(const std::string& CurrentCheckpointName) const;
};

}  // namespace tricircuit
