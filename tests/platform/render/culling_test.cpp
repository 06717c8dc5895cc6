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

}  // namespace
