/*
 * Runs the sprite maker on small JSON sources written to a temporary folder and checks either the
 * pixels of the PNGs it writes or the errors it logs. MakeSpritesTest holds the folder, the output
 * path and a capturing log; Source writes an input, Make runs the tool on it, and Written and
 * Errors report what came out. Two parameterised suites cover the bulk of the cases: one probes
 * chosen pixels of a painted sprite, the other checks that a faulty source is refused with one
 * precise message. Separate tests cover text, series, repeatable output, names that clash between
 * files and an absent font.
 */
#include "tools/art/make_sprites.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "tests/support/temp_dir.h"

namespace ideora::art {
namespace {

using ideora::testing::TempDir;

// A written sprite read back, straight alpha, 0..1 per channel.
class Png {
 public:
  // Converting to RGBA32 makes a pixel four bytes whatever format the PNG was loaded in, which At
  // depends on. The loaded surface is freed once the converted copy is made. If the file can't be
  // read, `surface_` stays null, so callers must check loaded() before asking for the size or a
  // pixel.
  explicit Png(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return;
    surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(loaded);
  }
  bool loaded() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  // x right, y down from the top-left, as in the sources.
  Color At(int x, int y) const {
    // The pitch counts bytes and may include padding at the end of a row, so the row is found in
    // bytes and only then indexed by whole pixels. x and y must lie inside the image.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint8 r, g, b, a;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface_->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

 private:
  // Surfaces belong to SDL and must go back through SDL_FreeSurface, not delete.
  struct Free {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  std::unique_ptr<SDL_Surface, Free> surface_;
};

// Wraps the shapes in a 40 by 30 sprite named "S", so the result is read from S.png in the output
// folder. `shapes` is the inside of a JSON array: several shapes are given as objects separated by
// commas, and later ones are painted over earlier ones.
std::string OneSprite(const std::string& shapes, const std::string& styles = "{}") {
  return R"({"styles": )" + styles + R"(, "sprites": [{"name": "S", "size": [40, 30], "shapes": [)" + shapes +
         "]}]}";
}

class MakeSpritesTest : public ::testing::Test {
 protected:
  // Errors are expected in many of these tests, so they are kept off stderr and captured for the
  // checks instead.
  MakeSpritesTest() {
    log.MuteStderr(true);
    log.StartCapture();
  }
  std::string Source(const std::string& name, const std::string& text) {
    const std::string path = dir / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // text is on disk before Make reads it. A second call with the same name replaces the file.
    std::ofstream(path) << text;
    return path;
  }
  // Calls within one test share the output folder, so a later run can overwrite the sprites of an
  // earlier one.
  bool Make(std::vector<std::string> sources, const std::string& fonts = kDefaultFontFolder) {
    return MakeSprites({std::move(sources), out, fonts}, log);
  }
  std::vector<std::string> Written() const {
    std::vector<std::string> names;
    // A refused source may leave the output folder uncreated, and iterating over a folder that
    // doesn't exist would throw; that case counts as nothing written.
    if (std::filesystem::exists(out))
      for (const auto& entry : std::filesystem::directory_iterator(out)) names.push_back(entry.path().filename());
    // Directory iteration has no specified order, so the names are sorted to compare with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Errors() const {
    std::string text;
    for (const LogLine& line : log.Captured())
      if (line.level == LogLevel::Error) text += line.text + "\n";
    return text;
  }

  // Must stay above `out`, whose initialiser uses it: members are initialised in the order they
  // are declared.
  TempDir dir;
  std::string out = dir / "sprites";
  Log log;
};

// -- What a source paints ---------------------------------------------------

struct Probe {
  int x, y;  // sprite pixels, y down
  Color expected;
  // Two steps of an 8-bit channel, enough for rounding in blending and storage. Probes on a
  // smoothed edge or a blurred shadow pass a wider value, such as 0.12 for the half-covered pixel.
  float tolerance = 2.0f / 255;
};

// For a clear pixel the alpha alone is compared, so the zeros in its colour channels are not a
// claim about the file.
constexpr Color kClear{0, 0, 0, 0};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

struct PaintCase {
  const char* name;
  std::string source;
  std::vector<Probe> probes;
};

// GoogleTest finds this overload by the argument's type and prints the case name in a failure,
// instead of the struct's raw bytes.
void PrintTo(const PaintCase& c, std::ostream* os) { *os << c.name; }

class PaintedSprite : public MakeSpritesTest, public ::testing::WithParamInterface<PaintCase> {};

// Probes sit a pixel or more inside or outside the true edges unless an
// edge is what they check.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PaintedSprite,
    ::testing::Values(
        PaintCase{"CircleWithSmoothEdge",
                  OneSprite(R"({"circle": {"centre": [20, 15], "radius": 10.5}, "fill": "#ff0000"})"),
                  // The edge crosses pixel 30 of row 15 half way: half covered, still red.
                  {{20, 15, kRed}, {2, 2, kClear}, {33, 15, kClear}, {30, 15, {1, 0, 0, 0.5f}, 0.12f}}},
        PaintCase{"RoundedRectCutsItsCorners",
                  OneSprite(R"({"rect": {"at": [5, 5], "size": [30, 20], "radius": 8}, "fill": "#0000ff"})"),
                  {{20, 15, kBlue}, {34, 15, kBlue}, {20, 5, kBlue}, {5, 5, kClear}, {34, 24, kClear},
                   {36, 15, kClear}}},
        PaintCase{"StarHasNotchesBetweenItsTips",
                  OneSprite(R"({"star": {"centre": [20, 15], "outer": 14, "inner": 6}, "fill": "#ff0000"})"),
                  // Straight down from the centre is the notch between the two lower tips.
                  {{20, 15, kRed}, {20, 7, kRed}, {19, 24, kClear}, {20, 26, kClear}, {25, 7, kClear}}},
        PaintCase{"ConcavePolygonLeavesItsBayEmpty",
                  OneSprite(R"({"polygon": {"points": [[4, 4], [36, 4], [36, 12], [12, 12], [12, 26], [4, 26]]},
                                "fill": "#ff0000"})"),
                  {{8, 20, kRed}, {30, 8, kRed}, {24, 20, kClear}}},
        PaintCase{"PolylineWithRoundCaps",
                  OneSprite(R"({"polyline": {"points": [[5, 15], [35, 15]], "width": 6}, "fill": "#0000ff"})"),
                  {{20, 15, kBlue}, {3, 15, kBlue}, {20, 10, kClear}, {38, 15, kClear}}},
        PaintCase{"RingLeavesItsMiddleEmpty",
                  OneSprite(R"({"ring": {"centre": [20, 15], "radius": 10, "width": 4}, "fill": "#0000ff"})"),
                  {{29, 15, kBlue}, {10, 14, kBlue}, {20, 15, kClear}, {33, 15, kClear}}},
        PaintCase{"ArcRunsClockwiseFromItsStart",
                  OneSprite(R"({"arc": {"centre": [20, 15], "radius": 10, "width": 4, "from": 0, "to": 180},
                                "fill": "#0000ff"})"),
                  {{29, 15, kBlue}, {20, 5, kBlue}, {10, 15, kClear}}},
        PaintCase{"OutlineBandIsCentredOnTheEdge",
                  OneSprite(R"({"circle": {"centre": [20, 15], "radius": 10}, "fill": "#0000ff",
                                "outline": {"color": "#ff0000", "width": 4}})"),
                  {{20, 15, kBlue}, {25, 15, kBlue}, {29, 15, kRed}, {31, 15, kRed}, {34, 15, kClear}}},
        PaintCase{"GradientBlendsAlongItsAxis",
                  OneSprite(R"({"rect": {"at": [0, 0], "size": [40, 30]},
                                "fill": {"from": [0, 0], "to": [40, 0], "start": "#000000", "end": "#ffffff"}})"),
                  // Pixel centres are half a pixel in.
                  {{0, 15, {0.5f / 40, 0.5f / 40, 0.5f / 40, 1}}, {19, 3, {19.5f / 40, 19.5f / 40, 19.5f / 40, 1}},
                   {39, 29, {39.5f / 40, 39.5f / 40, 39.5f / 40, 1}}}},
        // Over nothing, a translucent fill must keep its own colour; a
        // blend with the transparent black beneath would darken it.
        PaintCase{"TranslucentFillKeepsItsColour",
                  OneSprite(R"({"circle": {"centre": [20, 15], "radius": 10}, "fill": "#ff800080"})"),
                  {{20, 15, {1, 128 / 255.0f, 0, 128 / 255.0f}}}},
        PaintCase{"LaterShapesBlendOverEarlierOnes",
                  OneSprite(R"({"rect": {"at": [0, 0], "size": [40, 30]}, "fill": "#ff0000"},
                               {"circle": {"centre": [20, 15], "radius": 8}, "fill": "#0000ff80"})"),
                  {{20, 15, {127 / 255.0f, 0, 128 / 255.0f, 1}}, {2, 2, kRed}}},
        PaintCase{"OpacityScalesFillAndOutline",
                  OneSprite(R"({"circle": {"centre": [20, 15], "radius": 10}, "fill": "#0000ff", "opacity": 0.5,
                                "outline": {"color": "#ff0000", "width": 4}})"),
                  {{20, 15, {0, 0, 1, 0.5f}}, {31, 15, {1, 0, 0, 0.5f}}}},
        PaintCase{"ShadowFallsBeneathAndBehind",
                  OneSprite(R"({"circle": {"centre": [20, 9], "radius": 6}, "fill": "#ffffff",
                                "shadow": {"offset": [0, 9], "blur": 2, "color": "#000000"}})"),
                  {{20, 9, kWhite}, {20, 19, kBlack, 0.05f}, {20, 1, kClear}, {33, 19, kClear}}},
        PaintCase{"StyleGivesTheLookAndTheShapeOverridesIt",
                  OneSprite(R"({"circle": {"centre": [20, 15], "radius": 10}, "style": "s", "fill": "#0000ff"})",
                            R"({"s": {"fill": "#ff0000", "outline": {"color": "#ffffff", "width": 4}}})"),
                  {{20, 15, kBlue}, {30, 15, kWhite}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(PaintedSprite, PaintsWhatTheSourceSays) {
  ASSERT_TRUE(Make({Source("art.json", GetParam().source)})) << Errors();
  const Png png(out + "/S.png");
  // Stops here if the file can't be read, since the size and pixel calls below need a surface.
  ASSERT_TRUE(png.loaded());
  EXPECT_EQ(png.width(), 40);
  EXPECT_EQ(png.height(), 30);
  // Probes name pixels, whose centres lie half a pixel further in. With a circle of radius 10 at
  // (20, 15) and an outline 4 wide, the band runs from 8 to 12 off the centre: pixel 29 lies about
  // 9.5 out and pixel 31 about 11.5, both in the band, while pixel 25 at about 5.5 shows the fill
  // and pixel 34 at about 14.5 is clear.
  for (const Probe& p : GetParam().probes) {
    const Color c = png.At(p.x, p.y);
    const std::string where = "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    EXPECT_NEAR(c.a, p.expected.a, p.tolerance) << where << " alpha";
    if (p.expected.a == 0) continue;  // a clear pixel has no colour to speak of
    EXPECT_NEAR(c.r, p.expected.r, p.tolerance) << where << " red";
    EXPECT_NEAR(c.g, p.expected.g, p.tolerance) << where << " green";
    EXPECT_NEAR(c.b, p.expected.b, p.tolerance) << where << " blue";
  }
}

TEST_F(MakeSpritesTest, TextIsCentredOnItsInk) {
  // Digits differ in where their ink sits in the font's box; the badge
  // digits must all sit in the badge's middle.
  for (const char* digit : {"1", "3", "7"}) {
    const std::string source = OneSprite(
        std::string(R"({"text": {"string": ")") + digit + R"(", "centre": [17, 14], "size": 24}, "fill": "#ffffff"})");
    ASSERT_TRUE(Make({Source("text.json", source)})) << Errors();
    const Png png(out + "/S.png");
    ASSERT_TRUE(png.loaded());
    // The bounds start inside out, so the first inked pixel sets all four. If no pixel has ink,
    // `right` stays at -1, which the assertion after the loop catches before the bounds are used.
    int left = 40, right = -1, top = 30, bottom = -1;
    float strongest = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        const float a = png.At(x, y).a;
        strongest = std::max(strongest, a);
        if (a > 0) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
    ASSERT_GE(right, 0) << digit << ": nothing drawn";
    // At least one pixel must be practically opaque; faint smoothing alone would still give
    // plausible bounds.
    EXPECT_GT(strongest, 0.99f) << digit;
    // The difference is one less than the number of rows, so passing takes at least 14 inked rows.
    EXPECT_GT(bottom - top, 12) << digit << ": a 24 px digit stands about 17 px";
    // `right` is the index of the last inked column, and its far edge is one further on, hence the
    // + 1. Ink in columns 12 to 21 covers 12 to 22, and (12 + 21 + 1) / 2 gives its middle, 17.
    EXPECT_NEAR((left + right + 1) / 2.0f, 17, 1.0f) << digit;
    EXPECT_NEAR((top + bottom + 1) / 2.0f, 14, 1.0f) << digit;
  }
}

// The range 1 to 3 includes both ends, while the cycle has just two colours. Tile3 therefore shows
// that the values wrap round instead of running out, and the file names show that {n} is replaced
// in the name too.
TEST_F(MakeSpritesTest, SeriesMakesOneSpritePerNumberWithItsCycleValues) {
  const std::string source = R"({"sprites": [{
      "name": "Tile{n}", "size": [8, 8],
      "series": {"n": [1, 3], "cycle": {"tint": ["#ff0000", "#0000ff"]}},
      "shapes": [{"rect": {"at": [0, 0], "size": [8, 8]}, "fill": "{tint}"}]}]})";
  ASSERT_TRUE(Make({Source("series.json", source)})) << Errors();
  EXPECT_EQ(Written(), (std::vector<std::string>{"Tile1.png", "Tile2.png", "Tile3.png"}));
  const Color expected[] = {kRed, kBlue, kRed};  // the cycle starts again
  for (int n = 1; n <= 3; ++n) {
    const Png png(out + "/Tile" + std::to_string(n) + ".png");
    ASSERT_TRUE(png.loaded());
    // Exact equality works here because the expected channels are 0 or 255 in the file, which
    // divide to exactly 0 and 1, and the probe sits in the middle of a plain fill.
    EXPECT_EQ(png.At(4, 4), expected[n - 1]) << "Tile" << n;
  }
}

// The source mixes a star, an outline, a translucent gradient, a blurred shadow and text, so that
// unstable output from any of these would show up. Two runs are compared with each other, not with
// a stored image, so a deliberate change in how sprites look doesn't break this test.
TEST_F(MakeSpritesTest, SameSourcesWriteTheSameBytes) {
  const std::string source = Source("art.json", OneSprite(
      R"({"star": {"centre": [20, 15], "outer": 12, "inner": 6}, "outline": {"color": "#e39b17", "width": 3},
          "fill": {"from": [0, 0], "to": [0, 30], "start": "#ffc83d80", "end": "#ff0000"},
          "shadow": {"offset": [1, 2], "blur": 3, "color": "#00000060"}},
         {"text": {"string": "5", "centre": [20, 15], "size": 14}, "fill": "#ffffff"})"));
  auto bytesOf = [&] {
    std::ifstream in(out + "/S.png", std::ios::binary);
    // A file that can't be opened yields an empty string, which is why the first result is also
    // checked for being non-empty: two absent files would otherwise compare equal.
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  ASSERT_TRUE(Make({source})) << Errors();
  const std::string first = bytesOf();
  // Clears the first result, so the second run has to write the sprite again and can't pass on the
  // old file.
  std::filesystem::remove_all(out);
  ASSERT_TRUE(Make({source})) << Errors();
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(bytesOf(), first);
}

// -- What a source may not say ----------------------------------------------

struct FaultCase {
  const char* name;
  std::string source;
  // Fragments, not whole messages: the wording around them may change, but the place and the cause
  // must still be named.
  std::vector<std::string> mentions;  // each must appear in the one error
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class RefusedSource : public MakeSpritesTest, public ::testing::WithParamInterface<FaultCase> {};

// Unlike OneSprite, this builds just the sprite object, for File to wrap. Keeping the two apart
// lets a case put several sprites in one source, joined by commas, or give File a hand-written
// sprite.
std::string Sprite(const std::string& name, const std::string& shapes) {
  return R"({"name": ")" + name + R"(", "size": [16, 16], "shapes": [)" + shapes + "]}";
}
std::string File(const std::string& sprites, const std::string& styles = "{}") {
  return R"({"styles": )" + styles + R"(, "sprites": [)" + sprites + "]}";
}
// A valid sprite to set beside a faulty one, or to repeat when the name itself is the fault. Where
// it accompanies a fault, it shows that one bad entry keeps the good one from being written as
// well.
const std::string kGoodSprite = Sprite("Good", R"({"circle": {"centre": [8, 8], "radius": 4}, "fill": "#ffffff"})");

// Shapes are counted from 1 in the expected messages, and a key is given by its path, as in
// "circle.radius" for the radius inside the circle. For a series the sprite is named as expanded,
// so the unresolved {tint} is reported against "T1", the first of the two. Case names become test
// names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedSource,
    ::testing::Values(
        FaultCase{"MissingKey",
                  File(kGoodSprite + "," + Sprite("Dot", R"({"circle": {"centre": [8, 8]}, "fill": "#ffffff"})")),
                  {"sprite \"Dot\"", "shape 1", "key \"circle.radius\"", "missing"}},
        FaultCase{"UnknownKey",
                  File(Sprite("Tile", R"({"rect": {"at": [0, 0], "size": [8, 8], "corner": 3}, "fill": "#ffffff"})")),
                  {"sprite \"Tile\"", "key \"rect.corner\"", "unknown"}},
        FaultCase{"ColourByName",
                  File(Sprite("Dot", R"({"circle": {"centre": [8, 8], "radius": 4}, "fill": "red"})")),
                  {"sprite \"Dot\"", "key \"fill\"", "#rrggbb"}},
        FaultCase{"GradientWithoutItsEnd",
                  File(Sprite("Dot", R"({"circle": {"centre": [8, 8], "radius": 4},
                                         "fill": {"from": [0, 0], "to": [0, 16], "start": "#ffffff"}})")),
                  {"sprite \"Dot\"", "key \"fill.end\"", "missing"}},
        FaultCase{"WrongTypeInAPoint",
                  File(Sprite("Dot", R"({"circle": {"centre": [8, "8"], "radius": 4}, "fill": "#ffffff"})")),
                  {"sprite \"Dot\"", "key \"circle.centre\"", "point"}},
        FaultCase{"OutlineOnAStroke",
                  File(Sprite("Line", R"({"polyline": {"points": [[0, 0], [9, 9]], "width": 2}, "fill": "#ffffff",
                                          "outline": {"color": "#000000", "width": 1}})")),
                  {"sprite \"Line\"", "key \"outline\""}},
        FaultCase{"TwoGeometries",
                  File(Sprite("Both", R"({"circle": {"centre": [8, 8], "radius": 4},
                                          "star": {"centre": [8, 8], "outer": 4, "inner": 2}, "fill": "#ffffff"})")),
                  {"sprite \"Both\"", "key \"star\"", "circle"}},
        FaultCase{"NoGeometry", File(Sprite("Blank", R"({"fill": "#ffffff"})")),
                  {"sprite \"Blank\"", "shape 1", "no shape"}},
        FaultCase{"NeitherFillNorOutline", File(Sprite("Dot", R"({"circle": {"centre": [8, 8], "radius": 4}})")),
                  {"sprite \"Dot\"", "key \"fill\""}},
        FaultCase{"StarInsideOut",
                  File(Sprite("Star", R"({"star": {"centre": [8, 8], "outer": 3, "inner": 5}, "fill": "#ffffff"})")),
                  {"sprite \"Star\"", "key \"star.inner\""}},
        FaultCase{"UnknownStyle",
                  File(Sprite("Dot", R"({"circle": {"centre": [8, 8], "radius": 4}, "style": "gold"})")),
                  {"sprite \"Dot\"", "key \"style\"", "gold"}},
        FaultCase{"GeometryInAStyle", File(kGoodSprite, R"({"gold": {"circle": {"centre": [8, 8], "radius": 4}}})"),
                  {"style \"gold\"", "key \"circle\""}},
        FaultCase{"SizeNotWhole",
                  File(R"({"name": "Half", "size": [16.5, 16], "shapes": [{"circle": {"centre": [8, 8], "radius": 4},
                            "fill": "#ffffff"}]})"),
                  {"sprite \"Half\"", "key \"size\""}},
        FaultCase{"NameThatLeavesTheFolder", File(Sprite("../Escape", R"({"circle": {"centre": [8, 8], "radius": 4},
                                                                        "fill": "#ffffff"})")),
                  {"sprite \"../Escape\"", "key \"name\""}},
        FaultCase{"NameUsedTwice", File(kGoodSprite + "," + kGoodSprite), {"sprite \"Good\"", "key \"name\""}},
        FaultCase{"PlaceholderWithoutValue",
                  File(R"({"name": "T{n}", "size": [8, 8], "series": {"n": [1, 2]},
                           "shapes": [{"circle": {"centre": [4, 4], "radius": 2}, "fill": "{tint}"}]})"),
                  {"sprite \"T1\"", "key \"shapes[1].fill\"", "{tint}"}},
        FaultCase{"NotJson", "{\"sprites\": [", {"art.json", "not valid JSON"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(RefusedSource, IsRefusedWithOneErrorNamingWhere) {
  EXPECT_FALSE(Make({Source("art.json", GetParam().source)}));
  // Counts captured lines of all levels, so an extra warning fails the test as well as a second
  // error. It must be an ASSERT, because the lines below index the first entry.
  ASSERT_EQ(log.Captured().size(), 1u) << Errors();
  const std::string& error = log.Captured()[0].text;
  EXPECT_EQ(log.Captured()[0].level, LogLevel::Error);
  EXPECT_NE(error.find("art.json"), std::string::npos) << error;
  for (const std::string& mention : GetParam().mentions)
    EXPECT_NE(error.find(mention), std::string::npos) << "no " << mention << " in: " << error;
  // Everything is read before anything is painted: not even the good sprite is written.
  EXPECT_TRUE(Written().empty());
}

// Each file is valid alone, so the clash appears only when both are given to one run. The order
// passed to Make matters: the later file is the one blamed.
TEST_F(MakeSpritesTest, ANameMadeByTwoFilesIsRefused) {
  const std::string first = Source("first.json", File(kGoodSprite));
  const std::string second = Source("second.json", File(kGoodSprite));
  EXPECT_FALSE(Make({first, second}));
  const std::string errors = Errors();
  EXPECT_NE(errors.find("second.json: sprite \"Good\": key \"name\""), std::string::npos) << errors;
  // The search begins at "key", past the place where the error is reported, so first.json has to
  // appear in the explanation: the message must also say who made the name first.
  EXPECT_NE(errors.find("first.json", errors.find("key")), std::string::npos) << errors;
  EXPECT_TRUE(Written().empty());
}

TEST_F(MakeSpritesTest, MissingFontIsAnErrorNamingTheSpriteAndTheFont) {
  const std::string source = File(Sprite("Digit", R"({"text": {"string": "1", "centre": [8, 8], "size": 12},
                                                      "fill": "#ffffff"})"));
  // This folder is never created, so the font can't be found there, whatever the default folder
  // holds.
  EXPECT_FALSE(Make({Source("art.json", source)}, dir / "no-fonts"));
  const std::string errors = Errors();
  EXPECT_NE(errors.find("sprite \"Digit\""), std::string::npos) << errors;
  // The expected text includes the folder passed in, which shows that the message gives the path
  // actually tried and not just the font's name.
  EXPECT_NE(errors.find("no-fonts/NotoSansCJK-Bold.ttc"), std::string::npos) << errors;
}

}  // namespace
}  // namespace ideora::art
