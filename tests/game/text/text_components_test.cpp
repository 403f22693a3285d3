// Labels showing a table row in the player's language.
#include <gmock/gmock.h>

#include "platform/ui/text.h"
#include "tests/platform/files/scoped_env.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {
namespace {

using files_test::ScopedEnv;

class TextComponentsTest : public EngineTest {
 protected:
  // The scenes below contain Settings, which writes a progress file on its first start, so each
  // test gets a directory of its own.
  TempDir data;
  DataDirOverride dataDir{data.path()};

  // A scene with the game state and one label carrying `component` with `row`.
  std::string LabelOf(const std::string& component, int row, bool onHiddenPanel = false) {
    // The name and the row are pasted into the JSON unescaped, so `component` must be a plain type
    // name. "as authored" marks a text that nobody replaced.
    const std::string label = R"({"name": "Label", "components": [{"type": "Text", "text": "as authored"},
        {"type": ")" + component + R"(", "MsgIndex": )" + std::to_string(row) + "}]}";
    // The panel is the label's parent, so switching the panel off hides the label without touching
    // the label's own state.
    Load(R"({"objects": [{"name": "Settings", "components": [{"type": "Settings"}]},
            {"name": "Panel", "active": )" + std::string(onHiddenPanel ? "false" : "true") +
             R"(, "children": [)" + label + "]}]}",
         "Level1");
    // The label gets its row while the scene runs, so the text is read only afterwards.
    Run(1);
    return Object("Panel/Label").GetComponent<Text>()->text();
  }
};

TEST_F(TextComponentsTest, LabelsShowTheirRowInThePlayersLanguage) {
  struct Case {
    const char* language;
    const char* component;
    int row;
    const char* shown;
  };
  // Message has rows 0 to 10 and Wording 0 to 30. Row 11, -1 or 31 therefore finds nothing, and
  // the label keeps its authored text instead of going blank.
  const Case cases[] = {
      {"en", "Message", 0, "Make the ball into the cup"},
      {"zh-Hans", "Message", 0, "让球进入杯中"},
      {"de", "Message", 11, "as authored"},  // outside the table
      {"en", "Message", -1, "as authored"},
      {"it", "LevelCompletedTitle", 9, "Level completed"},
      {"fr", "Wording", 9, "Niveau achevé"},
      {"en", "Wording", 31, "as authored"},
  };
  for (const Case& c : cases) {
    ScopedEnv env;
    // Set before LabelOf loads the scene, because the label picks its language when it fills in
    // its text.
    env.Set("IDEORA_LANG", c.language);
    EXPECT_EQ(LabelOf(c.component, c.row), c.shown) << c.language << " " << c.component << " " << c.row;
  }
}

TEST_F(TextComponentsTest, ALabelOnAHiddenPanelGetsItsTextWhenThePanelFirstShows) {
  ScopedEnv env;
  env.Set("IDEORA_LANG", "en");
  // The scene has already run here, yet the text is unchanged: a label under an inactive panel
  // does not fill itself in.
  EXPECT_EQ(LabelOf("LevelCompletedTitle", 9, true), "as authored");
  // Activating the panel is followed by another run before the label is read, which gives the
  // label its turn to fill in the text.
  Object("Panel").SetActive(true);
  Run(1);
  EXPECT_EQ(Object("Panel/Label").GetComponent<Text>()->text(), "Level completed");
}

}  // namespace
}  // namespace ideora::testing
