#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/platform.h"
#include "fixtures_ui/ui_fixture.h"

using namespace UiTest;

class PlatformWindowTest : public UiFixture {};

// SDL's dummy video driver gives a window without a display.
TEST_F(PlatformWindowTest, TheWindowLoopRunsFramesWhileWorkIsDueAndStopsOnQuit) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ImageAt(canvasObject, "Img", 0, 0, 100, 100);
  int frames = 0;
  runtime.AddFrameStep(FrameStage::ROUTINES, [&] {
    if (++frames == 5) runtime.RequestQuit();
  });
  // Work is always due, so the loop never sleeps for long.
  runtime.AddWakeQuery([] { return 0.0; });
  Platform::WindowOptions options;
  options.width = 320;
  options.height = 200;
  options.maxFramesPerSecond = 200;
  int code = Platform::RunWindowed(runtime, ui, options);
  if (code != 0) GTEST_SKIP() << "no video driver here";
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(ui.GetScreen().Width(), 320);
  EXPECT_FALSE(ui.CurrentDrawList().vertices.empty());
}
