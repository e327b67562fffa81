// The renderer through which scene objects draw themselves: the slide's 2D
// light. Objects see the picture (its quad, its size), the image drawn so far
// and a set of drawing services that each set every state they rely on.
//
// The order of the operations is fixed: every 2D light class and every object
// that draws builds against it.
#pragma once

#include <cstdint>

#include <d3d9.h>
#include <d3dx9effect.h>

#include "ComRef.h"
#include "InstancedMesh.h"
#include "PictureQuad.h"
#include "QN_SimpleMesh.h"
#include "SpriteArrayView.h"
#include "VertexFormats.h"
#include "core/QN_IOF_Item.h"

class RenderTargetPair;

class QN_ABRender : public QN_IOF_Item {
 public:
  // Rendering into target at its size with the given picture position mode,
  // until the matching PopViewSize.
  virtual void PushViewSize(const RenderTargetPair& target, int mode) = 0;
  virtual void PopViewSize() = 0;
  // Selection outline and handles of an edited object. cornerMode: one image
  // per corner instead of four equal handles; steady: no pulsing.
  virtual void DrawEditHandles(QN_SimpleMesh<DX_V::PC>& quad, bool cornerMode, bool steady) = 0;
  // Each pass of the effect's current technique draws the mesh.
  virtual void DrawIndexedWithEffect(QN_IndexedMesh<DX_V::PT>& mesh, ID3DXEffect* effect) = 0;
  virtual void DrawMeshWithEffect(QN_SimpleMesh<DX_V::PT>& mesh, ID3DXEffect* effect) = 0;
  virtual void DrawTransformedIndexedWithEffect(QN_IndexedMesh<DX_V::PCT>& mesh, ID3DXEffect* effect) = 0;
  virtual void DrawMeshInstances(InstancedMesh& mesh) = 0;
  virtual void DrawSpriteArray(const SpriteArrayView& sprites) = 0;
  virtual void DrawDoubleSided(InstancedMesh& mesh) = 0;
  // An editor icon that keeps its size in screen pixels.
  virtual void DrawIconQuad(TexturedQuad<DX_V::PT>& quad, const D3DXMATRIX* parent, bool pulse) = 0;
  // The image drawn so far (an object that needs it reads it; the slide sets it).
  virtual ComRef<IDirect3DTexture9>& GetSceneTexture() = 0;
  virtual PictureQuad& GetPictureQuad() = 0;
  // Pixels; 0 while there is no picture.
  virtual std::uint32_t GetPictureWidth() = 0;
  virtual std::uint32_t GetPictureHeight() = 0;

 protected:
  QN_ABRender() = default;
  QN_ABRender(const QN_ABRender&) = default;
  QN_ABRender& operator=(const QN_ABRender&) = default;
};
