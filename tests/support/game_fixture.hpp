#pragma once
// A test fixture whose engine knows the game's components as well as the engine's.
#include "game/register.hpp"
#include "support/engine_fixture.hpp"

namespace tricircuit::testing {

template <class Fixture = EngineTest>
class GameTest : public Fixture {
protected:
    void RegisterComponents(engine::ComponentRegistry& r) override { RegisterAllComponents(r); }
};

}  // namespace tricircuit::testing
