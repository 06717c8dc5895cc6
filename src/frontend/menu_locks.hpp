#pragma once
// The lock records of the main menu: environments (modes), their levels and their tracks. Designers set
// the start state on the menu scene; the menu replaces it from the stored progress.
#include "game/enums.hpp"
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

// On a level entry: set together with the entry's padlock (true = locked); not read by the game.
class CheckLock : public engine::Component {
public:
    // Designer fields
    bool lockCheck = false;

    void DeclareFields(engine::FieldSet& f) override { f("lockCheck", lockCheck); }
};

struct EnvironmentLock {
    // Designer fields
    Envir env = Envir::None;
    bool isLock = false;                      // designer start value; the stored "EnvLock" key wins
    engine::GameObject* lockImage = nullptr;  // the padlock on the environment's card
    // Run-time state
    int numberOfLevelsUnlocked = 1;

    void DeclareFields(engine::FieldSet& f) { f("env", env)("isLock", isLock)("lockImage", lockImage); }
};

struct LevelLock {
    // Designer fields
    int levelNo = 0;  // not read
    engine::GameObject* lockImage = nullptr;
    CheckLock* lockBool = nullptr;

    void DeclareFields(engine::FieldSet& f) { f("levelNo", levelNo)("lockImage", lockImage)("lockBool", lockBool); }
    void SetLocked(bool locked) {
        if (lockImage) lockImage->SetActive(locked);
        if (lockBool) lockBool->lockCheck = locked;
    }
};

struct TrackLevelUI {
    // Designer fields
    bool Lock = true;
    engine::GameObject* lockImage = nullptr;

    void DeclareFields(engine::FieldSet& f) { f("Lock", Lock)("lockImage", lockImage); }
};

}  // namespace tricircuit
