#pragma once
// The stored form of the customised cars inside the save profile. Meshes and textures are never stored:
// they are positions in the garage's designer lists, looked up again when a car is restored. Member
// names and order are the profile file's format: renaming or reordering one breaks saved profiles.
#include <string>
#include <vector>

#include "playerdata/profile_json.hpp"

namespace tricircuit {

// The paint of a car.
struct MainColorMaterialIndex {
    int materialIndex = 0;    // ColorType number
    std::string colorString;  // colour text form: eight upper-case hex digits, RGBA

    template <class V>
    void Members(V& v) {
        v("materialIndex", materialIndex)("colorString", colorString);
    }
    bool operator==(const MainColorMaterialIndex&) const = default;
};

// The wheels of one axle.
struct TyreSerlizableData {
    int TyreNameIndex = 0;  // Tyre number
    int TyreTypeIndex = 0;  // TyreType number
    int TyreMeshIndex = 0;  // position in the garage's wheel mesh list; -1 = not in that list

    template <class V>
    void Members(V& v) {
        v("TyreNameIndex", TyreNameIndex)("TyreTypeIndex", TyreTypeIndex)("TyreMeshIndex", TyreMeshIndex);
    }
    bool operator==(const TyreSerlizableData&) const = default;
};

// The accessory chosen on one accessory point.
struct CustomParts {
    int pointIndex = 0;  // position in the car's accessory points
    int meshIndex = 0;   // child index of the accessory mesh object below its parent

    template <class V>
    void Members(V& v) {
        v("pointIndex", pointIndex)("meshIndex", meshIndex);
    }
    bool operator==(const CustomParts&) const = default;
};

// One customised car, keyed by its CarType number.
struct SelrializableCarData {
    int ID = 0;
    MainColorMaterialIndex mainMaterial;
    std::string decalColorString;
    int decalIndex = -1;  // negative = the car's default decal
    std::vector<CustomParts> accersoriesParts;
    TyreSerlizableData frontWheels;
    TyreSerlizableData rearWheels;
    OrderedJson unknownMembers = OrderedJson::object();  // members this version does not know, kept as read

    template <class V>
    void Members(V& v) {
        v("ID", ID)("mainMaterial", mainMaterial)("decalColorString", decalColorString)("decalIndex", decalIndex)(
            "accersoriesParts", accersoriesParts)("frontWheels", frontWheels)("rearWheels", rearWheels);
    }
    bool operator==(const SelrializableCarData&) const = default;
};

// Every car that was ever applied in the garage, in the order of their first store.
struct AttributesData {
    std::vector<SelrializableCarData> selrializableCarData;
    OrderedJson unknownMembers = OrderedJson::object();  // members this version does not know, kept as read

    template <class V>
    void Members(V& v) {
        v("selrializableCarData", selrializableCarData);
    }
    bool operator==(const AttributesData&) const = default;
};

}  // namespace tricircuit
