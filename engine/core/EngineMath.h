// The small math that the engine, the editor and the players share: the
// angles (Angles.h), a vector turned about the z axis, a float handed to
// Direct3D as the DWORD of its bits, and the D3DX matrix builders as values.
#pragma once

#include <d3dx9math.h>
#include <windows.h>

#include <bit>

#include "Angles.h"

// (x, y, z, w) turned about the z axis.
inline D3DXVECTOR4 RotatedAboutZ(const D3DXVECTOR4& vector, float radians) {
  D3DXMATRIX rotation;
  D3DXMatrixRotationZ(&rotation, radians);
  D3DXVECTOR4 turned;
  D3DXVec4Transform(&turned, &vector, &rotation);
  return turned;
}
// A direction (x, y, z) turned about the z axis.
inline D3DXVECTOR3 RotatedAboutZ(const D3DXVECTOR3& direction, float radians) {
  D3DXMATRIX rotation;
  D3DXMatrixRotationZ(&rotation, radians);
  D3DXVECTOR3 turned;
  D3DXVec3TransformNormal(&turned, &direction, &rotation);
  return turned;
}

// The bits of a float as the DWORD that render and texture-stage states take.
inline DWORD FloatBits(float value) {
  static_assert(sizeof(DWORD) == sizeof(float));
  return std::bit_cast<DWORD>(value);
}

// The D3DX matrix builders, returning the matrix; rotations take degrees.
inline D3DXMATRIX Identity() {
  D3DXMATRIX m;
  return *D3DXMatrixIdentity(&m);
}
inline D3DXMATRIX Translation(float x, float y, float z = 0.0f) {
  D3DXMATRIX m;
  return *D3DXMatrixTranslation(&m, x, y, z);
}
inline D3DXMATRIX Scaling(float x, float y, float z = 1.0f) {
  D3DXMATRIX m;
  return *D3DXMatrixScaling(&m, x, y, z);
}
inline D3DXMATRIX RotationX(float degrees) {
  D3DXMATRIX m;
  return *D3DXMatrixRotationX(&m, DegreesToRadians(degrees));
}
inline D3DXMATRIX RotationY(float degrees) {
  D3DXMATRIX m;
  return *D3DXMatrixRotationY(&m, DegreesToRadians(degrees));
}
inline D3DXMATRIX RotationZ(float degrees) {
  D3DXMATRIX m;
  return *D3DXMatrixRotationZ(&m, DegreesToRadians(degrees));
}
