/*
 * Generates meshes in code: boxes, planes, round bodies, extrusions, wheels and rocks. The shapes
 * push vertices and triangles into a local Builder, which winds each triangle to agree with its
 * vertex normals, so a shape has to get its normals right but not its index order. Round bodies
 * other than the sphere are only profiles handed to one lathe routine, whose normals do depend on
 * the direction of the profile. Append merges one placed mesh into another, and Wheel uses it to
 * turn its lathed result onto another axis.
 */
#include "platform/render/shapes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/base/hash.hpp"

namespace engine::shapes {

namespace {

constexpr float kTau = 6.2831853f;

// Collects one mesh. Vertex fills the four attribute arrays together, so one index means the same
// vertex in all of them; pushing to a single array directly would break that.
struct Builder {
    Mesh m;

    std::uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv, glm::vec4 c = glm::vec4(1.0f)) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        m.uvs.push_back(uv);
        m.colors.push_back(c);
        return static_cast<std::uint32_t>(m.positions.size() - 1);
    }
    // Winds the triangle so that it faces the way its vertex normals say.
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3& pa = m.positions[a];
        const glm::vec3 face = glm::cross(m.positions[b] - pa, m.positions[c] - pa);
        // A negative dot product means the winding faces against the summed normals, and swapping
        // two corners reverses it. Callers may therefore pass corners in either direction.
        if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0.0f) std::swap(b, c);
        m.indices.insert(m.indices.end(), {a, b, c});
    }
    // The corners must follow the outline, clockwise or not, because the quad is cut along a-c; a
    // crossed order would give overlapping triangles.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // A flat rectangle facing n, spanning ±u and ±cross(n, u) about its centre.
    void Face(glm::vec3 centre, glm::vec3 n, glm::vec3 u, float vLength, glm::vec2 uvScale, glm::vec4 colour) {
        // The length of u is a half extent, and so is vLength. Texture coordinates use the full
        // lengths: for a 2 x 1 x 4 box the top face has u = (0, 0, 2) and vLength 1, so its
        // coordinates run 0..4 and 0..2 before uvScale.
        const glm::vec3 v = glm::cross(n, glm::normalize(u)) * vLength;
        const float uLen = glm::length(u) * 2, vLen = vLength * 2;
        const std::uint32_t a = Vertex(centre - u - v, n, glm::vec2(0, 0) * uvScale, colour);
        const std::uint32_t b = Vertex(centre + u - v, n, glm::vec2(uLen, 0) * uvScale, colour);
        const std::uint32_t c = Vertex(centre + u + v, n, glm::vec2(uLen, vLen) * uvScale, colour);
        const std::uint32_t d = Vertex(centre - u + v, n, glm::vec2(0, vLen) * uvScale, colour);
        Quad(a, b, c, d);
    }
};

// Turns a (radius, y) profile about Y; each profile segment keeps its own normal (crisp rings, smooth
// around), and its own colour.
Mesh LatheColoured(const std::vector<glm::vec2>& profile, int segments, glm::vec2 uvScale,
                   const std::vector<glm::vec4>& colours) {
    Builder b;
    segments = std::max(3, segments);
    float along = 0.0f;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const glm::vec2 p0 = profile[i], p1 = profile[i + 1];
        const glm::vec2 d = p1 - p0;
        const float len = glm::length(d);
        // Repeated points have no direction to take a normal from. The skipped segment still uses
        // up its entry in `colours`, since colours go by profile index.
        if (len < 1e-6f) continue;
        // The direction of the profile decides which side is out. Going up, d = (0, 1) gives (1,
        // 0), away from the axis; going outward along a base, d = (1, 0) gives (0, -1), facing
        // down. A reversed profile would turn the surface inside out.
        const glm::vec2 n2 = glm::vec2(d.y, -d.x) / len;  // outward for a profile running up the outside
        const glm::vec4 colour = i < colours.size() ? colours[i] : glm::vec4(1.0f);
        const std::uint32_t first = static_cast<std::uint32_t>(b.m.positions.size());
        // One column more than there are segments: the last lies on the first but carries the u of
        // a full turn, so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float a = kTau * s / segments;
            const glm::vec3 radial(std::sin(a), 0.0f, std::cos(a));
            const glm::vec3 n = glm::normalize(radial * n2.x + glm::vec3(0, n2.y, 0));
            // Both ends of the segment take u from the wider radius, so the columns stay straight
            // in the texture. At radius 0.5 a full turn covers about 3.14 units.
            const float u = static_cast<float>(s) / segments * kTau * std::max(p0.x, p1.x);
            b.Vertex(radial * p0.x + glm::vec3(0, p0.y, 0), n, glm::vec2(u, along) * uvScale, colour);
            b.Vertex(radial * p1.x + glm::vec3(0, p1.y, 0), n, glm::vec2(u, along + len) * uvScale, colour);
        }
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t k = first + static_cast<std::uint32_t>(s) * 2;
            // Each column holds a lower vertex at k and an upper one at k + 1. Where an end of the
            // segment sits on the axis, its vertices coincide and one of the two triangles has no
            // area, so it is left out. The small tolerance catches radii that rounding leaves just
            // off zero.
            if (p0.x > 1e-6f) b.Tri(k, k + 2, k + 1);
            if (p1.x > 1e-6f) b.Tri(k + 1, k + 2, k + 3);
        }
        along += len;
    }
    // A member is not moved out of a local implicitly on return; without std::move the whole mesh
    // would be copied.
    return std::move(b.m);
}

// Maps the low 24 bits of the mixed value to 0..1, both ends included. A float holds every 24-bit
// integer exactly, so the conversion does not round.
float Hash01(std::uint32_t x) { return static_cast<float>(Mix32(x) & 0xffffffu) / static_cast<float>(0xffffff); }

}  // namespace

Mesh Box(glm::vec3 size, glm::vec2 uvScale) {
    Builder b;
    const glm::vec3 h = size * 0.5f;
    const glm::vec4 white(1.0f);
    // Each face has four vertices of its own, 24 in all, because the normals differ at shared
    // corners. The half extent passed after u belongs to the axis that cross(n, u) yields: n = Y
    // with u = Z gives X, hence h.x.
    b.Face({0, h.y, 0}, {0, 1, 0}, {0, 0, h.z}, h.x, uvScale, white);
    b.Face({0, -h.y, 0}, {0, -1, 0}, {0, 0, h.z}, h.x, uvScale, white);
    b.Face({h.x, 0, 0}, {1, 0, 0}, {0, h.y, 0}, h.z, uvScale, white);
    b.Face({-h.x, 0, 0}, {-1, 0, 0}, {0, h.y, 0}, h.z, uvScale, white);
    b.Face({0, 0, h.z}, {0, 0, 1}, {h.x, 0, 0}, h.y, uvScale, white);
    b.Face({0, 0, -h.z}, {0, 0, -1}, {h.x, 0, 0}, h.y, uvScale, white);
    b.m.name = "Box";
    return std::move(b.m);
}

Mesh BeveledBox(glm::vec3 size, float bevel, glm::vec2 uvScale) {
    const glm::vec3 h = size * 0.5f;
    // The limit of 0.9 leaves every face at least a tenth of its smallest half extent. A 2 x 1 x 4
    // box has a smallest half extent of 0.5, so its bevel stops at 0.45.
    bevel = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.9f);
    // The convex hull of three boxes, each shrunk by the bevel on two axes: 6 faces, 12 edge strips and
    // 8 corner triangles.
    Builder b;
    // Gives the corner in direction s, at full extent on the axis `shrunk` and pulled in by the
    // bevel on the other two. For a cube of size 2 with bevel 0.1, corner((1, 1, 1), 0) is (1,
    // 0.9, 0.9), a corner of the +X face.
    auto corner = [&](glm::vec3 s, int shrunk) {
        glm::vec3 p = h * s;
        for (int axis = 0; axis < 3; ++axis)
            if (axis != shrunk) p[axis] -= s[axis] * bevel;
        return p;
    };
    auto flat = [&](const std::array<glm::vec3, 4>& q, glm::vec3 n) {
        std::array<std::uint32_t, 4> id{};
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 p = q[i];
            // Projects the texture along the axis the normal leans to. Edge strips have two
            // components of about 0.71, so Y is preferred over X, and X over Z.
            const glm::vec2 uv = std::abs(n.y) > 0.5f   ? glm::vec2(p.x, p.z)
                                 : std::abs(n.x) > 0.5f ? glm::vec2(p.z, p.y)
                                                        : glm::vec2(p.x, p.y);
            id[i] = b.Vertex(p, n, uv * uvScale);
        }
        b.Quad(id[0], id[1], id[2], id[3]);
    };
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
            std::array<glm::vec3, 4> q;
            // The two sign lists walk round the rectangle, (-1,-1), (1,-1), (1,1), (-1,1), which
            // is the outline order Quad needs.
            const float s1[4] = {-1, 1, 1, -1}, s2[4] = {-1, -1, 1, 1};
            for (int i = 0; i < 4; ++i) {
                glm::vec3 s(0.0f);
                s[axis] = sign;
                s[a1] = s1[i];
                s[a2] = s2[i];
                q[i] = corner(s, axis);
            }
            glm::vec3 n(0.0f);
            n[axis] = sign;
            flat(q, n);
        }
    for (int axis = 0; axis < 3; ++axis) {  // edge strips run along `axis`
        const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
        for (float s1 : {-1.0f, 1.0f})
            for (float s2 : {-1.0f, 1.0f}) {
                glm::vec3 lo(0.0f), hi(0.0f);
                lo[axis] = -1;
                hi[axis] = 1;
                lo[a1] = hi[a1] = s1;
                lo[a2] = hi[a2] = s2;
                glm::vec3 n(0.0f);
                n[a1] = s1;
                n[a2] = s2;
                // A strip joins the rims of the two faces that meet at this edge: the first two
                // points lie on the a1 face, the last two on the a2 face. All four are also pulled
                // in along `axis`, which leaves room for the corner triangles. With a bevel of 0
                // the strips and corners remain but have no area.
                flat({corner(lo, a1), corner(hi, a1), corner(hi, a2), corner(lo, a2)}, glm::normalize(n));
            }
    }
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                const glm::vec3 s(sx, sy, sz);
                const glm::vec3 n = glm::normalize(s);
                // The three versions of one corner, each lying on a different face, span the
                // triangle that closes the gap between three strips.
                const std::uint32_t i0 = b.Vertex(corner(s, 0), n, {0, 0});
                const std::uint32_t i1 = b.Vertex(corner(s, 1), n, {1, 0});
                const std::uint32_t i2 = b.Vertex(corner(s, 2), n, {0, 1});
                b.Tri(i0, i1, i2);
            }
    b.m.name = "BeveledBox";
    return std::move(b.m);
}

Mesh Plane(glm::vec2 size, int subdivisions, glm::vec2 uvScale) {
    Builder b;
    // With n cells a side there are n + 1 vertices a side, shared between neighbouring cells: 4
    // subdivisions give 25 vertices and 32 triangles.
    const int n = std::max(1, subdivisions);
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            const glm::vec3 p((x / float(n) - 0.5f) * size.x, 0.0f, (z / float(n) - 0.5f) * size.y);
            // Texture coordinates come from the position about the centre, so they are negative on
            // one half, and subdividing does not change the texture's scale.
            b.Vertex(p, {0, 1, 0}, glm::vec2(p.x, p.z) * uvScale);
        }
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const auto i = static_cast<std::uint32_t>(z * (n + 1) + x);
            // One row further on is n + 1 indices away, so the corners go i, i + 1, then the same
            // pair in the next row in reverse to follow the outline.
            b.Quad(i, i + 1, i + n + 2, i + n + 1);
        }
    b.m.name = "Plane";
    return std::move(b.m);
}

Mesh Sphere(float radius, int segments) {
    Builder b;
    const int rings = std::max(3, segments / 2), sides = std::max(3, segments);
    for (int r = 0; r <= rings; ++r) {
        // Rows run from the south pole at -90 degrees to the north pole at +90. The normal is the
        // unit direction itself, which gives smooth shading, and texture coordinates span 0..1
        // whatever the radius.
        const float lat = 3.14159265f * (static_cast<float>(r) / rings - 0.5f);
        for (int s = 0; s <= sides; ++s) {
            const float lon = kTau * s / sides;
            const glm::vec3 n(std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon));
            b.Vertex(n * radius, n, {static_cast<float>(s) / sides, static_cast<float>(r) / rings});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sides; ++s) {
            const auto i = static_cast<std::uint32_t>(r * (sides + 1) + s);
            const auto j = i + static_cast<std::uint32_t>(sides + 1);
            // In the pole rows all vertices share one place, so the triangle with two corners
            // there is left out. With 16 segments, 8 rings of 32 triangles less 16 at each pole
            // make 224.
            if (r > 0) b.Tri(i, i + 1, j + 1);
            if (r < rings - 1) b.Tri(i, j + 1, j);
        }
    b.m.name = "Sphere";
    return std::move(b.m);
}

Mesh Lathe(const std::vector<glm::vec2>& profile, int segments, glm::vec2 uvScale) {
    Mesh m = LatheColoured(profile, segments, uvScale, {});
    m.name = "Lathe";
    return m;
}

Mesh Cylinder(float radius, float height, int segments) {
    const float h = height * 0.5f;
    // Starting and ending on the axis closes both ends, and the order bottom, wall, top makes the
    // normals face outward. The body is centred on the origin.
    Mesh m = Lathe({{0, -h}, {radius, -h}, {radius, h}, {0, h}}, segments);
    m.name = "Cylinder";
    return m;
}

Mesh Cone(float radius, float height, int segments) {
    // The base lies at y = 0 and the tip at `height`, so unlike the cylinder it stands on its
    // origin.
    Mesh m = Lathe({{0, 0}, {radius, 0}, {0, height}}, segments);
    m.name = "Cone";
    return m;
}

Mesh Capsule(float radius, float height, int segments) {
    // Half the length of the straight wall; `height` includes the round ends. Radius 0.5 and
    // height 2 give 0.5, with tips at y = -1 and 1. A height below twice the radius gives a plain
    // sphere.
    const float half = std::max(0.0f, height * 0.5f - radius);
    std::vector<glm::vec2> profile;
    const int steps = std::max(2, segments / 4);
    for (int i = 0; i <= steps; ++i) {
        const float a = -1.5707963f + 1.5707963f * i / steps;
        profile.push_back({radius * std::cos(a), -half + radius * std::sin(a)});
    }
    // The wall needs no points of its own: it is the segment from the last point of the lower arc
    // to the first of the upper one. When they coincide the lathe skips it.
    for (int i = 0; i <= steps; ++i) {
        const float a = 1.5707963f * i / steps;
        profile.push_back({radius * std::cos(a), half + radius * std::sin(a)});
    }
    Mesh m = Lathe(profile, segments);
    m.name = "Capsule";
    return m;
}

// Profile x becomes mesh z, profile y stays y, and the width spreads evenly along mesh x. Fewer
// than three points give an empty mesh without a name.
Mesh Extrude(const std::vector<glm::vec2>& profile, float width, glm::vec2 uvScale) {
    Builder b;
    if (profile.size() < 3) return std::move(b.m);
    glm::vec2 centre(0.0f);
    for (const glm::vec2& p : profile) centre += p;
    centre /= static_cast<float>(profile.size());
    const float hx = width * 0.5f;
    float along = 0.0f;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        // The outline closes itself from the last point back to the first.
        const glm::vec2 p0 = profile[i], p1 = profile[(i + 1) % profile.size()];
        const glm::vec2 d = p1 - p0;
        const float len = glm::length(d);
        if (len < 1e-6f) continue;
        glm::vec2 n2(d.y, -d.x);
        // Turns the edge normal away from the average of the points, so the profile may run either
        // way round. This relies on that average lying on the inner side of every edge, as it does
        // for convex outlines.
        if (glm::dot(n2, (p0 + p1) * 0.5f - centre) < 0.0f) n2 = -n2;
        const glm::vec3 n = glm::normalize(glm::vec3(0, n2.y, n2.x));
        const std::uint32_t a = b.Vertex({-hx, p0.y, p0.x}, n, glm::vec2(0, along) * uvScale);
        const std::uint32_t c = b.Vertex({hx, p0.y, p0.x}, n, glm::vec2(width, along) * uvScale);
        const std::uint32_t e = b.Vertex({hx, p1.y, p1.x}, n, glm::vec2(width, along + len) * uvScale);
        const std::uint32_t g = b.Vertex({-hx, p1.y, p1.x}, n, glm::vec2(0, along + len) * uvScale);
        b.Quad(a, c, e, g);
        along += len;
    }
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 n(side, 0, 0);
        // Each end is a fan around the average point, with vertices of its own because its normal
        // differs from the sides'. The modulo joins the last triangle to the first outline point.
        const std::uint32_t mid = b.Vertex({side * hx, centre.y, centre.x}, n, glm::vec2(centre.x, centre.y) * uvScale);
        const auto first = static_cast<std::uint32_t>(b.m.positions.size());
        for (const glm::vec2& p : profile) b.Vertex({side * hx, p.y, p.x}, n, glm::vec2(p.x, p.y) * uvScale);
        const auto count = static_cast<std::uint32_t>(profile.size());
        for (std::uint32_t i = 0; i < count; ++i) b.Tri(mid, first + i, first + (i + 1) % count);
    }
    b.m.name = "Extrude";
    return std::move(b.m);
}

Mesh Wheel(float radius, float width, int segments, glm::vec4 tyreColor, glm::vec4 rimColor) {
    const float h = width * 0.5f, rim = radius * 0.62f;
    const std::vector<glm::vec2> profile = {
        {0, -h * 0.9f},     {rim, -h * 0.9f},   {rim, -h}, {radius * 0.9f, -h}, {radius, -h * 0.6f},
        {radius, h * 0.6f}, {radius * 0.9f, h}, {rim, h},  {rim, h * 0.9f},     {0, h * 0.9f}};
    // One colour per profile segment, nine for ten points: hub face and lip, then sidewall,
    // shoulder, tread, shoulder and sidewall, then lip and hub face. Adding a profile point needs
    // a matching entry here, or the later colours shift.
    const std::vector<glm::vec4> colours = {rimColor,  rimColor,  tyreColor, tyreColor, tyreColor,
                                            tyreColor, tyreColor, rimColor,  rimColor};
    Mesh m = LatheColoured(profile, segments, {1, 1}, colours);
    // Turn the Y axis onto X: the wheel rolls about its object's X axis.
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), -1.5707963f, glm::vec3(0, 0, 1));
    Mesh out;
    Append(out, m, turn);
    out.name = "Wheel";
    return out;
}

Mesh Rock(float radius, float roughness, std::uint32_t seed) {
    // Icosahedron, each face split in four, corners pushed by a hash of their position.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<int, 3>> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                             {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                             {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                             {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (glm::vec3& p : v) p = glm::normalize(p);
    // Keyed by the sorted pair of ends, so the two faces sharing an edge get the same midpoint.
    // Separate copies would have different indices, be pushed by different amounts and open
    // cracks.
    std::map<std::pair<int, int>, int> midpoints;
    auto mid = [&](int a, int b) {
        const auto key = std::minmax(a, b);
        if (auto it = midpoints.find(key); it != midpoints.end()) return it->second;
        v.push_back(glm::normalize(v[a] + v[b]));
        return midpoints[key] = static_cast<int>(v.size() - 1);
    };
    std::vector<std::array<int, 3>> split;
    for (const auto& f : faces) {
        const int a = mid(f[0], f[1]), b = mid(f[1], f[2]), c = mid(f[2], f[0]);
        // Three corner triangles and the middle one: 20 faces become 80, and 12 vertices plus 30
        // midpoints make 42.
        split.insert(split.end(), {{f[0], a, c}, {f[1], b, a}, {f[2], c, b}, {a, b, c}});
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        // The hash takes the seed and the vertex index, so equal arguments give the same rock. A
        // roughness of 0.4 scales vertices by 0.8 to 1.2; the next line also flattens the height
        // to three quarters.
        const float bump = 1.0f + roughness * (Hash01(seed * 7919u + static_cast<std::uint32_t>(i)) - 0.5f);
        v[i] *= radius * bump * glm::vec3(1.0f, 0.75f, 1.0f);
    }
    Builder b;
    for (const auto& f : split) {
        const glm::vec3 centre = (v[f[0]] + v[f[1]] + v[f[2]]) / 3.0f;
        glm::vec3 n = glm::normalize(glm::cross(v[f[1]] - v[f[0]], v[f[2]] - v[f[0]]));
        // The rock surrounds the origin, so outward is the side the face centre lies on. Vertices
        // are not shared between faces here, which keeps the facets flat-shaded.
        if (glm::dot(n, centre) < 0.0f) n = -n;
        const std::uint32_t a = b.Vertex(v[f[0]], n, glm::vec2(v[f[0]].x, v[f[0]].y + v[f[0]].z));
        const std::uint32_t c = b.Vertex(v[f[1]], n, glm::vec2(v[f[1]].x, v[f[1]].y + v[f[1]].z));
        const std::uint32_t d = b.Vertex(v[f[2]], n, glm::vec2(v[f[2]].x, v[f[2]].y + v[f[2]].z));
        b.Tri(a, c, d);
    }
    b.m.name = "Rock";
    return std::move(b.m);
}

void Append(Mesh& a, const Mesh& b, const glm::mat4& placement) {
    const auto base = static_cast<std::uint32_t>(a.positions.size());
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling; it needs
    // a placement that can be inverted.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
    for (std::size_t i = 0; i < b.positions.size(); ++i) {
        a.positions.push_back(glm::vec3(placement * glm::vec4(b.positions[i], 1.0f)));
        // Attributes that b lacks are filled with defaults, so the arrays of a stay as long as its
        // positions. a and b must be different meshes, since a grows while b is read.
        a.normals.push_back(i < b.normals.size() ? glm::normalize(normalMatrix * b.normals[i]) : glm::vec3(0, 1, 0));
        a.uvs.push_back(i < b.uvs.size() ? b.uvs[i] : glm::vec2(0.0f));
        a.colors.push_back(i < b.colors.size() ? b.colors[i] : glm::vec4(1.0f));
    }
    for (std::uint32_t i : b.indices) a.indices.push_back(base + i);
}

}  // namespace engine::shapes
