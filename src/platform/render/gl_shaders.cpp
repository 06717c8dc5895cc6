#include "platform/render/gl_shaders.hpp"

namespace engine::gl_shaders {

const char* const kFragmentCommon = R"(
uniform vec3 uCameraPos;
uniform vec4 uFogColor;
uniform vec3 uFog;
// Linear distance fog: uFog = (start, end, 1 on / 0 off).
float FogAmount(vec3 world) {
    return uFog.z * clamp((length(uCameraPos - world) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
}
)";

const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform mat4 uShadowMatrix;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    vShadow = uShadowMatrix * world;
    gl_Position = uViewProj * world;
}
)";

const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec4 uSpecColor;
uniform vec4 uEmission;
uniform float uGloss;
uniform float uUnlit;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
out vec4 fragColor;

float SunVisibility() {
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float t = uShadowTexel;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-t, -t), p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(t, -t), p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-t, t), p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(t, t), p.z));
    return lit * 0.25;
}

void main() {
    vec4 albedo = texture(uTexture, vUv) * uColor * vColor;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uSunDir;
    float ndl = max(dot(n, l), 0.0);
    float sun = uShadowStrength > 0.0 ? mix(1.0, SunVisibility(), uShadowStrength) : 1.0;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 h = normalize(l + v);
    float spec = pow(max(dot(n, h), 0.0), mix(4.0, 96.0, uGloss)) * ndl * sun;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.18;
    vec3 lit = albedo.rgb * (ambient + uSunColor * ndl * sun) + uSpecColor.rgb * uSunColor * spec + rim * uAmbientSky;
    vec3 colour = mix(lit, albedo.rgb, uUnlit) + uEmission.rgb;
    fragColor = vec4(mix(colour, uFogColor.rgb, FogAmount(vWorld)), albedo.a);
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

const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunSize;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 colour = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.6)) : mix(uHorizon, uGround, pow(-dir.y, 0.4));
    float s = max(dot(dir, -uSunDir), 0.0);
    float disc = uSunSize > 0.0 ? smoothstep(cos(uSunSize), cos(uSunSize * 0.8), s) : 0.0;
    colour += uSunColor * (pow(s, 48.0) * 0.35 + disc * 0.9);
    fragColor = vec4(colour, 1.0);
}
)";

const char* const kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kEffectFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor * uColor;
    c.rgb *= uAmbient;
    float fog = FogAmount(vWorld);
    fragColor = vec4(mix(c.rgb, uFogColor.rgb, fog), c.a * (1.0 - fog * 0.5));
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
