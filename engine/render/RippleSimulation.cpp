/*
 * A RippleField is kept together with the two default-pool buffers that draw it. Setup rebuilds
 * the field and both buffers. Step advances the field and rewrites the dynamic vertex buffer. Draw
 * issues one indexed triangle strip. The index buffer is written only when it is created, because
 * the strip depends only on the grid's columns and rows.
 */
#include "RippleSimulation.h"

#include <cstdint>
#include <span>

#include "RenderDevice.h"

void RippleSimulation::Setup(float width, float height, float rowsFactor, float density) {
  field_.Setup(width, height, rowsFactor, density);
  ReleaseBuffers();
  // A half-made set is released, so HasBuffers never reports a single buffer as usable.
  if (!CreateBuffers()) ReleaseBuffers();
}

void RippleSimulation::ReleaseBuffers() {
  indexBuffer_.Reset();
  vertexBuffer_.Reset();
  indexCount_ = 0;
}

bool RippleSimulation::RestoreBuffers() {
  // Buffers that are still held are kept as they are, strip included.
  if (HasBuffers()) return true;
  if (CreateBuffers()) return true;
  ReleaseBuffers();
  return false;
}

bool RippleSimulation::CreateBuffers() {
  if (!g_D3DDevice) return false;
  const UINT vertices = static_cast<UINT>(field_.VertexCount());
  const UINT indices = static_cast<UINT>(field_.IndexCount());
  if (FAILED(g_D3DDevice->CreateIndexBuffer(indices * sizeof(std::uint16_t), D3DUSAGE_WRITEONLY, D3DFMT_INDEX16,
                                            D3DPOOL_DEFAULT, indexBuffer_.Put(), nullptr)) ||
      FAILED(g_D3DDevice->CreateVertexBuffer(vertices * sizeof(WaterVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                             WaterVertex::FVF, D3DPOOL_DEFAULT, vertexBuffer_.Put(), nullptr))) {
    return false;
  }
  // indexCount_ is set first because FillIndices uses it as the length of the span it writes.
  indexCount_ = indices;
  return FillIndices();
}

bool RippleSimulation::FillIndices() {
  void* data = nullptr;
  // An offset and size of 0 lock the whole buffer.
  if (FAILED(indexBuffer_->Lock(0, 0, &data, 0)) || !data) return false;
  WriteSpiralStrip(std::span(static_cast<std::uint16_t*>(data), indexCount_), field_.Columns(), field_.Rows());
  indexBuffer_->Unlock();
  return true;
}

void RippleSimulation::Step(const WaterPoint& eye) {
  field_.Step();
  UpdateVertices(eye);
}

void RippleSimulation::UpdateVertices(const WaterPoint& eye) {
  if (!vertexBuffer_) return;
  void* data = nullptr;
  // D3DLOCK_DISCARD hands out fresh memory, so the device can still read last frame's vertices
  // while these are written.
  if (FAILED(vertexBuffer_->Lock(0, 0, &data, D3DLOCK_DISCARD)) || !data) return;
  field_.WriteVertices(std::span(static_cast<WaterVertex*>(data), static_cast<std::size_t>(field_.VertexCount())),
                       eye);
  vertexBuffer_->Unlock();
}

void RippleSimulation::Draw() const {
  if (!g_D3DDevice || !HasBuffers() || indexCount_ < 3) return;
  IDirect3DDevice9* d = g_D3DDevice;
  d->SetVertexShader(nullptr);
  d->SetFVF(WaterVertex::FVF);
  d->SetStreamSource(0, vertexBuffer_.Get(), 0, sizeof(WaterVertex));
  d->SetIndices(indexBuffer_.Get());
  // A strip of n indices makes n - 2 triangles; with fewer than 3 indices there is no triangle,
  // hence the early return.
  d->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, 0, static_cast<UINT>(field_.VertexCount()), 0, indexCount_ - 2);
}
