#include "MeshTemplates.h"

#include <string>

#include "LibraryIds.h"
#include "TemplateMakers.h"
#include "core/LinkKeys.h"
#include "objects/QN_3D_in_2D_array.h"
#include "objects/QN_ButterflyConstructor.h"
#include "objects/QN_ClockConstructor.h"

namespace {

constexpr int kButterfliesSlot = 1103;
constexpr int kFallingLeavesSlot = 1114;
constexpr int kClockSlot = 1201;

qn_string LibraryName(int slotId) { return qn_string(LibraryOf(SlotById(slotId).catalogue)); }

// A record of a library resource that carries the resource's bytes (the
// build's copy of them), so the object shows without its library too.
ResourceFileLink LibraryRecord(int resourceId, const qn_string& library, const std::filesystem::path& asset) {
  ResourceFileLink record;
  record.resourceId = resourceId;
  record.moduleName = library;
  record.blob.SetBytes(TemplateAsset(asset));
  return record;
}

}  // namespace

// Five butterflies with orange wings flying about the whole picture.
std::unique_ptr<QN_ABObj_Constructor> MakeButterfliesTemplate() {
  auto butterflies = std::make_unique<QN_ButterflyConstructor>();
  butterflies->name = qn_string(SlotById(kButterfliesSlot).name);
  butterflies->textureLink.AssignKey(KeyFromModule(LORVASK_PIC_BUTTERFLY_WING, LibraryName(kButterfliesSlot)));
  butterflies->count.StoreQuietly(5);
  return butterflies;
}

// The clock as the class makes it; it is centred in the picture when the
// user adds it.
std::unique_ptr<QN_ABObj_Constructor> MakeClockTemplate() {
  auto clock = std::make_unique<QN_ClockConstructor>();
  clock->name = qn_string(SlotById(kClockSlot).name);
  return clock;
}

// Thirty autumn leaves falling a little to the right, swaying and tumbling.
std::unique_ptr<QN_ABObj_Constructor> MakeFallingLeavesTemplate() {
  auto leaves = std::make_unique<QN_3D_in_2D_array_Constructor>();
  const qn_string library = LibraryName(kFallingLeavesSlot);
  leaves->name = qn_string(SlotById(kFallingLeavesSlot).name);
  leaves->meshRecord =
      LibraryRecord(LORVASK_MESH_LEAF, library, "meshes/mesh_" + std::to_string(LORVASK_MESH_LEAF) + ".x");
  leaves->textureRecord =
      LibraryRecord(LORVASK_PIC_LEAF, library, "pictures/picture_" + std::to_string(LORVASK_PIC_LEAF) + ".kqb");
  leaves->SetCount(30);
  leaves->SetSize(40);
  leaves->SetDirection(280);
  leaves->SetSpeed(40);
  leaves->SetSway(50);
  leaves->SetChangeRate(20);
  leaves->SetSpin(60);
  return leaves;
}
