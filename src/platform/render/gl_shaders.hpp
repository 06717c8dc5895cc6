#pragma once
// The GLSL programs of the GL renderer, written once for desktop GL 3.3 core and OpenGL ES 3.0: the
// renderer prefixes the version line that its context needs.
#include <string>

namespace engine::gl_shaders {

extern const char* const kVertexCommon;  // put before every vertex shader: fog

extern const char* const kLitVertex;  // variants: SHADOWS, SPECULAR
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kEffectVertex;  // particles and trails, already in world space
extern const char* const kEffectFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
extern const char* const kFullscreenVertex;
extern const char* const kCopyFragment;
extern const char* const kColorGradeFragment;
extern const char* const kAntiAliasFragment;
extern const char* const kTintFragment;

}  // namespace engine::gl_shaders
