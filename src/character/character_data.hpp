#pragma once
// A driver figure (the menu's and the race's): its clothing items by category and the body parts shown
// with shirt and pants or with a full-body outfit. When created it restores the stored look: through the
// menu's dressing controller in "MainMenu", directly on the race figure anywhere else.
#include <vector>

#include "character/character_game_play.hpp"
#include "character/customizable_elements.hpp"
#include "platform/core/component.hpp"

namespace tricircuit {

struct CharacterDataSet {
    AccessoryType bodyPart = AccessoryType::None;
    int selectedSkin = 0;
    int selectedTexture = 0;
    bool isChanged = false;

    void DeclareFields(engine::FieldSet& f) {
        f("bodyPart", bodyPart)("selectedSkin", selectedSkin)("selectedTexture", selectedTexture)("isChanged",
                                                                                                  isChanged);
    }
};

class CharacterData : public engine::Component {
public:
    // Designer fields
    std::vector<CharacterDataSet> allParts;  // designer records; they change nothing shown
    engine::GameObject* upperBody = nullptr;
    engine::GameObject* legs = nullptr;
    engine::GameObject* lowerbodyskirt = nullptr;
    CharacterGamePlay* gamePlayCharacter = nullptr;

    // Run-time state
    std::vector<CustomizableElements*> customizableElements;
    int isFullbody = 0;
    std::vector<CustomizableElements*> shirt_Items, pants_Items, shoes_Items, skirt_Items, glasses_Items;

    // Hide every item of the category and return the first whose number is n (or nothing).
    CustomizableElements* GetShirtItem(int n) { return Pick(shirt_Items, n); }
    CustomizableElements* GetPantItem(int n) { return Pick(pants_Items, n); }
    CustomizableElements* GetShoeItem(int n) { return Pick(shoes_Items, n); }
    CustomizableElements* GetSkirtItem(int n) { return Pick(skirt_Items, n); }
    CustomizableElements* GetGlassesItem(int n) { return Pick(glasses_Items, n); }

    void SetAllCustomization();
    void SetInGamePlay();

    void Awake() override;
    void DeclareFields(engine::FieldSet& f) override;

private:
    static CustomizableElements* Pick(const std::vector<CustomizableElements*>& items, int n);
};

}  // namespace tricircuit
