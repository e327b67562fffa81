// The parameters' questions reach the dialogs that the editor installs: the
// kit's colour dialog, the system's font and open-picture dialogs. What the
// user confirms becomes the parameter's value; a cancel leaves it.
#include <gtest/gtest.h>

#include "CatalogTestSupport.h"
#include "EditorParamDialogs.h"
#include "core/MediaColor.h"
#include "core/ParamDialogs.h"

namespace {

class EditorParamDialogs : public ::testing::Test {
 protected:
  void SetUp() override { InstallEditorParamDialogs(); }
  void TearDown() override { TheParamDialogs() = saved_; }

 private:
  const ParamDialogs saved_ = TheParamDialogs();
};

TEST_F(EditorParamDialogs, ColourParameterOpensTheKitDialog) {
  MediaColor colour{0x00FF00ul};
  AnswerNextDialog(IDOK);
  colour.Invoke(0, nullptr);
  EXPECT_EQ(colour.Value(), 0x00FF00ul);
  AnswerNextDialog(IDCANCEL);
  EXPECT_EQ(ChooseKitColor(0x123456ul), std::nullopt);
  AnswerNextDialog(IDOK);
  EXPECT_EQ(ChooseKitColor(0x123456ul), 0x123456ul);
}

TEST_F(EditorParamDialogs, FontAndPictureQuestionsOpenTheSystemDialogs) {
  const FontDescription font{40, 400, false, L"Tahoma"};
  AnswerNextDialog(IDCANCEL);
  EXPECT_EQ(TheParamDialogs().chooseFont(font), std::nullopt);
  AnswerNextDialog(IDOK);
  const auto chosen = ChooseScreenFont(font);
  ASSERT_TRUE(chosen.has_value()) << "the font dialog answered OK";
  EXPECT_EQ(chosen->face, font.face);
  EXPECT_EQ(chosen->italic, font.italic);

  ASSERT_TRUE(TheParamDialogs().pickFileToOpen);
  for (const int filter : {kPictureFiles, kPictureAndGifFiles}) {
    AnswerNextDialog(IDCANCEL);
    EXPECT_EQ(PickFileToOpen(filter), L"") << "filter " << filter;
  }
}

}  // namespace
