#pragma once
// A clothing item of a driver figure: its category, the material whose main texture the texture choice
// replaces (shared by the menu's and the race's figure) and its texture choices.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/render/material.hpp"
#include "platform/render/texture.hpp"

namespace tricircuit {

enum class AccessoryType { Shirt = 0, Pant = 1, Shoes = 2, Skirt = 3, Gloves = 4, Glasses = 5, None = 6 };

class CustomizableElements : public engine::Component {
public:
    // Designer fields
    AccessoryType accessoryType = AccessoryType::None;
    engine::MaterialPtr itemMaterial;
    std::vector<engine::TexturePtr> availabelTextures;
    int index = 0;  // item number within its category

    void DeclareFields(engine::FieldSet& f) override {
        f("accessoryType", accessoryType)("itemMaterial", itemMaterial)("availabelTextures", availabelTextures)("index",
                                                                                                                index);
    }
};

// Item kinds a designer may put on an item object instead of the base; they add nothing.
class Shirt : public CustomizableElements {};
class Pants : public CustomizableElements {};
class Shoes : public CustomizableElements {};
class Skirt : public CustomizableElements {};

}  // namespace tricircuit
