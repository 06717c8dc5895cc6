#pragma once
// A component that takes part in the save profile: the profile manager hands it the loaded profile once
// and collects its state before every save.
namespace tricircuit {

struct GameData;

class IDataPersistence {
public:
    virtual ~IDataPersistence() = default;
    // Copies what the component needs out of the profile.
    virtual void LoadData(const GameData& data) = 0;
    // Writes the component's state into the profile.
    virtual void SaveData(GameData& data) = 0;
};

}  // namespace tricircuit
