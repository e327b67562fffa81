// Preview controls: runtime objects that the editor puts into the scene to
// draw the edit handles of the selected object and to offer its drag handlers
// to the mouse. They draw nothing in Render; their handles are drawn by
// DrawEditHandles through the light's icon quads. A handle whose handler is
// the active one shows its highlighted picture steadily; the others pulse.
//
// The handle pictures are the editor's own "KQB" pictures, loaded when the
// control is made (a control made without a device draws nothing).
#pragma once

#include <d3dx9math.h>
#include <windows.h>

#include <array>

#include "DragHandlers.h"
#include "objects/QN_ABObj.h"
#include "render/QN_SimpleMesh.h"
#include "render/VertexFormats.h"

class QN_ABRender;

// The normal and highlighted picture of one handle, squares of one side.
class HandleImages {
 public:
  HandleImages(int normalId, int highlightedId, float side);
  // At the picture point: highlighted and steady, or normal and pulsing.
  void Draw(QN_ABRender& renderer, const D3DXVECTOR3& at, bool highlighted);

 private:
  TexturedQuad<DX_V::PT> normal_;
  TexturedQuad<DX_V::PT> highlighted_;
};

class PreviewControl : public QN_ABObj {
 public:
  PreviewControl() : QN_ABObj(nullptr) {}
  void Render(QN_ABRender* /*renderer*/) override {}
  void Update(double /*t*/) override {}
  void SyncLayout() override {}
};

// One point (an effect's centre).
class PointEdidCtrl : public PreviewControl {
 public:
  explicit PointEdidCtrl(MediaParamTB<D3DXVECTOR3>& point);
  void DrawEditHandles(QN_ABRender* renderer, bool handlesOnly) override;

  QN_DXPointHandler handler;

 private:
  HandleImages image_;
};

// The two end points of a bolt.
class StringEdidCtrl : public PreviewControl {
 public:
  StringEdidCtrl(MediaParamTB<D3DXVECTOR3>& start, MediaParamTB<D3DXVECTOR3>& end);
  void DrawEditHandles(QN_ABRender* renderer, bool handlesOnly) override;

  QN_DXPointHandler startHandler;
  QN_DXPointHandler endHandler;
  // The end handler that the last hit test found, or null.
  QN_MouseHandler* current = nullptr;

 private:
  HandleImages image_;
};

// An object with a rectangle (picture pixels) and a position point: the move
// handler drags the point; handles mark the rectangle's corners.
class RectangleDragCtrl : public PreviewControl {
 public:
  RectangleDragCtrl(MediaRectangle& rect, MediaParamTB<D3DXVECTOR3>& position);
  void DrawEditHandles(QN_ABRender* renderer, bool handlesOnly) override;

  // Within the rectangle the move handler becomes active (cursor shown);
  // the active handler is returned either way.
  using QN_ABObj::HitTest;
  QN_MouseHandler* HitTest(POINT point);

  MediaRectangle& Rect() const { return rect_; }

  QN_DXPointHandler moveHandler;

 protected:
  enum Corner { kTopLeft, kTopRight, kBottomLeft, kBottomRight };
  // Each corner's picture point and its handle pictures.
  D3DXVECTOR3 CornerPoint(Corner corner) const;
  void DrawCorner(QN_ABRender& renderer, Corner corner, bool highlighted);

 private:
  MediaRectangle& rect_;
  std::array<HandleImages, 4> corners_;
};

// The same with a resize handler on the rectangle's corners (static text).
class ResizeRectCtrl : public RectangleDragCtrl {
 public:
  ResizeRectCtrl(MediaRectangle& rect, MediaParamTB<D3DXVECTOR3>& position);
  void DrawEditHandles(QN_ABRender* renderer, bool handlesOnly) override;

  QN_ReSizeObjHandler resizeHandler;
  // Set while the mouse took a corner: the owner then sizes itself from the
  // rectangle instead of fitting the rectangle to itself.
  bool resizing = false;
};
