// The notice that a damaged save was repaired: it names where the original is, stays long enough
// to be read, and gets out of the way by itself or at a tap.
#include <gtest/gtest.h>

#include "screens/hud/save_repair_notice.h"
#include "screens_fixture.h"

namespace {

using namespace ScreensTest;
using Vardune::UI::SaveRepairNotice;

class SaveRepairNoticeTest : public ScreensFixture {
 protected:
  SaveRepairNotice* notice = nullptr;

  void SetUp() override {
    runtime.Scenes().Register("Notice", [](Scene& s) { Vardune::UI::BuildSaveRepairNotice(s); });
    Scene* scene = Load("Notice", LoadSceneMode::SINGLE);
    ASSERT_NE(scene, nullptr);
    notice = scene->Roots().front()->GetComponent<SaveRepairNotice>();
    ASSERT_NE(notice, nullptr);
  }
};

TEST_F(SaveRepairNoticeTest, NamesTheOriginalThenGoesByItselfOrAtATap) {
  EXPECT_FALSE(notice->IsShown());
  notice->Show("/data/Saves/Ann.vdn.damaged-20240506-070809");
  ASSERT_TRUE(notice->IsShown());
  EXPECT_EQ(notice->_titleText->GetText(), SaveRepairNotice::TITLE_TEXT);
  EXPECT_EQ(notice->_messageText->GetText(),
            "The original is kept as \"Ann.vdn.damaged-20240506-070809\" in /data/Saves.");
  Advance(notice->_showSeconds - 1);
  EXPECT_TRUE(notice->IsShown()) << "long enough to read";
  Advance(1 + notice->_fadeDuration + 0.1);
  EXPECT_FALSE(notice->IsShown());

  notice->Show("/data/Saves/Ann.vdn.damaged-20240506-070809");
  Frame();
  notice->_dismissButton->PointerClick.Raise();
  Advance(notice->_fadeDuration + 0.1);
  EXPECT_FALSE(notice->IsShown());
}

}  // namespace
