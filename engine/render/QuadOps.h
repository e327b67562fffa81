// Filling four-vertex triangle strips from a ScreenQuad. Each operation locks
// the mesh's buffer, writes, and unlocks; the "Fill"/"Set...Quad" forms first
// make the mesh a new four-vertex strip buffer, the others rewrite the one it
// has. A mesh without a buffer, or a refused lock, is left unchanged and the
// operation returns false.
//
// Corner order everywhere: left-bottom, left-top, right-bottom, right-top.
// Alphas are fractions in [0, 1] turned into a byte by truncation (0.999 gives
// 254, not 255); values outside are clamped to the byte.
#pragma once

#include <cstdint>
#include <span>

#include <d3d9.h>
#include <d3dx9math.h>

#include "QN_SimpleMesh.h"
#include "ScreenQuad.h"
#include "VertexFormats.h"

// Screen-space colour quads (x, y from the quad, z 0, rhw = the quad's z).
bool FillColorQuadRHW(QN_SimpleMesh<DX_V::RHWPC>& mesh, D3DCOLOR colour, const ScreenQuad& quad);
bool SetColorQuadPositionsRHW(QN_SimpleMesh<DX_V::RHWPC>& mesh, const ScreenQuad& quad);
// Vertex 0 takes a, vertex 1 c, vertex 2 b, vertex 3 d; colours keep their RGB.
bool SetCornerAlphasRHW(QN_SimpleMesh<DX_V::RHWPC>& mesh, float a, float b, float c, float d);

// Colour quads in scene space (x, y from the quad, z 0).
bool FillColorQuad(QN_SimpleMesh<DX_V::PC>& mesh, D3DCOLOR colour, const ScreenQuad& quad);
bool SetColorQuadPositions(QN_SimpleMesh<DX_V::PC>& mesh, const ScreenQuad& quad);
// The low 24 bits of every vertex colour; alphas kept.
bool SetQuadColourRGB(QN_SimpleMesh<DX_V::PC>& mesh, D3DCOLOR rgb);
bool SetCornerAlphas(QN_SimpleMesh<DX_V::PC>& mesh, float a, float b, float c, float d);

// Textured screen quads: the mesh takes its own reference to the texture (the
// previous one is released); colour opaque white; positions and texture
// coordinates from the quad.
bool SetTexturedQuad(TexturedQuad<DX_V::RHWPCT>& mesh, IDirect3DTexture9* texture, const ScreenQuad& quad);
// As SetTexturedQuad with the program's own picture 0, which the program does
// not ship: the quad stays untextured unless a picture source supplies one.
bool SetTexturedQuadFromResource(TexturedQuad<DX_V::RHWPCT>& mesh, const ScreenQuad& quad);
bool UpdateTexturedQuad(QN_SimpleMesh<DX_V::RHWPCT>& mesh, const ScreenQuad& quad);
// Alpha byte x x 128 in all four vertices (so 1 is half opaque); RGB kept.
bool SetTexturedQuadAlpha(QN_SimpleMesh<DX_V::RHWPCT>& mesh, float x);

// A square of side s centred on the origin, textured with the program's own
// picture imageId (see OwnTextures.h).
bool SetTexturedSquare(TexturedQuad<DX_V::PT>& mesh, int imageId, float side);
// A square of side s centred on p, at p's depth.
bool SetQuadAtPoint(const D3DXVECTOR3& p, QN_SimpleMesh<DX_V::PT>& mesh, float side);
// The same square written into the strip the mesh keeps (KeepQuadBufferPT),
// for quads that move every frame.
bool PlaceQuadAtPoint(const D3DXVECTOR3& p, QN_SimpleMesh<DX_V::PT>& mesh, float side);
// The four vertices as they come.
bool SetPTQuadVertices(QN_SimpleMesh<DX_V::PT>& mesh, std::span<const GridVertex, 4> vertices);

// The alpha byte of a fraction times scale, truncated toward zero and clamped
// to 0..255 (NaN gives 0).
std::uint32_t AlphaByte(float fraction, float scale);
