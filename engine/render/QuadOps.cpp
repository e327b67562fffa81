/*
 * Writes the four vertices of strip quads through one lock per operation. QuadLock notes whether
 * the owner already held the lock and unlocks only what it locked itself; ForEachCorner runs a
 * per-corner writer under it, and the corner, colour, alpha and square writers build on that.
 * Public functions chain buffer creation and writes with &&, so the first failure skips the rest
 * and returns false.
 */
#include "QuadOps.h"

#include "MeshBuffers.h"
#include "OwnTextures.h"

namespace {

// Locks the mesh's first four vertices for one operation; a mesh that its
// owner has locked already is written in place and stays locked.
template <class V>
class QuadLock {
 public:
  // wasLocked_ is read before locking, so the destructor can tell the owner's lock from its own.
  explicit QuadLock(QN_SimpleMesh<V>& mesh) : mesh_(mesh), wasLocked_(mesh.lockedVertices != nullptr) {
    // A mesh with fewer than four vertices is never locked, and the operation reports false.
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

// Replaces only the top byte: 0x80FF0000 with alpha 0x40 gives 0x40FF0000.
std::uint32_t WithAlpha(std::uint32_t colour, std::uint32_t alpha) { return (colour & kRgbMask) | (alpha << 24); }

// Runs write(vertex, corner index) over the four vertices of one lock.
template <class V, class Write>
bool ForEachCorner(QN_SimpleMesh<V>& mesh, Write write) {
  QuadLock<V> v(mesh);
  if (!v) return false;
  for (int i = 0; i < 4; ++i) write(v[i], i);
  return true;
}

// The quad's corners into every field of the format that a corner carries:
// x and y, z 0, and where the format has them the rhw (the corner's z) and the
// texture coordinates.
template <class V>
bool WriteCorners(QN_SimpleMesh<V>& mesh, const ScreenQuad& quad) {
  return ForEachCorner(mesh, [&quad](V& v, int i) {
    const GridVertex& c = quad.corner[i];
    v.x = c.x;
    v.y = c.y;
    v.z = 0;
    // Chosen at compile time: the PC format has no rhw, so there the quad's z is dropped.
    if constexpr (requires { v.rhw; }) v.rhw = c.z;
    if constexpr (requires { v.u; }) {
      v.u = c.u;
      v.v = c.v;
    }
  });
}

template <class V>
bool WriteColour(QN_SimpleMesh<V>& mesh, D3DCOLOR colour) {
  return ForEachCorner(mesh, [colour](V& v, int) { v.diffuse = colour; });
}

template <class V>
bool WriteCornerAlphas(QN_SimpleMesh<V>& mesh, float a, float b, float c, float d) {
  // Strip order is left-bottom, left-top, right-bottom, right-top; the
  // arguments come as left-bottom, right-bottom, left-top, right-top.
  const float alphas[4] = {a, c, b, d};
  // RGB stays; a fraction of 0.5 becomes byte 127, since 127.5 is truncated.
  return ForEachCorner(mesh,
                       [&alphas](V& v, int i) { v.diffuse = WithAlpha(v.diffuse, AlphaByte(alphas[i], 255.0f)); });
}

// Full-texture coordinates in strip order.
constexpr float kStripU[4] = {0, 0, 1, 1};
constexpr float kStripV[4] = {1, 0, 1, 0};

bool WriteSquare(QN_SimpleMesh<DX_V::PT>& mesh, float cx, float cy, float z, float side) {
  const float h = side / 2;
  const float xs[4] = {cx - h, cx - h, cx + h, cx + h};
  // For side 2 at the origin, vertex 0 is (-1, 1) with texture (0, 1) and vertex 3 is (1, -1) with
  // (1, 0).
  const float ys[4] = {cy + h, cy - h, cy + h, cy - h};
  return ForEachCorner(mesh, [&](DX_V::PT& v, int i) { v = {xs[i], ys[i], z, kStripU[i], kStripV[i]}; });
}

}  // namespace

std::uint32_t AlphaByte(float fraction, float scale) {
  const float value = fraction * scale;
  // Written as a negated test because every comparison with NaN is false, so NaN lands here rather
  // than in the cast.
  if (!(value > 0.0f)) return 0;
  if (value >= 255.0f) return 255;
  return static_cast<std::uint32_t>(value);
}

bool FillColorQuadRHW(QN_SimpleMesh<DX_V::RHWPC>& mesh, D3DCOLOR colour, const ScreenQuad& quad) {
  // The && chain stops at a refused buffer, leaving the mesh without positions or colour.
  return CreateQuadBufferRHWPC(mesh) && WriteCorners(mesh, quad) && WriteColour(mesh, colour);
}

bool SetColorQuadPositionsRHW(QN_SimpleMesh<DX_V::RHWPC>& mesh, const ScreenQuad& quad) {
  return WriteCorners(mesh, quad);
}

bool SetCornerAlphasRHW(QN_SimpleMesh<DX_V::RHWPC>& mesh, float a, float b, float c, float d) {
  return WriteCornerAlphas(mesh, a, b, c, d);
}

bool FillColorQuad(QN_SimpleMesh<DX_V::PC>& mesh, D3DCOLOR colour, const ScreenQuad& quad) {
  return CreateQuadBufferPC(mesh) && WriteCorners(mesh, quad) && WriteColour(mesh, colour);
}

bool SetColorQuadPositions(QN_SimpleMesh<DX_V::PC>& mesh, const ScreenQuad& quad) {
  return WriteCorners(mesh, quad);
}

bool SetQuadColourRGB(QN_SimpleMesh<DX_V::PC>& mesh, D3DCOLOR rgb) {
  // Masking and OR-ing the new low bits keeps each vertex's own alpha, which SetCornerAlphas may
  // have set differently per corner.
  return ForEachCorner(mesh, [rgb](DX_V::PC& v, int) { v.diffuse = (v.diffuse & ~kRgbMask) | (rgb & kRgbMask); });
}

bool SetCornerAlphas(QN_SimpleMesh<DX_V::PC>& mesh, float a, float b, float c, float d) {
  return WriteCornerAlphas(mesh, a, b, c, d);
}

bool SetTexturedQuad(TexturedQuad<DX_V::RHWPCT>& mesh, IDirect3DTexture9* texture, const ScreenQuad& quad) {
  // The texture is taken before the buffer is made, so the mesh holds it even when creation fails.
  mesh.texture = ComRef<IDirect3DTexture9>::Share(texture);
  return CreateQuadBufferRHWPCT(mesh) && UpdateTexturedQuad(mesh, quad) && WriteColour(mesh, 0xFFFFFFFFu);
}

bool SetTexturedQuadFromResource(TexturedQuad<DX_V::RHWPCT>& mesh, const ScreenQuad& quad) {
  return SetTexturedQuad(mesh, FindOwnTexture(0), quad);
}

bool UpdateTexturedQuad(QN_SimpleMesh<DX_V::RHWPCT>& mesh, const ScreenQuad& quad) {
  return WriteCorners(mesh, quad);
}

bool SetTexturedQuadAlpha(QN_SimpleMesh<DX_V::RHWPCT>& mesh, float x) {
  // Scale 128 puts a fraction of 1 at byte 128; x = 2 gives 256 and reaches 255 only through the
  // clamp.
  const std::uint32_t alpha = AlphaByte(x, 128.0f);
  return ForEachCorner(mesh, [alpha](DX_V::RHWPCT& v, int) { v.diffuse = WithAlpha(v.diffuse, alpha); });
}

bool SetTexturedSquare(TexturedQuad<DX_V::PT>& mesh, int imageId, float side) {
  mesh.texture = ComRef<IDirect3DTexture9>::Share(FindOwnTexture(imageId));
  return CreateQuadBufferPT(mesh) && WriteSquare(mesh, 0, 0, 0, side);
}

bool SetQuadAtPoint(const D3DXVECTOR3& p, QN_SimpleMesh<DX_V::PT>& mesh, float side) {
  return CreateQuadBufferPT(mesh) && WriteSquare(mesh, p.x, p.y, p.z, side);
}

bool PlaceQuadAtPoint(const D3DXVECTOR3& p, QN_SimpleMesh<DX_V::PT>& mesh, float side) {
  // KeepQuadBufferPT instead of CreateQuadBufferPT, so the existing strip is rewritten rather than
  // replaced.
  return KeepQuadBufferPT(mesh) && WriteSquare(mesh, p.x, p.y, p.z, side);
}

bool SetPTQuadVertices(QN_SimpleMesh<DX_V::PT>& mesh, std::span<const GridVertex, 4> vertices) {
  // The span is a four-element view copied into the lambda; vertices[i] feeds corner i unchanged.
  return CreateQuadBufferPT(mesh) && ForEachCorner(mesh, [vertices](DX_V::PT& v, int i) {
           const GridVertex& g = vertices[i];
           v = {g.x, g.y, g.z, g.u, g.v};
         });
}
