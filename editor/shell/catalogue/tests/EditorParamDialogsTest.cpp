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
  // The dialog offers the faces that the system has; one that it offers
  // comes back as it went in.
  AnswerNextDialog(IDCANCEL);
  EXPECT_EQ(TheParamDialogs().chooseFont(FontDescription{}), std::nullopt);
  AnswerNextDialog(IDOK);
  const auto offered = ChooseScreenFont(FontDescription{});
  ASSERT_TRUE(offered.has_value()) << "the font dialog answered OK";
  ASSERT_FALSE(offered->face.empty());
  AnswerNextDialog(IDOK);
  const auto kept = TheParamDialogs().chooseFont(*offered);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->face, offered->face);
  EXPECT_EQ(kept->italic, offered->italic);

  ASSERT_TRUE(TheParamDialogs().pickFileToOpen);
  for (const int filter : {kPictureFiles, kPictureAndGifFiles}) {
    AnswerNextDialog(IDCANCEL);
    EXPECT_EQ(PickFileToOpen(filter), L"") << "filter " << filter;
  }
}

}  // namespace
