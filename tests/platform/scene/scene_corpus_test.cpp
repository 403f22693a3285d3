// Replays the scene loader's fuzzing seed corpus, including every input that
// ever crashed it, in the normal build and as the fuzzer runs it: ok-* files
// load and run 20 frames, bad-* files are refused with one error naming the
// file, and nothing takes the process down.
#include <gmock/gmock.h>

#include "platform/render/offscreen_target.h"
#include "tests/support/corpus.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {
namespace {

ProjectSettings ShippedProject() {
  std::string error;
  auto project = ProjectSettings::LoadFile(IDEORA_SOURCE_DIR "/assets/project.json", error);
  if (!project) throw std::runtime_error(error);
  return *project;
}

TEST(SceneCorpus, EveryFileLoadsOrIsRefusedAsItsNameSays) {
  TempDir data;
  DataDirOverride useIt(data.path());
  ForEachCorpusFile("scenes", 10, [](const std::string& name, const std::vector<std::uint8_t>& bytes) {
    EngineRoot engine(GameRegistry(), EngineOptions{IDEORA_SOURCE_DIR "/assets", ShippedProject(), 180, 320});
    engine.log().MuteStderr(true);
    engine.log().StartCapture();
    const auto target = OffscreenTarget::Create(180, 320, engine.log());
    engine.SetRenderTarget(target.get());
    const bool loaded =
        engine.scenes().LoadNowFromJson("Fuzz", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (name.starts_with("ok-")) {
      EXPECT_TRUE(loaded) << ::testing::PrintToString(engine.log().CapturedTexts());
    } else if (name.starts_with("bad-")) {
      EXPECT_FALSE(loaded);
      ASSERT_EQ(engine.log().Captured().size(), 1u);
      EXPECT_THAT(engine.log().Captured()[0].text, ::testing::StartsWith("Fuzz.json: "));
    }
    if (loaded) {
      for (int frame = 0; frame < 20; ++frame) engine.Frame(1.0f / 60);
    }
    engine.SetRenderTarget(nullptr);
  });
}

}  // namespace
}  // namespace ideora::testing
