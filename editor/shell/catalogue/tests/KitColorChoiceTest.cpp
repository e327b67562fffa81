// A colour parameter asks the kit's colour dialog once the editor installed
// it; what the user confirms becomes the parameter's value.
#include <gtest/gtest.h>

#include "CatalogTestSupport.h"
#include "KitColorChoice.h"
#include "core/MediaColor.h"
#include "core/ParamDialogs.h"

namespace {

TEST(KitColorChoice, ColourParameterOpensTheKitDialog) {
  const ParamDialogs saved = TheParamDialogs();
  UseKitColorDialog();
  MediaColor colour{0x00FF00ul};
  AnswerNextDialog(IDOK);
  colour.Invoke(0, nullptr);
  EXPECT_EQ(colour.Value(), 0x00FF00ul);
  AnswerNextDialog(IDCANCEL);
  EXPECT_EQ(ChooseKitColor(0x123456ul), std::nullopt);
  AnswerNextDialog(IDOK);
  EXPECT_EQ(ChooseKitColor(0x123456ul), 0x123456ul);
  TheParamDialogs() = saved;
}

}  // namespace
