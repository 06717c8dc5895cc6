#include "platform/render/gl_shaders.hpp"

namespace engine::gl_shaders {

const char* const kVertexCommon = R"(
uniform vec3 uCameraPos;
uniform vec3 uFog;
// Linear distance fog: uFog = (start, end, 1 on / 0 off). Worked out per vertex: the fog changes slowly
// across a triangle and a software rasteriser pays for every per-pixel instruction.
float FogAt(float distance) {
    return uFog.z * clamp((distance - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
}
float FogAmount(vec3 world) { return FogAt(length(uCameraPos - world)); }
)";

// The lit programs come in variants chosen per draw by the defines SHADOWS (the draw receives the
// sun's shadow) and SPECULAR (the material has a highlight); the rest of the lighting that varies
// slowly (hemisphere ambient, rim, fog, shadow fade at the map's edge) is done per vertex, and so is
// what stays the same over a draw (the material's colour times the vertex colour, folded into the
// ambient and the sun's light, and the ambient of an unlit material), so that a pixel runs as few
// instructions as a software rasteriser can get away with. The values handed to the pixels are packed
// four to a slot: a software rasteriser sets up and interpolates each slot of each triangle on the CPU.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uSunColor;
uniform vec4 uColor;
uniform float uUnlit;
out vec4 vNormalFog;   // the normal, and the fog's share of the colour
out vec4 vUvAlpha;     // texture coordinates, the shadow's strength, the vertex's opacity
out vec3 vAmbient;     // the ambient light times the vertex's colour
out vec3 vSunLight;    // the sun's light times the vertex's colour (none when unlit)
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
uniform float uShadowStrength;
out vec3 vShadow;
#endif
#ifdef SPECULAR
out vec3 vView;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 view = uCameraPos - world.xyz;
    float distance = length(view);
    vec4 colour = aColor * uColor;
    // The cube as products: a software rasteriser's pow goes through a logarithm and an exponential.
    float edgeOn = 1.0 - abs(dot(n, view / max(distance, 1e-6)));
    float rim = edgeOn * edgeOn * edgeOn * 0.18;
    // An unlit material (uUnlit 1) shows its colour as it is: full ambient, no sun.
    vec3 ambient = mix(mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + rim * uAmbientSky, vec3(1.0), uUnlit);
    vAmbient = colour.rgb * ambient;
    vSunLight = colour.rgb * uSunColor * (1.0 - uUnlit);
    vNormalFog = vec4(n, FogAt(distance));
    vUvAlpha = vec4(aUv * uUvTransform.xy + uUvTransform.zw, 1.0, colour.a);
#ifdef SHADOWS
    // The shadow map is an orthographic view of the sun, so no divide is needed; shadows fade out
    // toward the map's edge instead of ending in a line (gone at 0.98, where the renderer draws what
    // lies wholly beyond with the program without shadows: GlRenderer::kShadowFadeEnd).
    vShadow = (uShadowMatrix * world).xyz;
    vec2 edge = abs(vShadow.xy * 2.0 - 1.0);
    vUvAlpha.z = uShadowStrength * (1.0 - smoothstep(0.8, 0.98, max(edge.x, edge.y)));
#endif
#ifdef SPECULAR
    vView = view;
#endif
    gl_Position = uViewProj * world;
}
)";

const char* const kLitFragment = R"(
in vec4 vNormalFog;
in vec4 vUvAlpha;
in vec3 vAmbient;
in vec3 vSunLight;
uniform sampler2D uTexture;
uniform vec4 uEmission;
uniform float uUnlit;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec4 uFogColor;
#ifdef SHADOWS
uniform sampler2DShadow uShadowMap;
in vec3 vShadow;
#endif
#ifdef SPECULAR
uniform vec4 uSpecColor;
uniform float uSpecPower;
in vec3 vView;
#endif
out vec4 fragColor;

void main() {
    vec4 base = texture(uTexture, vUvAlpha.xy);
    vec3 n = normalize(vNormalFog.xyz);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, -uSunDir), 0.0);
#ifdef SHADOWS
    // On a GPU four comparison taps a texel apart, each blended by the hardware over its four nearest
    // texels, give an edge some three texels wide. A software rasteriser pays for every tap on the CPU:
    // there one tap blends the four nearest texels, a ramp one texel wide that still reads as a soft
    // edge. Where the strength is 0 (far from the map's centre) or the surface faces away from the sun
    // the tap changes nothing, but a branch around it would save a software rasteriser no work.
#ifdef ONE_SHADOW_TAP
    float lit = texture(uShadowMap, vShadow);
#else
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float lit = 0.25 * (texture(uShadowMap, vShadow + vec3(-0.75 * texel.x, -0.25 * texel.y, 0.0)) +
                        texture(uShadowMap, vShadow + vec3(0.25 * texel.x, -0.75 * texel.y, 0.0)) +
                        texture(uShadowMap, vShadow + vec3(0.75 * texel.x, 0.25 * texel.y, 0.0)) +
                        texture(uShadowMap, vShadow + vec3(-0.25 * texel.x, 0.75 * texel.y, 0.0)));
#endif
    float sun = 1.0 - vUvAlpha.z * (1.0 - lit);
#else
    float sun = 1.0;
#endif
    vec3 colour = base.rgb * (vAmbient + vSunLight * (ndl * sun)) + uEmission.rgb;
#ifdef SPECULAR
    vec3 h = normalize(normalize(vView) - uSunDir);
    colour += uSpecColor.rgb * uSunColor * ((1.0 - uUnlit) * pow(max(dot(n, h), 0.0), uSpecPower) * ndl * sun);
#endif
    fragColor = vec4(mix(colour, uFogColor.rgb, vNormalFog.w), base.a * vUvAlpha.w);
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPosition, 1.0); }
)";

const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The view ray is worked out at the corners of one screen-covering triangle: between them it changes
// linearly, so the pixels only normalise it. The variant SUN adds the sun's disc and glow, for the
// frames whose view they reach.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInvViewProj * vec4(p, 1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec2 uSunSize;  // cosines of the disc's outer and inner edge; outer above 1: no disc
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vDirection);
    vec3 colour = mix(uHorizon, dir.y >= 0.0 ? uTop : uGround, sqrt(abs(dir.y)));
#ifdef SUN
    float s = max(dot(dir, -uSunDir), 0.0);
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
    float glow = s16 * s16 * s16;
    colour += uSunColor * (glow * 0.35 + smoothstep(uSunSize.x, uSunSize.y, s) * 0.9);
#endif
    fragColor = vec4(colour, 1.0);
}
)";

const char* const kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out float vFog;
void main() {
    vUv = aUv;
    vColor = aColor;
    vFog = FogAmount(aPosition);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kEffectFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vFog;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform vec4 uFogColor;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor * uColor;
    fragColor = vec4(mix(c.rgb * uAmbient, uFogColor.rgb, vFog), c.a * (1.0 - vFog * 0.5));
}
)";

const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

const char* const kFullscreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kCopyFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
out vec4 fragColor;
void main() { fragColor = texture(uSource, vUv); }
)";

const char* const kColorGradeFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform float uSaturation;
uniform float uContrast;
uniform float uBrightness;
uniform float uVignette;
out vec4 fragColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb * uBrightness;
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(grey), c, uSaturation);
    c = (c - 0.5) * uContrast + 0.5;
    vec2 d = vUv - 0.5;
    c *= 1.0 - uVignette * dot(d, d) * 2.0;
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// Edge smoothing after the scene is drawn, at the scene's own size. A pixel whose four neighbours'
// luminance (their green, which carries most of it) spans enough contrast lies on an edge: it is
// averaged with its two neighbours along that edge (left and right on an edge that runs across, above
// and below on one that runs up and down), which turns each stair step into a ramp and leaves straight
// runs and flat areas as they were. A software rasteriser runs every instruction for every pixel
// whatever the branches, so the pass keeps to five unfiltered reads and picks its result with selects.
const char* const kAntiAliasFragment = R"(
uniform sampler2D uSource;
out vec4 fragColor;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 top = textureSize(uSource, 0) - 1;
    vec3 m = texelFetch(uSource, p, 0).rgb;
    vec3 n = texelFetch(uSource, min(p + ivec2(0, 1), top), 0).rgb;
    vec3 s = texelFetch(uSource, max(p - ivec2(0, 1), ivec2(0)), 0).rgb;
    vec3 e = texelFetch(uSource, min(p + ivec2(1, 0), top), 0).rgb;
    vec3 w = texelFetch(uSource, max(p - ivec2(1, 0), ivec2(0)), 0).rgb;
    float lo = min(m.g, min(min(n.g, s.g), min(e.g, w.g)));
    float hi = max(m.g, max(max(n.g, s.g), max(e.g, w.g)));
    // An edge that runs across the picture bends the column through the pixel, not its row.
    bool runsAcross = abs(n.g + s.g - 2.0 * m.g) >= abs(e.g + w.g - 2.0 * m.g);
    vec3 blended = (m + (runsAcross ? e + w : n + s)) * (1.0 / 3.0);
    fragColor = vec4(hi - lo < max(0.05, hi * 0.125) ? m : blended, 1.0);
}
)";

const char* const kTintFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb;
    fragColor = vec4(mix(c, uColor.rgb, uColor.a), 1.0);
}
)";

}  // namespace engine::gl_shaders
