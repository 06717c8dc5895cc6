// The GL renderer's sky: a gradient from the horizon up and down, with the sun's disc and glow.
#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/culling.hpp"
#include "platform/render/gl_renderer.hpp"

namespace engine {

namespace {
// Angle (radians) from the sun beyond which its glow and disc add less than half a step of an 8-bit
// channel: pixels there look the same without them. The glow is 0.35 s^48 of the sun's colour, s the
// cosine of the angle.
float SunReach(const glm::vec3& sunColor, float discSize) {
    const float brightest = std::max({sunColor.r, sunColor.g, sunColor.b});
    if (brightest <= 0.0f) return 0.0f;
    const float cosine = std::pow(std::min(1.0f, (0.5f / 255.0f) / (0.35f * brightest)), 1.0f / 48.0f);
    return std::max(std::acos(cosine), discSize);
}
}  // namespace

void GlRenderer::DrawSky(const Lighting& light) {
    const RenderSettings& env = *light.settings;
    // The view's direction from the view matrix (rigid) and the side of view space the projection faces.
    const glm::vec3 forward = glm::normalize(glm::transpose(glm::mat3(view_)) * glm::vec3(0, 0, projection_[2][3]));
    const bool sun = DirectionNearView(projection_, forward, -light.sunDir, SunReach(light.sunColor, env.sunDiscSize));
    const GlProgram& sky = sun ? sunSky_ : sky_;
    glUseProgram(sky.id);
    const glm::mat4 inverse = glm::inverse(viewProj_);
    glUniformMatrix4fv(sky[U::InvViewProj], 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(sky[U::Top], 1, glm::value_ptr(glm::vec3(env.skyTopColor)));
    glUniform3fv(sky[U::Horizon], 1, glm::value_ptr(glm::vec3(env.skyHorizonColor)));
    glUniform3fv(sky[U::Ground], 1, glm::value_ptr(glm::vec3(env.skyGroundColor)));
    if (sun) {
        glUniform3fv(sky[U::SunDir], 1, glm::value_ptr(light.sunDir));
        glUniform3fv(sky[U::SunColor], 1, glm::value_ptr(light.sunColor));
        // Cosines of the disc's outer and inner edge; without a disc both lie past any dot product.
        const glm::vec2 disc = env.sunDiscSize > 0.0f
                                   ? glm::vec2(std::cos(env.sunDiscSize), std::cos(env.sunDiscSize * 0.8f))
                                   : glm::vec2(2.0f, 3.0f);
        glUniform2fv(sky[U::SunSize], 1, glm::value_ptr(disc));
    }
    // Drawn at the far plane after the opaque meshes, so only uncovered pixels pay for it.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
