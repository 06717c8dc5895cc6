/*
 * Gathers the tagged children at Start and names the next checkpoint from the number in the
 * current name and the count of children gathered.
 */
#include "race/checkpoints.hpp"

#include <cctype>
#include <limits>

#include "platform/core/game_object.hpp"

namespace tricircuit {

void Checkpoints::Start() {
    chk.clear();
    for (engine::GameObject* child : gameObject()->children())
        if (child->CompareTag("waypoint")) chk.push_back(child);
}

int Checkpoints::ExtractNumberFromString(const std::string& s1) {
    long long n = 0;
    for (char c : s1) {
        if (!std::isdigit(static_cast<unsigned char>(c))) continue;
        n = n * 10 + (c - '0');
        // A run of digits too long for a number saturates rather than wrapping.
        if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    }
    return static_cast<int>(n);
}

std::string Checkpoints::GetNextCheckpointName(const std::string& CurrentCheckpointName) const {
    int next = ExtractNumberFromString(CurrentCheckpointName) + 1;
    // With 5 checkpoints the last index is 4: "chk (3)" gives 4 and stays, "chk (4)" gives 5 and
    // goes back to 0.
    if (next > static_cast<int>(chk.size()) - 1) next = 0;
    return "chk (" + std::to_string(next) + ")";
}

}  // namespace tricircuit
