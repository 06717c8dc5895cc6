#include "backends.hpp"

namespace tricircuit {

bool Backends::Install(engine::Engine& engine, const RunOptions& options) {
    for (auto& s : owned_) engine.AddSubsystem(s.get());
    return true;
}

void Backends::AfterFrame(engine::Engine& engine, const RunOptions& options, long frame) {}

void Backends::Shutdown(engine::Engine& engine) {
    for (auto& s : owned_) engine.RemoveSubsystem(s.get());
    owned_.clear();
}

}  // namespace tricircuit
