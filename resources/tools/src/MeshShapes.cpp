// The butterfly's body and wing and the clock, built from profiles and
// outlines.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Mesh.h"
#include "core/Angles.h"

namespace {

struct ProfilePoint {
  float z, radius;
};

// Head, neck, thorax, waist and a long tapering abdomen, from nose to tail.
const std::vector<ProfilePoint> kBodyProfile = {
    {30.0f, 0.0f}, {29.0f, 2.6f}, {27.0f, 4.4f}, {24.5f, 4.8f}, {22.0f, 3.6f}, {20.5f, 2.6f},
    {18.5f, 5.0f}, {14.0f, 6.4f}, {9.0f, 6.0f},  {5.5f, 4.2f},  {4.0f, 2.8f},  {2.0f, 4.2f},
    {-4.0f, 4.9f}, {-12.0f, 4.6f}, {-20.0f, 3.7f}, {-27.0f, 2.5f}, {-31.0f, 1.3f}, {-33.0f, 0.0f}};

// A surface of revolution about the z axis through the profile; u goes
// round, v from the first profile point (0) to the last (1).
void AddLathe(Mesh& mesh, const std::vector<ProfilePoint>& profile, int sides) {
  const float zFront = profile.front().z, zBack = profile.back().z;
  std::vector<std::uint16_t> previous;
  for (std::size_t ring = 0; ring < profile.size(); ++ring) {
    std::vector<std::uint16_t> current;
    for (int side = 0; side <= sides; ++side) {
      // The back (u = 0.5) faces +y.
      const float angle = (side / static_cast<float>(sides) - 0.25f) * 2.0f * kPi;
      const ProfilePoint& p = profile[ring];
      current.push_back(mesh.AddVertex({p.radius * std::cos(angle), p.radius * std::sin(angle), p.z},
                                       side / static_cast<float>(sides), (zFront - p.z) / (zFront - zBack)));
    }
    if (!previous.empty()) {
      for (int side = 0; side < sides; ++side) {
        const float angle = ((side + 0.5f) / sides - 0.25f) * 2.0f * kPi;
        const Vec3 out = {std::cos(angle), std::sin(angle), 0.0f};
        mesh.AddTriangleFacing(previous[side], current[side], current[side + 1], out);
        mesh.AddTriangleFacing(previous[side], current[side + 1], previous[side + 1], out);
      }
    }
    previous = current;
  }
}

// A thin tube along a quadratic curve, for an antenna with a club at its end.
void AddAntenna(Mesh& mesh, Vec3 start, Vec3 bend, Vec3 end) {
  constexpr int kSteps = 10, kSides = 6;
  const auto at = [&](float t) { return start * ((1 - t) * (1 - t)) + bend * (2 * (1 - t) * t) + end * (t * t); };
  std::vector<std::uint16_t> previous;
  for (int step = 0; step <= kSteps; ++step) {
    const float t = step / static_cast<float>(kSteps);
    const Vec3 centre = at(t);
    const Vec3 along = Normalised(at(std::min(t + 0.05f, 1.0f)) - at(std::max(t - 0.05f, 0.0f)));
    const Vec3 side1 = Normalised(Cross(along, {1.0f, 0.0f, 0.0f}));
    const Vec3 side2 = Cross(along, side1);
    const float radius = step == kSteps ? 0.2f : (t > 0.8f ? 0.9f : 0.35f);
    std::vector<std::uint16_t> current;
    for (int side = 0; side <= kSides; ++side) {
      const float angle = side * 2.0f * kPi / kSides;
      const Vec3 offset = side1 * (radius * std::cos(angle)) + side2 * (radius * std::sin(angle));
      current.push_back(mesh.AddVertex(centre + offset, side / static_cast<float>(kSides), 0.05f));
    }
    if (!previous.empty())
      for (int side = 0; side < kSides; ++side) {
        const Vec3 out = mesh.Vertices()[current[side]].position - centre;
        mesh.AddTriangleFacing(previous[side], current[side], current[side + 1], out);
        mesh.AddTriangleFacing(previous[side], current[side + 1], previous[side + 1], out);
      }
    previous = current;
  }
}

// Distance from the wing root to the wing's edge at angle phi (radians from
// +x towards +z): a large forewing forward, a smaller hindwing behind, a
// notch between them and a scalloped edge.
float WingReach(float phi) {
  const float degrees = RadiansToDegrees(phi);
  const float fore = 55.0f * std::exp(-std::pow((degrees - 38.0f) / 50.0f, 2.0f));
  const float hind = 42.0f * std::exp(-std::pow((degrees + 45.0f) / 45.0f, 2.0f));
  const float joined = std::pow(std::pow(fore, 4.0f) + std::pow(hind, 4.0f), 0.25f);
  return std::max(joined * (1.0f + 0.03f * std::sin(phi * 14.0f)), 7.0f);
}

}  // namespace

Mesh BuildButterflyBody() {
  Mesh mesh;
  AddLathe(mesh, kBodyProfile, 16);
  AddAntenna(mesh, {1.2f, 2.5f, 27.0f}, {3.0f, 9.0f, 33.0f}, {7.0f, 13.0f, 41.0f});
  AddAntenna(mesh, {-1.2f, 2.5f, 27.0f}, {-3.0f, 9.0f, 33.0f}, {-7.0f, 13.0f, 41.0f});
  mesh.ComputeNormals();
  return mesh;
}

Mesh BuildButterflyWing() {
  constexpr int kEdgePoints = 48, kRings = 3;
  constexpr float kFirst = DegreesToRadians(-88.0f), kLast = DegreesToRadians(88.0f);
  // Texture coordinates span the wing's bounding box: u from the root (0) to
  // the tip, v from the front edge (0) to the back edge.
  float maxX = 0, minZ = 0, maxZ = 0;
  for (int i = 0; i <= kEdgePoints; ++i) {
    const float phi = kFirst + (kLast - kFirst) * i / kEdgePoints;
    maxX = std::max(maxX, WingReach(phi) * std::cos(phi));
    minZ = std::min(minZ, WingReach(phi) * std::sin(phi));
    maxZ = std::max(maxZ, WingReach(phi) * std::sin(phi));
  }
  Mesh mesh;
  const auto vertex = [&](float x, float z) { return mesh.AddVertex({x, 0.0f, z}, x / maxX, (maxZ - z) / (maxZ - minZ)); };
  const std::uint16_t root = vertex(0.0f, 0.0f);
  std::vector<std::uint16_t> inner(kEdgePoints + 1, root);
  for (int ring = 1; ring <= kRings; ++ring) {
    std::vector<std::uint16_t> outer;
    for (int i = 0; i <= kEdgePoints; ++i) {
      const float phi = kFirst + (kLast - kFirst) * i / kEdgePoints;
      const float reach = WingReach(phi) * ring / kRings;
      outer.push_back(vertex(reach * std::cos(phi), reach * std::sin(phi)));
    }
    for (int i = 0; i < kEdgePoints; ++i) {
      if (ring > 1) mesh.AddTriangleFacing(inner[i], outer[i + 1], inner[i + 1], {0.0f, 1.0f, 0.0f});
      mesh.AddTriangleFacing(inner[i], outer[i], outer[i + 1], {0.0f, 1.0f, 0.0f});
    }
    inner = outer;
  }
  mesh.ComputeNormals();
  return mesh;
}

Mesh BuildClock() {
  constexpr int kSides = 64;
  constexpr float kRadius = 50.0f, kHalfThickness = 3.0f;
  Mesh mesh;
  const auto vertex = [&](float x, float y, float z) {
    return mesh.AddVertex({x, y, z}, 0.5f + x / (2.0f * kRadius), 0.5f - z / (2.0f * kRadius));
  };
  // Both faces carry the picture, so the clock reads right whichever side the
  // view looks at; the rim takes the picture's edge.
  for (const float side : {-1.0f, 1.0f}) {
    const float y = side * kHalfThickness;
    const std::uint16_t centre = vertex(0.0f, y, 0.0f);
    std::vector<std::uint16_t> ring;
    for (int i = 0; i <= kSides; ++i) {
      const float angle = i * 2.0f * kPi / kSides;
      ring.push_back(vertex(kRadius * std::sin(angle), y, kRadius * std::cos(angle)));
    }
    for (int i = 0; i < kSides; ++i) mesh.AddTriangleFacing(centre, ring[i], ring[i + 1], {0.0f, side, 0.0f});
  }
  std::vector<std::uint16_t> lower, upper;
  for (int i = 0; i <= kSides; ++i) {
    const float angle = i * 2.0f * kPi / kSides;
    lower.push_back(vertex(kRadius * std::sin(angle), -kHalfThickness, kRadius * std::cos(angle)));
    upper.push_back(vertex(kRadius * std::sin(angle), kHalfThickness, kRadius * std::cos(angle)));
  }
  for (int i = 0; i < kSides; ++i) {
    const float angle = (i + 0.5f) * 2.0f * kPi / kSides;
    const Vec3 out = {std::sin(angle), 0.0f, std::cos(angle)};
    mesh.AddTriangleFacing(lower[i], upper[i], upper[i + 1], out);
    mesh.AddTriangleFacing(lower[i], upper[i + 1], lower[i + 1], out);
  }
  mesh.ComputeNormals();
  return mesh;
}

Mesh BuildLeaf() {
  constexpr int kCells = 6;
  constexpr float kHalf = 20.0f, kFold = 0.3f;
  Mesh mesh;
  std::vector<std::uint16_t> grid;
  for (int row = 0; row <= kCells; ++row) {
    for (int column = 0; column <= kCells; ++column) {
      const float u = column / static_cast<float>(kCells), v = row / static_cast<float>(kCells);
      const float x = (u * 2.0f - 1.0f) * kHalf, y = (1.0f - v * 2.0f) * kHalf;
      // The halves rise a little from the midrib, as a real leaf's do.
      grid.push_back(mesh.AddVertex({x, y, -kFold * std::abs(x)}, u, v));
    }
  }
  const auto at = [&](int row, int column) { return grid[static_cast<std::size_t>(row * (kCells + 1) + column)]; };
  for (int row = 0; row < kCells; ++row)
    for (int column = 0; column < kCells; ++column) {
      const Vec3 front = {0.0f, 0.0f, -1.0f};
      mesh.AddTriangleFacing(at(row, column), at(row, column + 1), at(row + 1, column), front);
      mesh.AddTriangleFacing(at(row + 1, column), at(row, column + 1), at(row + 1, column + 1), front);
    }
  mesh.ComputeNormals();
  return mesh;
}
