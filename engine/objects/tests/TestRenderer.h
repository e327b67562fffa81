// A renderer for drawing one object onto the test device: the picture quad
// covers the whole back buffer (picture pixels = back-buffer pixels), the
// scene texture is whatever the test puts there, and the drawing services
// that effects use draw every pass of the effect's technique. The services
// that the objects under test do not use only count their calls.
#pragma once

#include <cstdint>

#include "render/QN_ABRender.h"

class TestRenderer : public QN_ABRender {
 public:
  // A picture of width x height pixels.
  TestRenderer(std::uint32_t width, std::uint32_t height);

  void Write(QN_IOF_Virtual&) const override {}
  void PushViewSize(const RenderTargetPair&, int) override { ++otherCalls; }
  void PopViewSize() override { ++otherCalls; }
  void DrawEditHandles(QN_SimpleMesh<DX_V::PC>&, bool, bool) override { ++otherCalls; }
  void DrawIndexedWithEffect(QN_IndexedMesh<DX_V::PT>&, ID3DXEffect*) override { ++otherCalls; }
  void DrawMeshWithEffect(QN_SimpleMesh<DX_V::PT>& mesh, ID3DXEffect* effect) override;
  void DrawTransformedIndexedWithEffect(QN_IndexedMesh<DX_V::PCT>&, ID3DXEffect*) override { ++otherCalls; }
  void DrawMeshInstances(InstancedMesh&) override { ++otherCalls; }
  void DrawSpriteArray(const SpriteArrayView&) override { ++otherCalls; }
  void DrawDoubleSided(InstancedMesh&) override { ++otherCalls; }
  void DrawIconQuad(TexturedQuad<DX_V::PT>&, const D3DXMATRIX*, bool) override { ++otherCalls; }
  ComRef<IDirect3DTexture9>& GetSceneTexture() override { return sceneTexture; }
  PictureQuad& GetPictureQuad() override { return quad; }
  std::uint32_t GetPictureWidth() override { return width; }
  std::uint32_t GetPictureHeight() override { return height; }

  std::uint32_t width;
  std::uint32_t height;
  PictureQuad quad;
  ComRef<IDirect3DTexture9> sceneTexture;
  int effectDraws = 0;
  int otherCalls = 0;
};
