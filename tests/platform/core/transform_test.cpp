#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/transform.hpp"

namespace tricircuit::testing {
namespace {

// The yaw alone is what the kart bodies keep while they lean; it must be the Euler angles' yaw to the
// bit, on either side of the wrap at 0 and 360 and where the pitch reaches straight up or down.
TEST(TransformAngles, TheYawAloneIsTheEulerAnglesYawToTheBit) {
    const glm::vec3 cases[] = {{0, 0, 0},       {0, 90, 0},  {-5, 359.9f, 12}, {10, -30, -8},           {30, 200, 45},
                               {89.99f, 10, 0}, {90, 45, 0}, {-90, 120, 30},   {0.001f, 0.001f, 0.001f}};
    for (const glm::vec3& degrees : cases) {
        const glm::quat q = engine::QuatFromEuler(degrees);
        const float yaw = engine::YawFromQuat(q), euler = engine::EulerFromQuat(q).y;
        EXPECT_EQ(std::memcmp(&yaw, &euler, sizeof yaw), 0) << degrees.x << " " << degrees.y << " " << degrees.z;
        EXPECT_GE(yaw, 0.0f);
        EXPECT_LT(yaw, 360.0f);
    }
}

}  // namespace
}  // namespace tricircuit::testing
