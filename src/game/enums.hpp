#pragma once
// Enumerations shared across subsystems; their numbers are stored in preferences and scene files.

namespace tricircuit {

// A race's world; preferences store it as SelectedEnv.
enum class Envir { None = 0, Desert = 1, Jungle = 2, Chess = 3 };

// CTR is the default car.
enum class CarType {
    None = 0,
    Dragon = 1,
    CTR = 2,
    Simple = 3,
    Kart4by4 = 4,
    Jeep = 5,
    SportsCar = 6,
    MonsterTruck = 7,
    BirdCar = 8
};

// The kinds of power-up a kart can carry.
enum class PowerUpType {
    Attack = 0,
    Defense = 1,
    Booster = 2,
    HeavyBall = 3,
    ReverseControl = 4,
    RocketAttack = 5,
    SeekerRocket = 6,
    DragBall = 7,
    BoosterFireWork = 8,
    FireBall = 9
};
enum class PowerUpLevel { Common = 0, Rare = 1, Epic = 2 };

}  // namespace tricircuit
