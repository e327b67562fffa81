#include "FireTemplates.h"

#include "TemplateMakers.h"
#include "objects/QN_FireFX.h"

namespace {

constexpr int kFireSlot = 1308;

}  // namespace

// A fire as the class makes it: yellow to red flames of the stock shape over
// the picture. Its area stays unplaced (quad mode 0), so that the first stroke
// of the editor's mask painting puts the flames where the user paints.
std::unique_ptr<QN_ABObj_Constructor> MakeFireTemplate() {
  auto fire = std::make_unique<QN_FireFX>();
  fire->name = qn_string(SlotById(kFireSlot).name);
  return fire;
}
