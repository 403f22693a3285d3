// Scene files: loading, refusal of bad files, templates and Instantiate,
// objects that survive a scene load.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {
namespace {

using ::testing::HasSubstr;

// Adds nothing to EngineTest; it only gives these tests a suite name of their own.
class SceneFileTest : public EngineTest {};

// Root's Holder names Other, which comes later in the file, so references can only be resolved
// once all the objects exist. "./Kid" starts from the object itself, "Other" from the top of the
// scene.
TEST_F(SceneFileTest, ObjectsTransformsAndReferencesLoad) {
  Load(R"({"objects": [
    {"name": "Root", "tag": "Target", "layer": "A", "position": [1, 2], "rotation": 90, "scale": 2,
     "children": [{"name": "Kid", "position": [1, 0]}],
     "components": [{"type": "Holder", "value": 7, "inside": "./Kid", "outside": "Other", "body": "Other"}]},
    {"name": "Other", "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 3}]}]})");
  GameObject& root = Object("Root");
  EXPECT_EQ(root.tag(), "Target");
  EXPECT_EQ(root.layer(), 10);
  // In steps: (1,0) times 2 is (2,0), turned 90° it is (0,2), and Root's position (1,2) added
  // gives (1,4).
  const Vec3 kid = Object("Root/Kid").transform().position();  // (1,0) scaled 2, turned 90°
  EXPECT_NEAR(kid.x, 1, 1e-5);
  EXPECT_NEAR(kid.y, 4, 1e-5);
  auto* h = root.GetComponent<Holder>();
  EXPECT_EQ(h->value, 7);
  EXPECT_EQ(h->inside.get(), &Object("Root/Kid"));
  EXPECT_EQ(h->outside.get(), &Object("Other"));
  // The file names an object, but the field holds a Rigidbody2D, so the reference lands on that
  // component of Other.
  EXPECT_EQ(h->body.get(), Object("Other").GetComponent<Rigidbody2D>());
  EXPECT_EQ(h->body->mass(), 3);
}

// A refused load must leave no trace but its error: the scene loaded first stays, with its object
// and its name.
TEST_F(SceneFileTest, BadFilesAreRefusedWithOneErrorAndTheCurrentSceneStays) {
  Load(R"({"objects": [{"name": "Before"}]})", "Current");
  struct Case {
    const char* json;
    const char* expected;  // the error names the file, the object and the field
  };
  // An object is named by its path, 'X/Y' for a child, and by '?' when the node is not even an
  // object. The largest float is about 3.4028e38, so 1e39 and -3.5e38 both fall outside, and
  // 4294967296 is 2 to the 32nd, too large for 32 bits. In the last case the Settings is there but
  // inactive, which does not count.
  const Case cases[] = {
      {R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})", "Bad.json: object 'X': unknown component 'Nope'"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Holder", "valu": 1}]}]})",
       "Bad.json: object 'X': Holder unknown field 'valu'"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Holder", "value": "seven"}]}]})",
       "Bad.json: object 'X': Holder field 'value': expected an integer"},
      {R"({"objects": [{"name": "X", "children": [{"name": "Y", "components": [{"type": "Holder", "outside": "Gone"}]}]}]})",
       "Bad.json: object 'X/Y': field 'outside': no object at 'Gone'"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Holder", "body": "X"}]}]})",
       "Bad.json: object 'X': field 'body': 'X' has no Rigidbody2D"},
      {R"({"objects": [{"name": "X", "tag": "Nobody"}]})", "Bad.json: object 'X': field 'tag': unknown tag 'Nobody'"},
      {R"({"objects": [{"name": "X", "colour": 1}]})", "Bad.json: object 'X': unknown field 'colour'"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Rigidbody2D", "bodyType": "Floppy"}]}]})",
       "Bad.json: object 'X': Rigidbody2D field 'bodyType': unknown enumeration value"},
      {R"({"objects": [{"name": "X", "prefab": "../../etc/passwd"}]})", "Bad.json: object 'X': prefab must be a plain name"},
      {R"({"objects": [)", "Bad.json: not valid JSON"},
      {R"({"objects": [5]})", "Bad.json: object '?': an object node must be a JSON object"},
      {R"({"objects": [{"name": "X", "children": ["Y"]}]})", "Bad.json: object 'X': an object node must be a JSON object"},
      // Numbers a float cannot hold would become infinity and reach the physics.
      {R"({"objects": [{"name": "X", "position": [0, 1e39]}]})",
       "Bad.json: object 'X': field 'position': number out of range for a float"},
      {R"({"objects": [{"name": "X", "rotation": -1e39}]})",
       "Bad.json: object 'X': field 'rotation': number out of range for a float"},
      {R"({"objects": [{"name": "X", "scale": 1e39}]})", "Bad.json: object 'X': field 'scale': number out of range for a float"},
      {R"({"objects": [{"name": "X", "scale": [1, -3.5e38]}]})",
       "Bad.json: object 'X': field 'scale': number out of range for a float"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Rigidbody2D", "mass": 1e39}]}]})",
       "Bad.json: object 'X': Rigidbody2D field 'mass': number out of range for a float"},
      {R"({"objects": [{"name": "X", "components": [{"type": "BoxCollider2D", "size": [1e39, 1]}]}]})",
       "Bad.json: object 'X': BoxCollider2D field 'size': number out of range for a float"},
      {R"({"objects": [{"name": "X", "components": [{"type": "PolygonCollider2D", "paths": [[[0, 0], [1, 0], [0, 1e39]]]}]}]})",
       "Bad.json: object 'X': PolygonCollider2D field 'paths': number out of range for a float"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Settings", "leveldata": [1, 4294967296]}]}]})",
       "Bad.json: object 'X': Settings field 'leveldata': integer out of range"},
      // Components that reach the game state need it in the scene.
      {R"({"objects": [{"name": "DrawingManager", "components": [{"type": "DrawingManager"}]}]})",
       "Bad.json: object 'DrawingManager': DrawingManager needs a Settings in the scene"},
      {R"({"objects": [{"name": "S", "components": [{"type": "Sound"}]},
                       {"name": "Settings", "active": false, "components": [{"type": "Settings"}]}]})",
       "Bad.json: object 'S': Sound needs a Settings in the scene"},
  };
  for (const Case& c : cases) {
    // Starts the capture afresh for each case, so the size of 1 below counts this load's errors
    // alone.
    engine.log().StartCapture();
    EXPECT_FALSE(engine.scenes().LoadNowFromJson("Bad", c.json)) << c.json;
    ASSERT_EQ(engine.log().Captured().size(), 1u) << c.json;
    EXPECT_EQ(engine.log().Captured()[0].level, LogLevel::Error);
    EXPECT_THAT(engine.log().Captured()[0].text, HasSubstr(c.expected));
    // Looks for the object as well as the name, since a load could clear the scene and still leave
    // its name standing.
    EXPECT_NE(engine.scene().Find("Before"), nullptr);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Current");
  }
}

// A file can put text of any length wherever an error quotes it: a component type, an object name,
// a field, a tag, a reference path or a key at the top. Each must be cut.
TEST_F(SceneFileTest, ErrorsCutTheInputTheyQuote) {
  Load(R"({"objects": [{"name": "Before"}]})", "Current");
  // 1 << 20 is 1048576, the byte count that the shortened error has to state in place of the text.
  const std::string huge(1 << 20, 'n');
  const std::string cases[] = {
      R"({"objects": [{"name": "X", "components": [{"type": ")" + huge + R"("}]}]})",
      R"({"objects": [{"name": ")" + huge + R"(", "colour": 1}]})",
      R"({"objects": [{"name": "X", ")" + huge + R"(": 1}]})",
      R"({"objects": [{"name": "X", "tag": ")" + huge + R"("}]})",
      R"({"objects": [{"name": "X", "components": [{"type": "Holder", "outside": ")" + huge + R"("}]}]})",
      R"({"objects": [], ")" + huge + R"(": 1})",
  };
  for (const std::string& json : cases) {
    engine.log().StartCapture();
    EXPECT_FALSE(engine.scenes().LoadNowFromJson("Bad", json));
    ASSERT_EQ(engine.log().Captured().size(), 1u);
    const std::string& error = engine.log().Captured()[0].text;
    // The failure message is cut as well, or a regression would print a megabyte.
    EXPECT_LT(error.size(), 300u) << error.substr(0, 400);
    EXPECT_THAT(error, HasSubstr("(1048576 bytes)"));
  }
}

// Deeper nesting would run the recursive steps of loading out of stack.
std::string Nested(int levels) {
  std::string json = R"({"objects": [)";
  // Each level opens an object and its children array, and the next loop closes them in reverse.
  // Nested(2) gives D holding a D whose children are empty.
  for (int i = 0; i < levels; ++i) json += R"({"name": "D", "children": [)";
  for (int i = 0; i < levels; ++i) json += "]}";
  return json + "]}";
}

TEST_F(SceneFileTest, DeeplyNestedFilesAreRefusedWithOneError) {
  Load(R"({"objects": [{"name": "Before"}]})", "Current");
  // Two limits are told apart. An object level costs two JSON levels, so Nested(30) is 30 * 2 + 2
  // = 62 deep, under the JSON limit of 64, and is stopped by the limit of 24 objects.
  // Nested(20000) passes the JSON limit first, and the brackets in the last case show that it also
  // holds inside a component's field.
  const struct {
    std::string json;
    const char* expected;
  } kCases[] = {
      {Nested(20000), "Bad.json: object 'D': field 'children': nested deeper than 64 levels"},
      {Nested(30), "Bad.json: object 'D': field 'children': objects nested deeper than 24 levels"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Holder", "value": )" + std::string(20000, '[') +
           std::string(20000, ']') + "}]}]}",
       "Bad.json: object 'X': field 'value': nested deeper than 64 levels"},
  };
  for (const auto& c : kCases) {
    engine.log().StartCapture();
    EXPECT_FALSE(engine.scenes().LoadNowFromJson("Bad", c.json));
    ASSERT_EQ(engine.log().Captured().size(), 1u);
    EXPECT_THAT(engine.log().Captured()[0].text, HasSubstr(c.expected));
    EXPECT_EQ(engine.scenes().activeSceneName(), "Current");
  }
  // Twenty levels are within both limits and must load whole, down to the innermost object.
  Load(Nested(20));
  EXPECT_NE(engine.scene().FindByPath("D/D/D/D/D/D/D/D/D/D/D/D/D/D/D/D/D/D/D/D"), nullptr);
}

// Loads against prefabs the test writes into an assets folder of its own.
class PrefabFolder {
 public:
  // Members are built before the constructor's body runs, so `assets` is already there to take the
  // subfolders.
  PrefabFolder() { std::filesystem::create_directories(assets / "scenes/prefabs"); }
  // The file is complete on return, as the temporary stream closes with the statement; a later
  // load can read it at once.
  void WritePrefab(const std::string& name, const std::string& json) const {
    std::ofstream(assets / ("scenes/prefabs/" + name + ".json")) << json;
  }
  TempDir assets;
};

// The order of the bases matters: PrefabFolder is built first, so `assets` exists when its path is
// passed to EngineTest, and it is destroyed last, after the engine that reads from it.
class ObjectCapTest : public PrefabFolder, public EngineTest {
 protected:
  ObjectCapTest() : EngineTest(assets.path(), TestProject(), 720, 1280) {}
};

// `count` object nodes, each from `prefab` when one is named.
std::string Nodes(int count, const std::string& prefab = "") {
  std::string out;
  for (int i = 0; i < count; ++i) {
    // A separator goes before every node but the first. Names count from O0, so O1000 is the
    // 1001st node.
    out += i ? ", " : "";
    out += R"({"name": "O)" + std::to_string(i) + "\"";
    out += (prefab.empty() ? "" : R"(, "prefab": ")" + prefab + "\"") + "}";
  }
  return out;
}

// A prefab file is a single object node, not a list: this root counts as one object on top of its
// children.
std::string Prefab(const std::string& name, const std::string& children) {
  return R"({"name": ")" + name + R"(", "children": [)" + children + "]}";
}

// The limit is 1000 objects, checked on both sides: 1000 load, and one more is refused with the
// name of the node that went over.
TEST_F(ObjectCapTest, AFileThatMakesTooManyObjectsIsRefusedWithOneErrorPrefabsCounted) {
  // A heap of 10 000 bodies crashed the broad phase, and 2 000 took minutes.
  WritePrefab("Heap", Prefab("Heap", Nodes(10000)));
  // 1 + 40 = 41 objects, the figure the two grids below multiply.
  WritePrefab("Row", Prefab("Row", Nodes(40)));
  WritePrefab("Grid", Prefab("Grid", Nodes(30, "Row")));          // 1 + 30 * 41 = 1231
  WritePrefab("SmallGrid", Prefab("SmallGrid", Nodes(20, "Row")));  // 1 + 20 * 41 = 821
  // Ten times ten times ... seven deep: ten million objects if expanded first.
  WritePrefab("P6", Prefab("P6", Nodes(10)));
  // P5 holds ten P6, and so on up to P0 with ten P1. Each file is tiny, so only counting during
  // the expansion can stop it in time.
  for (int i = 5; i >= 0; --i)
    WritePrefab("P" + std::to_string(i), Prefab("P" + std::to_string(i), Nodes(10, "P" + std::to_string(i + 1))));
  Load(R"({"objects": [{"name": "Before"}]})", "Current");
  // With SmallGrid's 821 objects, 179 more make exactly 1000 and load, while 180 make 1001 and
  // fail at the last, O179. This also fixes that G is itself the root of its prefab and not an
  // extra object around it.
  const struct {
    std::string objects;
    const char* refusedAt;  // the object whose expansion passes the cap; null: it loads
  } cases[] = {
      {Nodes(1000), nullptr},
      {Nodes(1001), "Bad.json: object 'O1000': the file makes more than 1000 objects, prefabs counted"},
      {R"({"name": "H", "prefab": "Heap"})", "Bad.json: object 'H': the file makes more than 1000 objects"},
      {R"({"name": "G", "prefab": "Grid"})", "Bad.json: object 'G': the file makes more than 1000 objects"},
      {R"({"name": "G", "prefab": "SmallGrid"}, )" + Nodes(179), nullptr},
      {R"({"name": "G", "prefab": "SmallGrid"}, )" + Nodes(180), "Bad.json: object 'O179': the file makes more than"},
      {R"({"name": "Top", "prefab": "P0"})", "Bad.json: object 'Top': the file makes more than 1000 objects"},
  };
  for (const auto& c : cases) {
    const std::string json = R"({"objects": [)" + c.objects + "]}";
    engine.log().StartCapture();
    const bool loaded = engine.scenes().LoadNowFromJson("Bad", json);
    // A null `refusedAt` means the case must load; for the others the error is checked further
    // down.
    EXPECT_EQ(loaded, c.refusedAt == nullptr) << c.objects.substr(0, 80);
    if (loaded) {
      // Every case that loads is built to land exactly on the limit.
      EXPECT_EQ(engine.scene().objects().size(), 1000u);
      // The load that passed made "Bad" the active scene; going back to "Current" lets the next
      // refusal be checked against it.
      Load(R"({"objects": [{"name": "Before"}]})", "Current");
      continue;
    }
    ASSERT_EQ(engine.log().Captured().size(), 1u) << c.objects.substr(0, 80);
    EXPECT_THAT(engine.log().Captured()[0].text, HasSubstr(c.refusedAt));
    EXPECT_EQ(engine.scenes().activeSceneName(), "Current");
  }
}

// Level1 has a Sound but no Settings, which is refused when no Settings is around. Here the one
// loaded with Start meets the need.
TEST_F(SceneFileTest, TheGameStateMayComeFromTheSceneBefore) {
  TempDir data;
  // Declared after `data`, so the override ends before the folder it points to is destroyed.
  DataDirOverride useIt(data.path());
  Load(R"({"objects": [{"name": "Settings", "components": [{"type": "Settings"}]}]})", "Start");
  Load(R"({"objects": [{"name": "S", "components": [{"type": "Sound"}]}]})", "Level1");
  Run(2);
  EXPECT_NE(engine.scene().Find("S"), nullptr);
}

// References to objects inside the template must point at the copy's own parts, while those to
// objects outside it stay as they are.
TEST_F(SceneFileTest, InstantiateClonesTheTemplatesCurrentStateWithInnerReferencesRemapped) {
  Load(R"({"objects": [
    {"name": "Tmpl", "template": true, "children": [{"name": "Part"}],
     "components": [{"type": "Holder", "inside": "Tmpl/Part", "outside": "World"}]},
    {"name": "World"}]})");
  GameObject& tmpl = Object("Tmpl");
  EXPECT_EQ(engine.scene().Find("Tmpl"), nullptr);  // templates are dormant, not found
  tmpl.GetComponent<Holder>()->value = 5;           // a run-time change reaches every later copy
  GameObject& copy = engine.scene().Instantiate(tmpl, {3, 4, 0}, 0);
  auto* h = copy.GetComponent<Holder>();
  EXPECT_EQ(h->value, 5);
  ASSERT_EQ(copy.transform().children().size(), 1u);
  // Compared by address: a copy still pointing at the template's Part would have an object of the
  // same name and pass a check by name.
  EXPECT_EQ(h->inside.get(), &copy.transform().children()[0]->gameObject());
  EXPECT_EQ(h->outside.get(), &Object("World"));
  EXPECT_EQ(copy.transform().position(), Vec3(3, 4, 0));
  // The copy keeps the template's name and, unlike the template, can be found by it.
  EXPECT_EQ(engine.scene().Find("Tmpl"), &copy);
  // The remapping must touch the copy only; the template's own reference still leads to its own
  // Part.
  EXPECT_EQ(tmpl.GetComponent<Holder>()->inside.get(), &Object("Tmpl/Part"));
}

TEST_F(SceneFileTest, SurvivorsMoveToTheNextSceneAndTheRestGoes) {
  Load(R"({"objects": [{"name": "Keep", "children": [{"name": "Kid"}]}, {"name": "Drop"}]})", "First");
  // Asked for on the child, yet Keep must survive too, as the checks on both names show.
  engine.scene().DontDestroyOnLoad(Object("Keep/Kid"));  // the whole hierarchy survives
  // A Ref tests false once its object is destroyed, so it can show that Drop is really gone and
  // not just out of the new scene's reach.
  Ref<GameObject> drop = &Object("Drop");
  Load(R"({"objects": [{"name": "New"}]})", "Second");
  EXPECT_EQ(engine.scenes().activeSceneName(), "Second");
  EXPECT_NE(engine.scene().Find("Keep"), nullptr);
  EXPECT_NE(engine.scene().Find("Kid"), nullptr);
  EXPECT_NE(engine.scene().Find("New"), nullptr);
  EXPECT_FALSE(drop);
}

TEST_F(SceneFileTest, BackgroundLoadReportsRisingProgressWhileFramesGoOn) {
  // The shipped first scene is read from the assets folder like any other.
  Load(R"({"objects": [{"name": "Menu", "components": [{"type": "Recorder", "fixed": false}]}]})", "Menu");
  auto op = engine.scenes().LoadSceneAsync("Sandbox");
  // Starts with the progress before any frame, so the first step up is recorded as a change.
  std::vector<float> seen{op->progress};
  int updates = 0;
  // The file is read on another thread: frames go on, however many it takes.
  for (long i = 0; i < 10'000'000 && !op->isDone; ++i) {
    // Cleared each round, so the count below adds this frame's updates only and none twice.
    Recorder::events.clear();
    Run(1);
    updates += static_cast<int>(std::count(Recorder::events.begin(), Recorder::events.end(), "Menu:Update"));
    // Only changes are kept, so no two neighbours are equal, and a sorted list then means progress
    // that strictly rises.
    if (op->progress != seen.back()) seen.push_back(op->progress);
  }
  // The loop gives up after ten million frames, so a load that never finishes fails here and does
  // not hang the run.
  ASSERT_TRUE(op->isDone);
  EXPECT_FALSE(op->failed);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Sandbox");
  EXPECT_GT(updates, 2);  // the old scene kept running while the new one was built
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GT(seen.size(), 3u);  // several steps between nothing and done
  // The value before the last must be below 1, so full progress is reported once, at the very end.
  EXPECT_LT(seen[seen.size() - 2], 1.0f);
  EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(SceneFileTest, ImmediateLoadOfAMissingSceneKeepsTheCurrentOne) {
  Load(R"({"objects": [{"name": "Here"}]})", "Here");
  // The call's outcome is read from the log and the scene's name: after a frame the old scene is
  // still active and the last text captured names the file.
  engine.scenes().LoadScene("NoSuchScene");
  Run(1);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Here");
  EXPECT_THAT(engine.log().CapturedTexts().back(), HasSubstr("NoSuchScene.json: cannot be read"));
}

}  // namespace
}  // namespace ideora::testing
