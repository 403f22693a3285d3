// The completed panel's stars: the earned ones appear in order, each with a
// bounce past its size and its own note, then fly to the star total, which
// counts up as each lands; at the end the scoring's picture is what shows
// and nothing changes from frame to frame any more.
#include <gtest/gtest.h>

#include <optional>

#include "game/screens/star_reveal.h"
#include "game/state/settings.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {
namespace {

// Builds a small panel scene as JSON text, opens it with a chosen number of earned stars and
// samples the reveal frame by frame. Rect and Piece make the fragments that PanelScene joins, Open
// loads the result and activates the panel, and Watch gathers what showed and sounded into a Seen
// for the tests to compare. Open has to write the progress entries before it activates the panel,
// because the total is read before another frame has run. Showing is judged by size, where 0 means
// hidden.
std::string Rect(const char* anchor, int x, int y, int size) {
  return std::string(R"({"type": "RectTransform", "anchorMin": )") + anchor + R"(, "anchorMax": )" + anchor +
         R"(, "anchoredPosition": [)" + std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [)" +
         std::to_string(size) + ", " + std::to_string(size) + "]}";
}
// `rect` must be a complete component object, as Rect returns it, because the Image is appended
// after it in the same list.
std::string Piece(const std::string& name, const std::string& rect) {
  return R"({"name": ")" + name + R"(", "components": [)" + rect + R"(, {"type": "Image"}]})";
}

// The panel as the level's interface lays it out, cut down to what the reveal uses.
std::string PanelScene() {
  // The list opens with Empty and no comma, so each star added below can bring its own leading
  // comma.
  std::string stars = Piece("Empty", Rect("[0.5, 0.5]", 0, 0, 300));
  // Stars 1 to 3 sit at x 80, 160 and 240. Their size of 100 is what the bounce limits of 105 and
  // 125 are measured against.
  for (int i = 1; i <= 3; ++i) stars += "," + Piece("Star" + std::to_string(i), Rect("[0, 1]", 80 * i, -80, 100));
  // Starts with a comma on purpose: this text is pasted straight after the Total object, in the
  // same list of children.
  std::string flyers;
  for (int i = 1; i <= 3; ++i) flyers += "," + Piece("Fly" + std::to_string(i), Rect("[0.5, 0.5]", 0, 0, 80));
  std::string notes;
  // The notes fill a list of their own, so the first has no comma before it.
  for (int i = 1; i <= 3; ++i)
    notes += std::string(i > 1 ? "," : "") + R"({"name": "Note)" + std::to_string(i) +
             R"(", "components": [{"type": "AudioSource"}]})";
  // Completed is authored inactive, so the reveal waits for Open to activate it. TotalIcon and
  // TotalLabel name one object, Total, which therefore carries both a Text and an Image.
  return R"({"objects": [
    {"name": "Settings", "components": [{"type": "Settings"}]},
    {"name": "Sound", "children": [)" + notes + R"(]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
     "children": [{"name": "Completed", "active": false, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "StarReveal", "Stars": "Canvas/Completed/Stars", "EmptyStars": "Canvas/Completed/Stars/Empty",
         "Star1": "Canvas/Completed/Stars/Star1", "Star2": "Canvas/Completed/Stars/Star2", "Star3": "Canvas/Completed/Stars/Star3",
         "Fly1": "Canvas/Completed/Fly1", "Fly2": "Canvas/Completed/Fly2", "Fly3": "Canvas/Completed/Fly3",
         "TotalIcon": "Canvas/Completed/Total", "TotalLabel": "Canvas/Completed/Total",
         "Note1": "Sound/Note1", "Note2": "Sound/Note2", "Note3": "Sound/Note3"}],
      "children": [
        {"name": "Stars", "components": [)" + Rect("[0.5, 0.5]", 0, 0, 320) + R"(, {"type": "Image", "sprite": "2Stars"}],
         "children": [)" + stars + R"(]},
        {"name": "Total", "components": [)" + Rect("[0.5, 1]", 0, -100, 60) + R"(, {"type": "Text"}, {"type": "Image"}]})" +
         flyers + R"(]}]}]})";
}

class StarRevealTest : public EngineTest {
 protected:
  TempDir data;
  DataDirOverride dataDir{data.path()};

  // Level 3 earned `earned`; levels 1 and 2 hold 3 and 1 stars, level 4 is unopened.
  void Open(int earned) {
    Load(PanelScene(), "Level3");
    Settings& s = *Settings::control;
    s.SelectedLevel = 3;
    s.leveldata[0] = 3;
    s.leveldata[1] = 1;
    s.leveldata[2] = earned;
    // An unopened level's -2 must not be taken off the total: with three stars earned here, the
    // final count is 3 + 1 + 3 = 7.
    s.leveldata[3] = -2;
    Run(1);
    Object("Canvas/Completed").SetActive(true);
  }
  StarReveal& reveal() { return *Object("Canvas/Completed").GetComponent<StarReveal>(); }
  float StarSize(int i) { return Object("Canvas/Completed/Stars/Star" + std::to_string(i)).GetComponent<RectTransform>()->sizeDelta().x; }
  float FlySize(int i) { return Object("Canvas/Completed/Fly" + std::to_string(i)).GetComponent<RectTransform>()->sizeDelta().x; }
  // The count adds up over the life of the loaded scene, so reopening the panel does not reset it,
  // while another Open starts from a fresh scene.
  int Notes(int i) { return Object("Sound/Note" + std::to_string(i)).GetComponent<AudioSource>()->playCount(); }
  std::string Total() { return Object("Canvas/Completed/Total").GetComponent<Text>()->text(); }
  float StarsAlpha() { return Object("Canvas/Completed/Stars").GetComponent<Image>()->color().a; }

  // Seconds from the opening at which each star first showed, and the largest size it reached.
  struct Seen {
    std::optional<float> shownAt[3];
    float largest[3] = {0, 0, 0};
    std::optional<float> noteAt[3];
    std::vector<std::string> totals;  // each value the total showed, in order
    bool flew[3] = {false, false, false};
  };
  // Times are taken after each frame and so are multiples of 0.02 seconds. The first total is
  // recorded before any frame runs, which makes the value shown on activation part of the result.
  Seen Watch(float seconds) {
    Seen seen;
    seen.totals.push_back(Total());
    constexpr float kDt = 0.02f;
    for (float t = kDt; t < seconds; t += kDt) {
      Run(1, kDt);
      for (int i = 0; i < 3; ++i) {
        if (StarSize(i + 1) > 0 && !seen.shownAt[i]) seen.shownAt[i] = t;
        seen.largest[i] = std::max(seen.largest[i], StarSize(i + 1));
        if (Notes(i + 1) > 0 && !seen.noteAt[i]) seen.noteAt[i] = t;
        if (FlySize(i + 1) > 0) seen.flew[i] = true;
      }
      // Stores a total when it differs from the last one stored, so a label that stays at "4" for
      // many frames gives one entry.
      if (Total() != seen.totals.back()) seen.totals.push_back(Total());
    }
    return seen;
  }
};

TEST_F(StarRevealTest, TheEarnedStarsAppearInOrderBounceSoundAndFlyToTheTotal) {
  struct Case {
    int earned;
    std::vector<std::string> totals;
  };
  // The total starts at 3 + 1 = 4, without this level's own stars, and gains one for each star
  // earned. With none earned it never moves.
  const Case cases[] = {
      {0, {"4"}},
      {1, {"4", "5"}},
      {2, {"4", "5", "6"}},
      {3, {"4", "5", "6", "7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.earned << " stars");
    Open(c.earned);
    // Five seconds must outlast the whole reveal, since the checks after the loop expect it to
    // have ended.
    const Seen seen = Watch(5);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(::testing::Message() << "star " << i + 1);
      const bool earned = i < c.earned;
      EXPECT_EQ(seen.shownAt[i].has_value(), earned);
      EXPECT_EQ(seen.noteAt[i].has_value(), earned);
      EXPECT_EQ(seen.flew[i], earned);
      if (!earned) continue;
      // StarAt counts from 0, while the object names count from 1. A star can be noticed up to one
      // 0.02 second frame after it is due, hence the tolerance of 0.021.
      EXPECT_NEAR(*seen.shownAt[i], reveal().StarAt(i), 0.021f);
      EXPECT_NEAR(*seen.noteAt[i], *seen.shownAt[i], 1e-4f) << "the note sounds as its star appears";
      EXPECT_GT(seen.largest[i], 105) << "a bounce past its size of 100";
      EXPECT_LT(seen.largest[i], 125);
      if (i > 0) {
        EXPECT_GT(*seen.shownAt[i], *seen.shownAt[i - 1] + 0.2f);
      }
    }
    EXPECT_EQ(seen.totals, c.totals) << "one more as each star lands";
    EXPECT_FALSE(reveal().playing());
    EXPECT_EQ(StarsAlpha(), 1) << "the scoring's picture is what remains";
    // Even the earned stars and their flyers must be back at size 0, or they would be drawn over
    // the scoring's picture.
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(StarSize(i), 0);
      EXPECT_EQ(FlySize(i), 0);
    }
  }
}

TEST_F(StarRevealTest, WhileItPlaysTheScoringsPictureHidesAndOnceItEndsNothingChanges) {
  Open(3);
  Run(5);
  EXPECT_TRUE(reveal().playing());
  EXPECT_EQ(StarsAlpha(), 0);
  EXPECT_EQ(Object("Canvas/Completed/Stars").GetComponent<Image>()->sprite(), "2Stars") << "its sprite untouched";
  // The division drops any part of a frame, so two more are added to get past the end: an end at
  // 2.5 seconds gives 125 + 2 = 127 frames, on top of the five already run.
  Run(static_cast<int>(reveal().EndsAt() / 0.02f) + 2);
  ASSERT_FALSE(reveal().playing());
  // Taken once the reveal has ended, because the animation itself changes the looks.
  const std::uint64_t looks = engine.scene().looksRevision();
  Run(30);
  EXPECT_EQ(engine.scene().looksRevision(), looks) << "an idle panel changes nothing it draws";
}

TEST_F(StarRevealTest, TheSoundSwitchSilencesTheNotesButNotTheStars) {
  Open(2);
  // The switch goes off after the panel has opened but before its next frame, so a flag read once
  // at activation would still let the notes sound.
  Settings::control->IsSoundEnable = false;
  const Seen seen = Watch(5);
  EXPECT_TRUE(seen.shownAt[0] && seen.shownAt[1]);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(Notes(i), 0);
}

TEST_F(StarRevealTest, OpeningThePanelAgainStartsTheRevealOver) {
  Open(1);
  Run(static_cast<int>(reveal().EndsAt() / 0.02f) + 2);
  // Hiding and showing the panel, with no frame between, is what must restart the reveal.
  Object("Canvas/Completed").SetActive(false);
  Object("Canvas/Completed").SetActive(true);
  EXPECT_TRUE(reveal().playing());
  // The first run left the total at "5". It must drop back to "4" on activation, although the
  // saved entry still holds the star.
  EXPECT_EQ(Total(), "4");
  const Seen seen = Watch(5);
  EXPECT_TRUE(seen.shownAt[0]);
  // One play from each opening, counted by the same audio source.
  EXPECT_EQ(Notes(1), 2);
  EXPECT_EQ(seen.totals, (std::vector<std::string>{"4", "5"}));
}

}  // namespace
}  // namespace ideora::testing
