// One slide: its durations and name, its 2D light, and its scene objects. The
// drawn objects are ordered from top to bottom (element 0 is drawn last, on
// top); the sound objects are updated and switched on and off with the slide
// but never drawn.
//
// Objects read from a file stay records until Rebuild turns each into a
// runtime object that owns a clone of it; from then on the runtime objects'
// owners are what the slide writes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "QN_2D_Light.h"
#include "core/MediaParamT.h"
#include "core/StoredRange.h"
#include "core/QN_IOF_Item.h"
#include "core/QN_String.h"
#include "core/SharedRef.h"
#include "objects/QN_ABObj.h"

class QN_SlideContainer : public QN_IOF_Item {
 public:
  static constexpr int kVersion = 2;
  static constexpr const wchar_t* kTag = L"QN_SlideContainer";

  QN_SlideContainer();
  QN_SlideContainer(const QN_SlideContainer&) = delete;
  QN_SlideContainer& operator=(const QN_SlideContainer&) = delete;

  ~QN_SlideContainer() override;
  void Write(QN_IOF_Virtual& stream) const override;
  // The light's and the objects' device objects before a device reset.
  virtual void OnLostDevice();
  // The objects' device objects after a reset; the light's come back when the
  // slide starts (ResetObjects), or at once for the slide being shown.
  virtual void OnResetDevice();

  // Fade-in 1, fade-out 1, show 10, light kind 0; observers are told.
  void SetDefaults();
  SharedRef<QN_2D_Light> GetLightRef() const { return light; }

  // One frame: the background, then the objects from last to first, chaining
  // the light's render-target pair through the objects that read the image
  // drawn so far. clear: the background only clears the target.
  void Render(bool clear);
  void DrawOverlay();
  // t: seconds.
  void FrameMove(double t);
  // The light's, the objects' and the sounds' own clocks as `seconds` of play
  // leave them.
  void SetPlayedTime(double seconds);
  // Restarts every drawn object's animation and the light's device states.
  void ResetObjects();
  void ResizeLight(std::uint32_t w, std::uint32_t h);
  // Switches the sound objects on or off.
  void NotifyLayers(bool on);
  // The light's device objects, then one runtime object per record read.
  void Rebuild();

  static void ReadFields(QN_IOF_Virtual& stream, QN_SlideContainer& slide, int version);

  // Whole seconds, as the timing window offers them.
  static constexpr StoredRange<unsigned int> kFadeRange{0, 1000};
  static constexpr StoredRange<unsigned int> kShowRange{1, 1000};
  MediaParamT<unsigned int> fadeIn{1};
  MediaParamT<unsigned int> fadeOut{1};
  MediaParamT<unsigned int> show{10};
  // Which light the editor offers for the slide; the engine only keeps it.
  MediaParamT<int> lightKind{0};
  MediaParamTB<qn_string> name;
  SharedRef<QN_2D_Light> light;
  std::vector<SharedRef<QN_ABObj>> objects;
  std::vector<SharedRef<QN_ABObj>> sounds;
  std::vector<SharedRef<QN_ABObj_Constructor>> objectRecords;
  std::vector<SharedRef<QN_ABObj_Constructor>> soundRecords;
};

int CountNeedingSceneTexture(const std::vector<SharedRef<QN_ABObj>>& objects);
