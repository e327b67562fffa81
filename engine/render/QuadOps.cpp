#include "QuadOps.h"

#include "MeshBuffers.h"
#include "OwnTextures.h"

namespace {

// Locks the mesh's first four vertices for one operation; a mesh that its
// owner has locked already is written in place and stays locked.
template <class V>
class QuadLock {
 public:
  explicit QuadLock(QN_SimpleMesh<V>& mesh) : mesh_(mesh), wasLocked_(mesh.lockedVertices != nullptr) {
    if (mesh.vertexCount >= 4) vertices_ = mesh.LockVertices();
  }
  ~QuadLock() {
    if (vertices_ && !wasLocked_) mesh_.UnlockVertices();
  }
  QuadLock(const QuadLock&) = delete;
  QuadLock& operator=(const QuadLock&) = delete;

  explicit operator bool() const { return vertices_ != nullptr; }
  V& operator[](int i) { return vertices_[i]; }

 private:
  QN_SimpleMesh<V>& mesh_;
  bool wasLocked_;
  V* vertices_ = nullptr;
};

constexpr std::uint32_t kRgbMask = 0x00FFFFFFu;

std::uint32_t WithAlpha(std::uint32_t colour, std::uint32_t alpha) { return (colour & kRgbMask) | (alpha << 24); }

template <class V>
bool WriteScreenPositions(QN_SimpleMesh<V>& mesh, const ScreenQuad& quad) {
  QuadLock<V> v(mesh);
  if (!v) return false;
  for (int i = 0; i < 4; ++i) {
    v[i].x = quad.corner[i].x;
    v[i].y = quad.corner[i].y;
    v[i].z = 0;
    v[i].rhw = quad.corner[i].z;
  }
  return true;
}

bool WriteScenePositions(QN_SimpleMesh<DX_V::PC>& mesh, const ScreenQuad& quad) {
  QuadLock<DX_V::PC> v(mesh);
  if (!v) return false;
  for (int i = 0; i < 4; ++i) {
    v[i].x = quad.corner[i].x;
    v[i].y = quad.corner[i].y;
    v[i].z = 0;
  }
  return true;
}

template <class V>
bool WriteColour(QN_SimpleMesh<V>& mesh, D3DCOLOR colour) {
  QuadLock<V> v(mesh);
  if (!v) return false;
  for (int i = 0; i < 4; ++i) v[i].diffuse = colour;
  return true;
}

template <class V>
bool WriteCornerAlphas(QN_SimpleMesh<V>& mesh, float a, float b, float c, float d) {
  QuadLock<V> v(mesh);
  if (!v) return false;
  // Strip order is left-bottom, left-top, right-bottom, right-top; the
  // arguments come as left-bottom, right-bottom, left-top, right-top.
  const float alphas[4] = {a, c, b, d};
  for (int i = 0; i < 4; ++i) v[i].diffuse = WithAlpha(v[i].diffuse, AlphaByte(alphas[i], 255.0f));
  return true;
}

// Full-texture coordinates in strip order.
constexpr float kStripU[4] = {0, 0, 1, 1};
constexpr float kStripV[4] = {1, 0, 1, 0};

bool WriteSquare(QN_SimpleMesh<DX_V::PT>& mesh, float cx, float cy, float z, float side) {
  const float h = side / 2;
  const float xs[4] = {cx - h, cx - h, cx + h, cx + h};
  const float ys[4] = {cy + h, cy - h, cy + h, cy - h};
  QuadLock<DX_V::PT> v(mesh);
  if (!v) return false;
  for (int i = 0; i < 4; ++i) v[i] = {xs[i], ys[i], z, kStripU[i], kStripV[i]};
  return true;
}

}  // namespace

std::uint32_t AlphaByte(float fraction, float scale) {
  const float value = fraction * scale;
  if (!(value > 0.0f)) return 0;
  if (value >= 255.0f) return 255;
  return static_cast<std::uint32_t>(value);
}

bool FillColorQuadRHW(QN_SimpleMesh<DX_V::RHWPC>& mesh, D3DCOLOR colour, const ScreenQuad& quad) {
  return CreateQuadBufferRHWPC(mesh) && WriteScreenPositions(mesh, quad) && WriteColour(mesh, colour);
}

bool SetColorQuadPositionsRHW(QN_SimpleMesh<DX_V::RHWPC>& mesh, const ScreenQuad& quad) {
  return WriteScreenPositions(mesh, quad);
}

bool SetCornerAlphasRHW(QN_SimpleMesh<DX_V::RHWPC>& mesh, float a, float b, float c, float d) {
  return WriteCornerAlphas(mesh, a, b, c, d);
}

bool FillColorQuad(QN_SimpleMesh<DX_V::PC>& mesh, D3DCOLOR colour, const ScreenQuad& quad) {
  return CreateQuadBufferPC(mesh) && WriteScenePositions(mesh, quad) && WriteColour(mesh, colour);
}

bool SetColorQuadPositions(QN_SimpleMesh<DX_V::PC>& mesh, const ScreenQuad& quad) {
  return WriteScenePositions(mesh, quad);
}

bool SetQuadColourRGB(QN_SimpleMesh<DX_V::PC>& mesh, D3DCOLOR rgb) {
  QuadLock<DX_V::PC> v(mesh);
  if (!v) return false;
  for (int i = 0; i < 4; ++i) v[i].diffuse = (v[i].diffuse & ~kRgbMask) | (rgb & kRgbMask);
  return true;
}

bool SetCornerAlphas(QN_SimpleMesh<DX_V::PC>& mesh, float a, float b, float c, float d) {
  return WriteCornerAlphas(mesh, a, b, c, d);
}

bool SetTexturedQuad(TexturedQuad<DX_V::RHWPCT>& mesh, IDirect3DTexture9* texture, const ScreenQuad& quad) {
  mesh.texture = ComRef<IDirect3DTexture9>::Share(texture);
  return CreateQuadBufferRHWPCT(mesh) && UpdateTexturedQuad(mesh, quad) && WriteColour(mesh, 0xFFFFFFFFu);
}

bool SetTexturedQuadFromResource(TexturedQuad<DX_V::RHWPCT>& mesh, const ScreenQuad& quad) {
  return SetTexturedQuad(mesh, FindOwnTexture(0), quad);
}

bool UpdateTexturedQuad(QN_SimpleMesh<DX_V::RHWPCT>& mesh, const ScreenQuad& quad) {
  QuadLock<DX_V::RHWPCT> v(mesh);
  if (!v) return false;
  for (int i = 0; i < 4; ++i) {
    v[i].x = quad.corner[i].x;
    v[i].y = quad.corner[i].y;
    v[i].z = 0;
    v[i].rhw = quad.corner[i].z;
    v[i].u = quad.corner[i].u;
    v[i].v = quad.corner[i].v;
  }
  return true;
}

bool SetTexturedQuadAlpha(QN_SimpleMesh<DX_V::RHWPCT>& mesh, float x) {
  QuadLock<DX_V::RHWPCT> v(mesh);
  if (!v) return false;
  const std::uint32_t alpha = AlphaByte(x, 128.0f);
  for (int i = 0; i < 4; ++i) v[i].diffuse = WithAlpha(v[i].diffuse, alpha);
  return true;
}

bool SetTexturedSquare(TexturedQuad<DX_V::PT>& mesh, int imageId, float side) {
  mesh.texture = ComRef<IDirect3DTexture9>::Share(FindOwnTexture(imageId));
  return CreateQuadBufferPT(mesh) && WriteSquare(mesh, 0, 0, 0, side);
}

bool SetQuadAtPoint(const D3DXVECTOR3& p, QN_SimpleMesh<DX_V::PT>& mesh, float side) {
  return CreateQuadBufferPT(mesh) && WriteSquare(mesh, p.x, p.y, p.z, side);
}

bool SetPTQuadVertices(QN_SimpleMesh<DX_V::PT>& mesh, std::span<const GridVertex, 4> vertices) {
  if (!CreateQuadBufferPT(mesh)) return false;
  QuadLock<DX_V::PT> v(mesh);
  if (!v) return false;
  for (int i = 0; i < 4; ++i) {
    const GridVertex& g = vertices[i];
    v[i] = {g.x, g.y, g.z, g.u, g.v};
  }
  return true;
}
