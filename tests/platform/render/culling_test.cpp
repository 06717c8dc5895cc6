#include "platform/render/culling.hpp"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace {

// A 60 degree tall, 16:9 view looking down -z: its corners lie some 35 degrees wide of the middle.
const glm::mat4 kPerspective = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 500.0f);
constexpr glm::vec3 kForward{0.0f, 0.0f, -1.0f};

glm::vec3 Turned(float degreesRight, float degreesUp) {
    const float yaw = glm::radians(degreesRight), pitch = glm::radians(degreesUp);
    return {std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch)};
}

TEST(DirectionNearViewTest, ReachesTheViewFromItsMiddleToJustBeyondItsCornersPlusTheReach) {
    const float corner = glm::degrees(
        std::atan(std::hypot(std::tan(glm::radians(30.0f)) * 16.0f / 9.0f, std::tan(glm::radians(30.0f)))));
    struct Case {
        glm::vec3 toward;
        float reachDegrees;
        bool near;
    } cases[] = {
        {kForward, 0.0f, true},                        // straight ahead
        {Turned(0.0f, 28.0f), 0.0f, true},             // inside the top edge
        {Turned(corner - 0.5f, 0.0f), 0.0f, true},     // within the cone round the corners
        {Turned(corner + 2.0f, 0.0f), 0.0f, false},    // just outside it
        {Turned(corner + 2.0f, 0.0f), 3.0f, true},     // but within the reach
        {Turned(corner + 20.0f, 0.0f), 10.0f, false},  // beyond the reach
        {-kForward, 25.0f, false},                     // behind the camera
        {Turned(0.0f, 90.0f), 25.0f, false},           // overhead, the view level
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::DirectionNearView(kPerspective, kForward, c.toward, glm::radians(c.reachDegrees)), c.near)
            << "toward " << c.toward.x << ", " << c.toward.y << ", " << c.toward.z << " reach " << c.reachDegrees;
}

TEST(DirectionNearViewTest, AnOrthographicViewCountsEveryDirectionAsNear) {
    const glm::mat4 ortho = glm::ortho(-10.0f, 10.0f, -5.0f, 5.0f, 0.1f, 100.0f);
    EXPECT_TRUE(engine::DirectionNearView(ortho, kForward, -kForward, 0.0f));
}

// A shadow map 20 m wide looking straight down on the origin, as texture coordinates: x and z from -10
// to 10 m cover 0 to 1.
glm::mat4 MapFromAbove() {
    const glm::mat4 bias =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return bias * glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 0.1f, 100.0f) *
           glm::lookAt(glm::vec3(0, 50, 0), glm::vec3(0), glm::vec3(0, 0, 1));
}

TEST(BoxBeyondShadowMapTest, OnlyBoxesWhollyPastTheFadeAreBeyond) {
    // Faded out from 9.8 m off the middle along either axis.
    struct Case {
        engine::Bounds box;
        bool beyond;
        const char* what;
    } cases[] = {
        {{{-1, 0, -1}, {1, 2, 1}}, false, "in the middle"},
        {{{-30, 0, -30}, {30, 1, 30}}, false, "round the whole map"},
        {{{9.0f, 0, -1}, {12, 1, 1}}, false, "across the fade's end"},
        {{{9.9f, 0, -1}, {12, 1, 1}}, true, "past it on one side"},
        {{{-12, 0, -1}, {-9.9f, 1, 1}}, true, "past it on the other"},
        {{{-30, 0, 9.9f}, {30, 1, 20}}, true, "as wide as the map but past its far edge"},
        {{{9.9f, 0, 9.9f}, {20, 1, 20}}, true, "past a corner"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::BoxBeyondShadowMap(MapFromAbove(), c.box, 0.98f), c.beyond) << c.what;
}

TEST(BoxBeyondShadowMapTest, ASlantingSunCountsEveryCornerOfTheBox) {
    // The sun low in the east: a tall post standing east of the map reaches into it, its foot does not.
    const glm::mat4 bias =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    const glm::mat4 map = bias * glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 0.1f, 200.0f) *
                          glm::lookAt(glm::vec3(50, 50, 0), glm::vec3(0), glm::vec3(0, 1, 0));
    const engine::Bounds post{{14.0f, 0.0f, -0.5f}, {15.0f, 30.0f, 0.5f}};
    const engine::Bounds stub{{14.5f, 0.0f, -0.5f}, {15.0f, 0.2f, 0.5f}};
    EXPECT_FALSE(engine::BoxBeyondShadowMap(map, post, 0.98f));
    EXPECT_TRUE(engine::BoxBeyondShadowMap(map, stub, 0.98f));
}

}  // namespace
