/*
 * Holds the vector arithmetic, mesh building and the .x text writer. Vertices are added first and
 * referenced by 16-bit index, and each triangle is oriented by an outward hint as it is added.
 * ComputeNormals has to run after all triangles exist and before WriteXText, which reads each
 * vertex's stored normal.
 */
#include "Mesh.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

Vec3 Normalised(Vec3 a) {
  const float length = std::sqrt(Dot(a, a));
  // A zero vector, such as the normal of a vertex that no triangle uses, becomes +y instead of a
  // division by zero.
  return length > 0.0f ? a * (1.0f / length) : Vec3{0.0f, 1.0f, 0.0f};
}

std::uint16_t Mesh::AddVertex(Vec3 position, float u, float v) {
  // Stops at 65535 vertices, so every index from 0 to 65534 fits the 16-bit triangle entries.
  if (vertices_.size() >= 0xFFFF) throw std::length_error("mesh needs more than 16-bit indices");
  vertices_.push_back({position, {}, u, v});
  return static_cast<std::uint16_t>(vertices_.size() - 1);
}

void Mesh::AddTriangleFacing(std::uint16_t a, std::uint16_t b, std::uint16_t c, Vec3 outward) {
  const Vec3 pa = vertices_[a].position, pb = vertices_[b].position, pc = vertices_[c].position;
  // With clockwise fronts in left-handed space, (b - a) x (c - a) points out
  // of the front.
  if (Dot(Cross(pb - pa, pc - pa), outward) < 0.0f) std::swap(b, c);
  triangles_.push_back({a, b, c});
}

void Mesh::ComputeNormals() {
  for (MeshVertex& vertex : vertices_) vertex.normal = {};
  for (const auto& [a, b, c] : triangles_) {
    // Left unnormalised: the cross product's length is twice the triangle's area, and that gives
    // the area weighting.
    const Vec3 n = Cross(vertices_[b].position - vertices_[a].position, vertices_[c].position - vertices_[a].position);
    for (const std::uint16_t index : {a, b, c}) vertices_[index].normal = vertices_[index].normal + n;
  }
  for (MeshVertex& vertex : vertices_) vertex.normal = Normalised(vertex.normal);
}

namespace {

std::string Format(const char* format, float a, float b, float c) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

std::string Format(const char* format, float a, float b) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// One list of an .x file: each item ends with ";," except the last, with ";;".
template <class Item>
void WriteList(std::string& out, const std::vector<Item>& items, auto formatItem) {
  // The count line comes first, then the items. Each item already ends in ';', so non-final items
  // get ',' and the last gets ';', which makes ';;'.
  out += "  " + std::to_string(items.size()) + ";\n";
  for (std::size_t i = 0; i < items.size(); ++i)
    out += "  " + formatItem(items[i]) + (i + 1 < items.size() ? ",\n" : ";\n");
}

}  // namespace

std::string WriteXText(const Mesh& mesh, const std::string& name) {
  const auto position = [](const MeshVertex& v) {
    return Format("%.5f;%.5f;%.5f;", v.position.x, v.position.y, v.position.z);
  };
  const auto normal = [](const MeshVertex& v) { return Format("%.5f;%.5f;%.5f;", v.normal.x, v.normal.y, v.normal.z); };
  const auto uv = [](const MeshVertex& v) { return Format("%.5f;%.5f;", v.u, v.v); };
  const auto face = [](const std::array<std::uint16_t, 3>& t) {
    return "3;" + std::to_string(t[0]) + "," + std::to_string(t[1]) + "," + std::to_string(t[2]) + ";";
  };

  // The normals list reuses the same face indices, because there is one normal per vertex.
  std::string out = "xof 0303txt 0032\n\nMesh " + name + " {\n";
  WriteList(out, mesh.Vertices(), position);
  WriteList(out, mesh.Triangles(), face);
  out += "\n  MeshNormals {\n";
  WriteList(out, mesh.Vertices(), normal);
  WriteList(out, mesh.Triangles(), face);
  out += "  }\n\n  MeshTextureCoords {\n";
  WriteList(out, mesh.Vertices(), uv);
  // One material, and every triangle's material index is 0.
  out += "  }\n\n  MeshMaterialList {\n  1;\n  " + std::to_string(mesh.Triangles().size()) + ";\n";
  for (std::size_t i = 0; i < mesh.Triangles().size(); ++i)
    out += i + 1 < mesh.Triangles().size() ? "  0,\n" : "  0;\n";
  out += "    Material {\n      1.000000;1.000000;1.000000;1.000000;;\n      0.000000;\n"
         "      0.000000;0.000000;0.000000;;\n      0.000000;0.000000;0.000000;;\n    }\n  }\n}\n";
  return out;
}
