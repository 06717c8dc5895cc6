// The garage inside the real main menu, driven through the menu's own buttons: the car icons, the
// car's buy buttons, the garage and driver panels and their way back.
#include <gtest/gtest.h>

#include <algorithm>

#include "character/character_data.hpp"
#include "character/customizable_elements.hpp"
#include "frontend/canvas_manager.hpp"
#include "frontend/menu_fixture.hpp"
#include "garage/car_properties.hpp"
#include "garage/car_selection_manager.hpp"
#include "garage/color_converter.hpp"
#include "garage/color_picker_wheel_ui.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "playerdata/data_persistence_manager.hpp"
#include "playerdata/pref_keys.hpp"
#include "vehicles/car_data.hpp"

namespace tricircuit::testing {
namespace {

// Object paths in the menu scene. The later ones are built from kGarage when the program starts,
// so kGarage has to stay above them.
const std::string kCars = "Canvas/Panels/CarSelection";
const std::string kGarage = "Canvas/Panels/VehicleCustomization";
const std::string kCustomise = kGarage + "/Customise";
const std::string kColours = kGarage + "/Colours";
const std::string kDriver = "Canvas/Panels/CharacterSelection";
const std::string kModels = "Turntable/CarSelectionManager";

// Opens no menu by itself: each test calls OpenMenu, some only after setting preferences the menu
// should start with.
class MenuGarageTest : public MenuTest {
protected:
    // The menu page that is open. CarSelectionManager has a currentPanel as well, but that one is
    // the car on show.
    PanelType Panel() { return CanvasManager::Instance()->currentPanel->panelType; }
    // Finds a car by its node name on the turntable, whether or not it is the one on show.
    CarData& Model(const std::string& name) {
        return *Engine().activeScene()->Find(kModels + "/" + name)->GetComponent<CarData>();
    }
    // The name tells the finish, such as cars/ctr_matte, and not the colour: recolouring leaves it
    // alone, so tests on colour read the material itself.
    std::string Paint(const std::string& name) { return Model(name).playerCarBody->sharedMaterial()->name; }
    engine::GameObject* Figure() { return Engine().FindObjectOfType<CharacterData>()->gameObject(); }
};

TEST_F(MenuGarageTest, CarIconsShowTheCarWithItsOwnPricesAndOnlyAnUnlockedOneIsSelected) {
    OpenMenu();
    EXPECT_EQ(CarSelectionManager::Instance()->currentPanel->carType, CarType::CTR);
    EXPECT_FALSE(Active(kCars + "/CarPurchase/BuyJeep")) << "CTR is free: no buy buttons";

    // The number in an icon's name is the car's index in the garage and in the preferences: 5 is
    // the Jeep, 2 the CTR.
    ASSERT_TRUE(Press(kCars + "/CarIcons/Car5"));
    EXPECT_EQ(CarSelectionManager::Instance()->currentPanel->carType, CarType::Jeep);
    EXPECT_EQ(CarProperties::Instance()->selectedCarIndex, 5) << "the garage edits the car on show";
    EXPECT_TRUE(Active(kCars + "/CarPurchase/BuyJeep"));
    EXPECT_FALSE(Active(kCars + "/CarPurchase/BuyDragon"));
    // The default of 2 lets this pass both when nothing was stored and when the CTR was; a 5 would
    // mean that looking at a locked car had selected it.
    EXPECT_EQ(Engine().prefs.GetInt(PrefKeys::SelectedCar, 2), 2);

    // Playing with a locked car on show goes back to the selected one.
    ASSERT_TRUE(Press(kCars + "/PlayButton"));
    EXPECT_EQ(CarSelectionManager::Instance()->currentPanel->carType, CarType::CTR);
}

TEST_F(MenuGarageTest, ABoughtCarPaintedInTheGarageIsStoredAndSurvivesLeaving) {
    // Just enough for the whole test: 17 less 15 for the Jeep leaves 2, and the decal takes those.
    Engine().prefs.SetInt(PrefKeys::Gems, 17);
    OpenMenu();
    ASSERT_TRUE(Press(kCars + "/CarIcons/Car5"));
    ASSERT_TRUE(Press(kCars + "/CarPurchase/BuyJeep/BuyGems"));  // 15 gems
    EXPECT_EQ(Engine().prefs.GetInt(PrefKeys::Gems), 2);
    EXPECT_EQ(Engine().prefs.GetInt(PrefKeys::SelectedCar), 5);
    EXPECT_FALSE(Active(kCars + "/CarPurchase/BuyJeep"));
    EXPECT_FALSE(Active(kCars + "/CarIcons/Car5/Padlock"));
    EXPECT_TRUE(Active(kCars + "/CarIcons/Car6/Padlock"));
    // The purchase brings up the new-car panel, which is dismissed before the icons are used
    // again.
    ASSERT_TRUE(Press("Canvas/Popups/NewCarPanel/Box/OkButton"));
    EXPECT_TRUE(Active(kCars + "/CarIcons/Car5/Highlight")) << "the bought car is the highlighted one";
    ASSERT_TRUE(Press(kCars + "/CarIcons/Car2"));
    EXPECT_TRUE(Active(kCars + "/CarIcons/Car2/Highlight")) << "showing an unlocked car selects and highlights it";
    // Back to the Jeep, because the garage edits the car on show.
    ASSERT_TRUE(Press(kCars + "/CarIcons/Car5"));

    ASSERT_TRUE(Press(kCars + "/GarageButton"));
    EXPECT_EQ(Panel(), PanelType::VehicleCustomization);
    // Three previews on one car, none of them stored yet. The button path in the message tells
    // which press failed.
    for (const char* button : {"/PaintChrome", "/Decals/Stars", "/WheelsMonster"})
        ASSERT_TRUE(Press(kCustomise + button)) << button;
    EXPECT_EQ(Paint("Jeep"), "cars/jeep_chrome");
    // One press of Buy charges for the decal and stores the paint and the wheels along with it, as
    // the record below shows.
    ASSERT_TRUE(Press(kCustomise + "/Buy"));  // the decal costs 2 gems
    EXPECT_EQ(Engine().prefs.GetInt(PrefKeys::Gems), 0);

    const auto& records = DataPersistenceManager::instance()->GetGameData()->playerAttributesData.selrializableCarData;
    // Only the Jeep has a record: showing the CTR on the way did not create one. Stopping here on
    // a wrong count keeps records[0] valid.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].ID, 5);
    // Indexes into the option lists: 2 is the chrome finish, and below it 1 is the Stars decal and
    // 2 the monster tyre.
    EXPECT_EQ(records[0].mainMaterial.materialIndex, 2);
    EXPECT_EQ(records[0].decalIndex, 1);
    EXPECT_EQ(records[0].frontWheels.TyreNameIndex, 2);

    ASSERT_TRUE(Press(kGarage + "/BackButton"));
    EXPECT_EQ(Panel(), PanelType::CarSelection);
    EXPECT_EQ(CarSelectionManager::Instance()->currentPanel->carType, CarType::Jeep);
    EXPECT_EQ(Paint("Jeep"), "cars/jeep_chrome") << "an applied paint stays after leaving";
}

// A car bought with coins or gems is never worse than the free CTR: more in all, with a trade-off.
TEST_F(MenuGarageTest, EveryPaidCarBeatsTheFreeOneInOneStatAndTradesAnother) {
    OpenMenu();
    // Puts the four stats in one fixed order, so that index i means the same stat for both cars.
    const auto stats = [](const CarStats& s) {
        return std::vector<float>{s.topSpeed, s.handling, s.acceleration, s.toughness};
    };
    const std::vector<float> free = stats(Model("CTR").carStat);
    for (CarSelectionController* car : CarSelectionManager::Instance()->allPanels) {
        // The list holds the free car too, and compared with itself it could be neither better nor
        // worse.
        if (car->carType == CarType::CTR) continue;
        const std::vector<float> paid = stats(car->gameObject()->GetComponent<CarData>()->carStat);
        bool better = false, worse = false;
        float paidTotal = 0.0f, freeTotal = 0.0f;
        for (std::size_t i = 0; i < free.size(); ++i) {
            // Both comparisons are strict, so an equal stat counts for neither side. With 5, 5, 5,
            // 5 for the free car and 7, 6, 4, 5 for a paid one, the paid car is better in two,
            // worse in one, and wins 22 to 20 in all.
            better = better || paid[i] > free[i];
            worse = worse || paid[i] < free[i];
            paidTotal += paid[i];
            freeTotal += free[i];
        }
        EXPECT_TRUE(better && worse) << car->gameObject()->name;
        // Equal totals fail as well: a paid car has to give more, not just something different.
        EXPECT_GT(paidTotal, freeTotal) << car->gameObject()->name << " costs more and gives less in all";
    }
}

// The lit shader has no reflections: chrome is a mirrored sky, a dark horizon and the ground in its
// picture, which the paint colour tints, so it never looks like the plain stock paint.
TEST_F(MenuGarageTest, TheChromeFinishOfEveryCarShowsAMirroredHorizon) {
    OpenMenu();
    for (CarSelectionController* car : CarSelectionManager::Instance()->allPanels) {
        CarData& model = *car->gameObject()->GetComponent<CarData>();
        const CarColorProperties* chrome = model.ColorProperties(ColorType::Chrome);
        // Checked from left to right, so a missing finish, material or texture ends the test
        // before the next pointer is followed.
        ASSERT_TRUE(chrome && chrome->carMaterial && chrome->carMaterial->mainTexture) << car->gameObject()->name;
        const engine::Texture& mirror = *chrome->carMaterial->mainTexture;
        const std::vector<std::uint8_t>& texels = mirror.Texels();
        // Looks at single bytes and not at whole pixels, so the darkest and the brightest value
        // may come from different channels. The limits are strict: 39 and 241 pass, 40 and 240 do
        // not.
        const auto [dark, bright] = std::minmax_element(texels.begin(), texels.end());
        EXPECT_LT(*dark, 40) << car->gameObject()->name;
        EXPECT_GT(*bright, 240) << car->gameObject()->name;
    }
}

TEST_F(MenuGarageTest, LeavingTheGarageDropsPreviewsNotApplied) {
    OpenMenu();
    // Read from the model rather than written out, so the test holds whatever the stock paint is
    // called.
    const std::string stock = Paint("CTR");
    ASSERT_TRUE(Press(kCars + "/GarageButton"));
    ASSERT_TRUE(Press(kCustomise + "/PaintMatte"));
    // Makes sure the preview did show; otherwise the return to stock below would prove nothing.
    EXPECT_EQ(Paint("CTR"), "cars/ctr_matte");
    ASSERT_TRUE(Press(kGarage + "/BackButton"));
    EXPECT_EQ(Paint("CTR"), stock);
    // A preview that was dropped leaves no record behind, not even one with stock values.
    EXPECT_TRUE(DataPersistenceManager::instance()->GetGameData()->playerAttributesData.selrializableCarData.empty());
}

TEST_F(MenuGarageTest, TheColourPickersPaintTheShownCarAndItsDecalAndApplyStoresWhatTheyPicked) {
    OpenMenu();
    ASSERT_TRUE(Press(kCars + "/GarageButton"));
    CarData& car = Model("CTR");
    // Keeps hold of the car's preset for the whole test, to tell what has been applied from what
    // the model merely shows.
    const CarPresetPtr preset = car.carDataContainer;
    // A copy of the colour, so a later change to the preset cannot change the value it is compared
    // with.
    const glm::vec4 stock = preset->selectedColor->color;

    // The spectrum paints at once, in the finish the car shows; a finish keeps the picked colour.
    ASSERT_TRUE(Press(kColours + "/PaintColour"));
    const glm::vec4 picked = Engine().Find(kColours + "/PaintColour")->GetComponent<ColorPickerWheelUI>()->value;
    // The picker's alpha stays below 1 until something is picked, so this shows that the press
    // reached the spectrum.
    EXPECT_EQ(picked.a, 1.0f);
    EXPECT_EQ(car.playerCarBody->sharedMaterial()->color, picked);
    ASSERT_TRUE(Press(kCustomise + "/PaintMetal"));
    EXPECT_EQ(Paint("CTR"), "cars/ctr_mettalic");
    // Metal is a different material from the stock one, so the picked colour has to be carried
    // over to it.
    EXPECT_EQ(car.playerCarBody->sharedMaterial()->color, picked);
    // A palette colour keeps the finish.
    ASSERT_TRUE(Press(kColours + "/PaintBlue"));
    EXPECT_EQ(Paint("CTR"), "cars/ctr_mettalic");
    EXPECT_EQ(car.playerCarBody->sharedMaterial()->color, glm::vec4(0.1f, 0.3f, 0.9f, 1.0f));
    EXPECT_EQ(preset->selectedColor->color, stock) << "nothing reaches the car's preset before apply";

    ASSERT_TRUE(Press(kColours + "/DecalGold"));
    // Slot 0 of the body is the paint and slot 1 the decal, so a decal colour must show up here
    // and leave the paint alone.
    EXPECT_EQ(car.playerCarBody->sharedMaterials[1]->color, glm::vec4(1.0f, 0.8f, 0.1f, 1.0f));
    ASSERT_TRUE(Press(kColours + "/DecalColour"));
    const glm::vec4 decal = Engine().Find(kColours + "/DecalColour")->GetComponent<ColorPickerWheelUI>()->value;
    // The spectrum's colour replaces the gold from the palette: the last pick counts, whichever
    // control it came from.
    EXPECT_EQ(car.playerCarBody->sharedMaterials[1]->color, decal);
    EXPECT_TRUE(Active(kCustomise + "/Apply")) << "colours are free: nothing to buy";
    EXPECT_FALSE(Active(kCustomise + "/Buy"));

    ASSERT_TRUE(Press(kCustomise + "/Apply"));
    const auto& records = DataPersistenceManager::instance()->GetGameData()->playerAttributesData.selrializableCarData;
    ASSERT_EQ(records.size(), 1u);
    // Finish and colour are stored separately: 1 is the metal finish, and the string below is the
    // blue picked after it.
    EXPECT_EQ(records[0].mainMaterial.materialIndex, 1);
    // Two hex digits per channel, alpha last: 0.1, 0.3 and 0.9 times 255 give 25.5, 76.5 and
    // 229.5, stored as 26, 76 and 230, which are 1A, 4C and E6, and a full alpha is FF.
    EXPECT_EQ(records[0].mainMaterial.colorString, "1A4CE6FF");
    EXPECT_EQ(records[0].decalColorString, ColorConverter::ConverToHTMLString(decal));

    // A pick after apply is a new preview: the applied paint stays until the next apply.
    ASSERT_TRUE(Press(kColours + "/PaintRed"));
    // Still the applied blue: the red is only on the model.
    EXPECT_EQ(preset->selectedColor->color, glm::vec4(0.1f, 0.3f, 0.9f, 1.0f));
    ASSERT_TRUE(Press(kGarage + "/BackButton"));
    EXPECT_EQ(Paint("CTR"), "cars/ctr_mettalic");
    // Compared as text because eight hex digits do not hold 0.1 exactly: read back as 26/255 it is
    // about 0.102, which would fail an exact comparison of floats.
    EXPECT_EQ(ColorConverter::ConverToHTMLString(car.playerCarBody->sharedMaterial()->color), "1A4CE6FF");
}

TEST_F(MenuGarageTest, TheGaragePanelNamesTheEditedCarAndTheChoiceOfEveryOptionGroup) {
    OpenMenu();
    ASSERT_TRUE(Press(kCars + "/GarageButton"));
    // Reads a label of the customise page by its name; the label has to exist, as nothing is
    // checked on the way.
    auto shown = [this](const std::string& name) {
        return Engine().Find(kCustomise + "/" + name)->GetComponent<engine::Text>()->text;
    };
    EXPECT_EQ(shown("CarName"), "CTR");
    EXPECT_FLOAT_EQ(Engine().Find(kCustomise + "/TopSpeedBar")->GetComponent<engine::Slider>()->value,
                    Model("CTR").carStat.topSpeed);
    EXPECT_EQ(shown("PaintChoice"), "Stock");
    EXPECT_EQ(shown("DecalChoice"), "None");
    EXPECT_EQ(shown("WheelsChoice"), "Stock");
    // The mark > stands before the point being edited, which is the roof until another is chosen.
    EXPECT_EQ(shown("PartsChoice"), "> Roof: None, Nose: None");

    // The order matters: PointNose has to come before AccHorns, as an accessory goes to the point
    // being edited. That is why the roof still reads None below.
    for (const char* button : {"/PaintChrome", "/Decals/Stars", "/WheelsMonster", "/PointNose", "/AccHorns"})
        ASSERT_TRUE(Press(kCustomise + button)) << button;
    ASSERT_TRUE(Press(kColours + "/DecalGold"));
    EXPECT_EQ(shown("PaintChoice"), "Chrome");
    EXPECT_EQ(shown("DecalChoice"), "Stars");
    EXPECT_EQ(Engine().Find(kCustomise + "/DecalSwatch")->GetComponent<engine::Image>()->color,
              glm::vec4(1.0f, 0.8f, 0.1f, 1.0f));
    EXPECT_EQ(shown("WheelsChoice"), "Monster");
    EXPECT_EQ(shown("PartsChoice"), "Roof: None, > Nose: Horns");

    // Leaving drops the previews; another car shows its own name and look, its colours on the spectra.
    ASSERT_TRUE(Press(kGarage + "/BackButton"));
    ASSERT_TRUE(Press(kCars + "/CarIcons/Car5"));
    ASSERT_TRUE(Press(kCars + "/GarageButton"));
    // Gives the spectra a frame to take over the new car's colours before their thumbs are read.
    Frames(1);
    EXPECT_EQ(shown("CarName"), "Jeep");
    // Drops alpha, so that only the hue under the thumb is compared.
    const auto thumb = [this](const char* spectrum) {
        return glm::vec3(Engine().Find(kColours + "/" + spectrum)->GetComponent<ColorPickerWheelUI>()->ThumbColor());
    };
    const glm::vec3 jeep(Model("Jeep").carDataContainer->selectedColor->color);
    const glm::vec3 ctr(Model("CTR").carDataContainer->selectedColor->color);
    // A thumb goes to the nearest colour its spectrum has, which need not be the exact paint. So
    // the test asks only that it lies nearer to the Jeep's paint than to the CTR's.
    EXPECT_LT(glm::length(thumb("PaintColour") - jeep), glm::length(thumb("PaintColour") - ctr))
        << "the paint spectrum's thumb moved on to the Jeep's paint";
    EXPECT_LT(glm::length(thumb("DecalColour") - glm::vec3(1.0f)), 0.05f) << "the Jeep's white decal colour";
    // The Stars decal and monster wheels were tried on the CTR, and none of it may carry over to
    // the Jeep.
    EXPECT_EQ(shown("DecalChoice"), "None");
    EXPECT_EQ(shown("WheelsChoice"), "Stock");
}

TEST_F(MenuGarageTest, AnAccessoryPickedBeforeItsPointShowsOnTheKartAtOnce) {
    OpenMenu();
    ASSERT_TRUE(Press(kCars + "/GarageButton"));
    const std::string roof = kModels + "/CTR/Points/Roof";
    const auto at = [this](const std::string& path) { return Engine().activeScene()->Find(path); };
    ASSERT_NE(at(roof + "/Holder/Spoiler"), nullptr);
    // activeInHierarchy counts the parents as well, so after the press the whole chain from the
    // roof point down has to be on, not just the spoiler.
    EXPECT_FALSE(at(roof + "/Holder/Spoiler")->activeInHierarchy());
    ASSERT_TRUE(Press(kCustomise + "/AccSpoiler"));
    EXPECT_TRUE(at(roof + "/Holder/Spoiler")->activeInHierarchy());
    // With no point chosen the spoiler goes to the roof. activeSelf asks about the object's own
    // flag, so the roof being shown does not matter here.
    EXPECT_FALSE(at(roof + "/Highlight")->activeSelf()) << "no point was chosen to edit";
    EXPECT_FALSE(at(kModels + "/CTR/Points/Nose")->activeSelf());
}

// The texture row of a category is shared by its items: swatch n must show the colour that texture n
// ("pattern@RRGGBB", a grey pattern tinted) gives every item of the category.
TEST_F(MenuGarageTest, EveryDriverTextureSwatchShowsTheColourItGivesEachItem) {
    OpenMenu();
    CharacterData& figure = *Figure()->GetComponent<CharacterData>();
    // Pairs each tab's name in the panel paths with the figure's own list. The names differ in one
    // case: the FullBody tab shows skirt_Items.
    const std::vector<std::pair<std::string, std::vector<CustomizableElements*>*>> categories = {
        {"Shirt", &figure.shirt_Items},
        {"Pants", &figure.pants_Items},
        {"FullBody", &figure.skirt_Items},
        {"Shoes", &figure.shoes_Items}};
    for (const auto& [tab, items] : categories)
        for (CustomizableElements* item : *items)
            for (std::size_t n = 0; n < item->availabelTextures.size(); ++n) {
                const std::string& name = item->availabelTextures[n]->name;
                // The tint follows the @ in the texture's name, so a texture named without one
                // ends the test with its name in the message.
                const std::size_t at = name.find('@');
                ASSERT_NE(at, std::string::npos) << name;
                // The converter is given eight digits, so a full alpha is appended: FF2000 becomes
                // FF2000FF.
                const glm::vec3 tint(ColorConverter::ConverToRGB(name.substr(at + 1) + "FF"));
                // Swatches are numbered from 0 like the textures, while the message below counts
                // from 1 as the panel does.
                const std::string swatch = kDriver + "/Dressing/" + tab + "Panel/Textures/Texture" + std::to_string(n);
                const engine::GameObject* row = Engine().activeScene()->Find(swatch);
                ASSERT_NE(row, nullptr) << swatch;
                const glm::vec3 shown(row->GetComponent<engine::Image>()->color);
                // One step of a colour byte is about 0.004, so the limit forgives rounding in all
                // three channels, about 0.007 together, but not a different tint.
                EXPECT_LT(glm::length(shown - tint), 0.01f) << item->gameObject()->name << " texture " << n + 1;
            }
}

TEST_F(MenuGarageTest, TheDriverPanelDressesTheFigureByCategoryTabsItemTogglesAndTextureArrows) {
    OpenMenu();
    // The figure has two places to stand: Showroom while the cars are on show and Close while the
    // driver panel is open. Its position tells which one is in use.
    engine::GameObject* showroom = Engine().activeScene()->Find("DriverSpots/Showroom");
    engine::GameObject* close = Engine().activeScene()->Find("DriverSpots/Close");
    ASSERT_TRUE(Press(kCars + "/DriverButton"));
    EXPECT_EQ(Panel(), PanelType::CharacterSelection);
    EXPECT_EQ(Figure()->transform.localPosition, close->transform.localPosition);
    const std::string box = kDriver + "/Dressing";
    // Captures the local path by reference and reads the label anew on each call, so the same
    // helper serves before and after a press.
    auto chosen = [&] { return Engine().Find(box + "/Chosen")->GetComponent<engine::Text>()->text; };
    auto on = [&](const std::string& path) { return Engine().Find(box + path)->GetComponent<engine::Toggle>()->isOn; };
    auto& prefs = Engine().prefs;

    // A fresh figure wears shirt 0 and pants 0; the shirt tab is open.
    EXPECT_TRUE(Active(box + "/ShirtPanel"));
    EXPECT_FALSE(Active(box + "/FullBodyPanel"));
    EXPECT_TRUE(on("/Tabs/TabShirt"));
    // The label counts textures from 1, while the preferences and the lists below count from 0.
    EXPECT_EQ(chosen(), "Tee, texture 1/3");

    ASSERT_TRUE(Press(box + "/ShirtPanel/Items/Shirt1"));
    Frames(2);
    // SelectedItem takes the category, 0 for shirts. SelectedTexture below takes the category and
    // the item, so each shirt remembers its own texture.
    EXPECT_EQ(prefs.GetInt(PrefKeys::SelectedItem(0)), 1);
    CharacterData& figure = *Figure()->GetComponent<CharacterData>();
    CustomizableElements* hoodie = figure.shirt_Items[1];
    EXPECT_TRUE(hoodie->gameObject()->activeSelf());
    EXPECT_FALSE(figure.shirt_Items[0]->gameObject()->activeSelf());
    ASSERT_TRUE(Press(box + "/ShirtPanel/Textures/Right"));
    EXPECT_EQ(prefs.GetInt(PrefKeys::SelectedTexture(0, 1)), 1);
    // Compares the texture object itself, so the stored index and what the figure wears are
    // checked apart.
    EXPECT_EQ(hoodie->itemMaterial->mainTexture, hoodie->availabelTextures[1]);
    EXPECT_EQ(chosen(), "Hoodie, texture 2/3");
    EXPECT_TRUE(on("/ShirtPanel/Textures/Texture1"));
    // From texture 1 the first press reaches 0 and the second has nowhere to go; it must neither
    // wrap round to the last texture nor store -1.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Press(box + "/ShirtPanel/Textures/Left"));
    EXPECT_EQ(prefs.GetInt(PrefKeys::SelectedTexture(0, 1)), 0) << "the left arrow stops at the first texture";
    ASSERT_TRUE(Press(box + "/ShirtPanel/Textures/Texture2"));
    EXPECT_EQ(hoodie->itemMaterial->mainTexture, hoodie->availabelTextures[2]);

    // A full-body look replaces shirt and pants; their tab then names nothing worn and hides the textures.
    ASSERT_TRUE(Press(box + "/Tabs/TabFullBody"));
    EXPECT_TRUE(Active(box + "/FullBodyPanel"));
    EXPECT_FALSE(Active(box + "/ShirtPanel"));
    EXPECT_EQ(chosen(), "not worn: pick one");
    EXPECT_FALSE(Active(box + "/FullBodyPanel/Textures"));
    ASSERT_TRUE(Press(box + "/FullBodyPanel/Items/FullBody2"));
    Frames(2);
    // A flag of its own says that a full-body look is worn; category 3 then holds which one, here
    // the item with index 2.
    EXPECT_EQ(prefs.GetInt(PrefKeys::FullBody), 1);
    EXPECT_EQ(prefs.GetInt(PrefKeys::SelectedItem(3)), 2);
    // The shirt sits under the upper body, so one switch hides it without touching the stored
    // choice of shirt.
    EXPECT_FALSE(figure.upperBody->activeSelf());
    EXPECT_EQ(chosen(), "Race suit, texture 1/3");
    ASSERT_TRUE(Press(box + "/Tabs/TabShirt"));
    // The hoodie is still stored for this tab, but the label goes by what is worn.
    EXPECT_EQ(chosen(), "not worn: pick one");
    EXPECT_FALSE(figure.upperBody->activeSelf()) << "opening a tab changes nothing on the figure";

    ASSERT_TRUE(Press(box + "/Tabs/TabHair"));
    ASSERT_TRUE(Press(box + "/HairPanel/Items/Hair2"));
    Frames(2);
    EXPECT_EQ(prefs.GetInt(PrefKeys::CharacterHair), 2);
    EXPECT_EQ(chosen(), "Spiky");

    // The view swipes only here, and a swipe lasts until the panel is left.
    engine::GameObject* stage = Engine().activeScene()->Find("CameraRig/SwipeRig");
    // The swipe component is taken to be the last one on the rig, so adding another after it would
    // make this check the wrong one.
    EXPECT_TRUE(stage->components().back()->enabled());
    // Stands in for a swipe by moving the rig directly; leaving the panel has to bring it back to
    // zero.
    stage->transform.localPosition = glm::vec3(1, 0, 0);
    ASSERT_TRUE(Press(kDriver + "/BackButton"));
    EXPECT_FALSE(stage->components().back()->enabled());
    EXPECT_EQ(stage->transform.localPosition, glm::vec3(0.0f));
    EXPECT_EQ(Panel(), PanelType::CarSelection);
    EXPECT_EQ(Figure()->transform.localPosition, showroom->transform.localPosition);
    ASSERT_TRUE(Press(kCars + "/DriverButton"));
    EXPECT_EQ(stage->transform.localPosition, glm::vec3(0.0f));
    // The shirt tab was not the last one used, hair was, so the open panel follows the worn look
    // and not the last tab.
    EXPECT_TRUE(Active(box + "/FullBodyPanel")) << "the way in opens what the figure wears";
}

}  // namespace
}  // namespace tricircuit::testing
