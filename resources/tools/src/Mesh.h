// Triangle meshes and their DirectX .x text form.
//
// Coordinates are left-handed, as Direct3D's: a triangle's front is the side
// from which its corners run clockwise. Meshes carry positions, normals and
// one pair of texture coordinates; indices stay within 16 bits.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator*(Vec3 a, float k);
float Dot(Vec3 a, Vec3 b);
Vec3 Cross(Vec3 a, Vec3 b);
Vec3 Normalised(Vec3 a);

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  float u = 0, v = 0;
};

class Mesh {
 public:
  std::uint16_t AddVertex(Vec3 position, float u, float v);
  // Adds the triangle so that its front faces along `outward`.
  void AddTriangleFacing(std::uint16_t a, std::uint16_t b, std::uint16_t c, Vec3 outward);
  // Smooth normals: each vertex gets the area-weighted mean of the normals of
  // the triangles that use it.
  void ComputeNormals();

  const std::vector<MeshVertex>& Vertices() const { return vertices_; }
  const std::vector<std::array<std::uint16_t, 3>>& Triangles() const { return triangles_; }

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<std::array<std::uint16_t, 3>> triangles_;
};

// "xof 0303txt 0032" text with one Mesh (normals, texture coordinates and a
// single white material).
std::string WriteXText(const Mesh& mesh, const std::string& name);

// The stock meshes. The butterfly body lies along z (head towards +z, back
// towards +y); a wing lies flat in the x-z plane, its root on the z axis,
// reaching out along +x (the other wing is this one mirrored). The clock is
// a flat disc of radius 50 in the x-z plane, 12 o'clock towards +z, with the
// face picture mapped flat across it: u = 0.5 + x / 100, v = 0.5 - z / 100.
Mesh BuildButterflyBody();
Mesh BuildButterflyWing();
Mesh BuildClock();
// A leaf's card: a square of side 40 in the x-y plane, centred on the origin,
// folded a little along its midrib (the y axis), with the leaf picture mapped
// flat across it: u = 0.5 + x / 40, v = 0.5 - y / 40. The picture's
// transparency gives the leaf its outline.
Mesh BuildLeaf();
