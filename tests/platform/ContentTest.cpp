/*
 * Feeds small JSON scenes and templates to Host::Content and checks the objects built, the lines
 * logged and the limits kept. Probe lists its fields to a visitor, which lets the loader fill them
 * by key; references are resolved before OnCreate runs, and Probe records what it saw at that
 * moment. Errors collect in m_log, and the cases expect a bad value to cost one line while the
 * rest still loads. The template cases swap in a temporary resource root and clear the caches on
 * the way in and out, since both outlive a single test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ComponentRegistry.h"
#include "platform/Content.h"
#include "platform/Resources.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "support/TestSupport.h"

namespace {

using Host::LogLevel;

// A plain struct with its own Fields, read as a nested object. Its defaults are distinct, so a key
// missing from the JSON can be told from one that was read.
struct Record {
    int m_count = 7;
    std::string m_label = "default";
    void Fields(Host::FieldVisitor& v) {
        v("m_count", m_count);
        v("m_label", m_label);
    }
};

enum class Mood { Calm = 0, Glum = 1 };
// Has no names registered, unlike Mood, so it can be given only as a number.
enum class Shade { Light = 0 };

struct Probe : Host::Component {
    std::string m_id;
    Mood m_mood = Mood::Calm;
    Shade m_shade = Shade::Light;
    float m_speed = 1.0f;
    std::vector<int> m_digits;
    Record m_record;
    Host::SceneObject* m_target = nullptr;
    Host::Image* m_image = nullptr;
    Host::BoundCall m_onTap;
    int created = 0;
    // Stays empty if m_target was still null when OnCreate ran, which makes the order of resolving
    // and creating visible.
    std::string seenTargetAtCreate;

    void OnCreate() override {
        ++created;
        if (m_target) seenTargetAtCreate = m_target->Name();
    }
    // The strings are the JSON keys. Members not listed here, such as created and hits, can't be
    // set from a scene.
    void Fields(Host::FieldVisitor& v) override {
        v("m_id", m_id);
        v("m_speed", m_speed);
        v("m_digits", m_digits);
        v("m_record", m_record);
        v("m_target", m_target);
        v("m_image", m_image);
        v("m_onTap", m_onTap);
        v("m_mood", m_mood);
        v("m_shade", m_shade);
    }
    // Adds its argument, so the total shows both that the call ran and which value it was given.
    void Hit(int n) { hits += n; }
    int hits = 0;
};

class ContentTest : public TestSupport::WorldTest {
protected:
    // TemplateTest inherits this, so it runs once for each of the two suites and the registrations
    // are repeated within one process.
    static void SetUpTestSuite() {
        auto& r = Host::ComponentRegistry::Instance();
        r.Register<Probe>("TestProbe");
        r.Bind<Probe, int>("TestProbe", "Hit", &Probe::Hit);
        // Three names for two values: "Sulky" is a second name for Glum.
        Host::EnumNames::Register<Mood>("Mood",
                                        {{"Calm", Mood::Calm}, {"Glum", Mood::Glum}, {"Sulky", Mood::Glum}});
    }
    std::vector<Host::SceneObject*> Build(const std::string& text) {
        // The text is passed in directly; the last argument is the name that error lines begin
        // with.
        return Host::Content::BuildSceneFromText(*m_world, text, "scenes/Test.scene.json");
    }
};

TEST_F(ContentTest, ReadsFieldsRectsAndResolvesForwardReferencesBeforeCreate) {
    // A refers to B and to B's child, which come later in the text, so references can't be
    // resolved while A is being read. The vectors are given in both forms, as [x, y] and as an
    // object with x and y.
    auto roots = Build(R"({"objects": [
        {"name": "A", "rect": {"pos": [10, 20], "size": {"x": 30, "y": 40}, "rotation": [0, 0, 45]},
         "components": [{"type": "TestProbe", "m_id": "dial", "m_speed": 2.5, "m_digits": [3, 1, 4],
                         "m_record": {"m_count": 2}, "m_target": "@B/Child", "m_image": "@B",
                         "m_onTap": {"target": "@A", "call": "TestProbe.Hit", "arg": 5}}]},
        {"name": "B", "components": [{"type": "Image", "m_color": "#FF800080"}],
         "children": [{"name": "Child", "active": false}]}
    ]})");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>{});
    for (auto* r : roots) {
        r->building = false;
        // A is woken before B, yet its OnCreate already sees B's child.
        m_world->Awaken(*r);
    }
    auto* p = roots[0]->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_id, "dial");
    EXPECT_FLOAT_EQ(p->m_speed, 2.5f);
    EXPECT_EQ(p->m_digits, (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(p->m_record.m_count, 2);
    EXPECT_EQ(p->m_record.m_label, "default");  // missing keys keep the constructor value
    EXPECT_EQ(p->seenTargetAtCreate, "Child");
    // "@B" names an object, but the field's type asks for an Image, so the reference ends at that
    // component of B.
    EXPECT_EQ(p->m_image, roots[1]->GetComponent<Host::Image>());
    // The digits are read as red, green, blue, alpha: the second pair, 80, is 128, and 128 / 255
    // is about 0.502.
    EXPECT_NEAR(p->m_image->color.g, 128 / 255.0f, 1e-6);
    EXPECT_EQ(roots[0]->Rect().anchoredPosition, Host::Vector2(10, 20));
    EXPECT_EQ(roots[0]->Rect().sizeDelta, Host::Vector2(30, 40));
    EXPECT_FLOAT_EQ(roots[0]->Rect().localEulerAngles.z, 45);
    EXPECT_FALSE(roots[1]->Find("Child")->ActiveSelf());
    // Runs the bound TestProbe.Hit on A with 5, and hits goes from 0 to 5.
    p->m_onTap.Invoke();
    EXPECT_EQ(p->hits, 5);
}

TEST_F(ContentTest, EachContentErrorIsOneLineWithFileAndPathAndTheRestLoads) {
    // `components` is the component list of the object Bad, and `expected` is a part of the one
    // line it must produce. Indexes in the paths count from zero.
    struct Case {
        const char* components;
        const char* expected;
    } cases[] = {
        {R"([{"type": "NoSuchThing"}])",
         "$.objects[0].components[0].type: unknown component type 'NoSuchThing'"},
        {R"([{"type": "TestProbe", "m_bogus": 1}])", "$.objects[0].components[0].m_bogus: unknown key"},
        {R"([{"type": "TestProbe", "m_speed": "fast"}])",
         "$.objects[0].components[0].m_speed: expected a number"},
        {R"([{"type": "TestProbe", "m_digits": [1, "x"]}])",
         "$.objects[0].components[0].m_digits[1]: expected a number"},
        {R"([{"type": "TestProbe", "m_record": {"m_count": 1.5}}])",
         "$.objects[0].components[0].m_record.m_count: expected a whole number"},
        {R"([{"type": "TestProbe", "m_target": "@Nowhere/At/All"}])",
         "$.objects[0].components[0].m_target: unresolved reference '@Nowhere/At/All'"},
        {R"([{"type": "TestProbe", "m_image": "@Good"}])",
         "$.objects[0].components[0].m_image: no component"},
        {R"([{"type": "TestProbe", "m_onTap": {"target": "@Bad", "call": "TestProbe.Nope"}}])",
         "$.objects[0].components[0].m_onTap.call: unknown call 'TestProbe.Nope'"},
        // The nearest known name is offered for a slip of the keyboard.
        {R"([{"type": "TestProbe", "m_sped": 2}])",
         "$.objects[0].components[0].m_sped: unknown key (did you mean m_speed?)"},
        {R"([{"type": "TestPorbe"}])", "unknown component type 'TestPorbe' (did you mean TestProbe?)"},
        {R"([{"type": "TestProbe", "m_target": "@Godo"}])",
         "unresolved reference '@Godo' (did you mean @Good?)"},
        {R"([{"type": "TestProbe", "m_target": "@Good/Lamb"}])",
         "unresolved reference '@Good/Lamb' (did you mean @Good/Lamp?)"},
        {R"([{"type": "TestProbe", "m_onTap": {"target": "@Bad", "call": "TestProbe.Hti", "arg": 1}}])",
         "unknown call 'TestProbe.Hti' (did you mean TestProbe.Hit?)"},
        // A number the field cannot hold keeps the default instead of becoming infinity.
        {R"([{"type": "TestProbe", "m_speed": 11e111}])",
         "$.objects[0].components[0].m_speed: number out of range for the field: '1.1e+112'; keeping 1.0"},
        {R"([{"type": "TestProbe", "m_digits": [1, 5000000000]}])",
         "$.objects[0].components[0].m_digits[1]: number out of range"},
        // Enumerations by name, with the names to choose from.
        {R"([{"type": "TestProbe", "m_mood": "Glom"}])",
         "$.objects[0].components[0].m_mood: no Mood named 'Glom' (did you mean Glum?)"},
        {R"([{"type": "TestProbe", "m_shade": "Dark"}])",
         "$.objects[0].components[0].m_shade: expected a number, found the name 'Dark'"},
        // A quoted value from a file is cut to a readable length.
        {R"([{"type": "TestProbe", "m_target": "@xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"}])",
         "unresolved reference "
         "'@xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…' (100 bytes)"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, because exactly one error is expected per round.
        m_log.Clear();
        // Bad comes first, which is why the expected paths start with $.objects[0]. Good and its
        // child Lamp show that loading goes on, and they are also the near matches for the
        // misspelled references.
        const std::string text = std::string(R"({"objects": [{"name": "Bad", "components": )") +
                                 c.components +
                                 R"(}, {"name": "Good", "components": [{"type": "TestProbe", "m_id": "ok"}],
                   "children": [{"name": "Lamp"}]}]})";
        auto roots = Build(text);
        const auto errors = m_log.Errors();
        ASSERT_EQ(errors.size(), 1u) << c.components;
        // A prefix test: the line has to begin with the file name.
        EXPECT_EQ(errors[0].rfind("scenes/Test.scene.json: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
        ASSERT_EQ(roots.size(), 2u);
        EXPECT_EQ(roots[1]->GetComponent<Probe>()->m_id, "ok");
        // With an unknown component type there is no Probe on Bad, so there is nothing further to
        // check.
        if (auto* p = roots[0]->GetComponent<Probe>()) {
            // Holds for every case, as none gives m_speed a usable value. 11e111 is far above the
            // largest float, about 3.4e38, and so leaves 1.0 in place.
            EXPECT_FLOAT_EQ(p->m_speed, 1.0f) << c.components;
            EXPECT_EQ(p->m_mood, Mood::Calm);
        }
        // Clears the objects away before the next round builds new ones with the same names.
        for (auto* r : roots) r->Destroy();
        Frames(1);
    }
}

TEST_F(ContentTest, EnumerationsReadByNameOrNumber) {
    // The name, the number 1 and the second name all lead to the same value.
    auto roots = Build(R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "m_mood": "Glum"}]},
                                       {"name": "B", "components": [{"type": "TestProbe", "m_mood": 1}]},
                                       {"name": "C", "components": [{"type": "TestProbe", "m_mood": "Sulky"}]}]})");
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>{});
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0]->GetComponent<Probe>()->m_mood, Mood::Glum);
    EXPECT_EQ(roots[1]->GetComponent<Probe>()->m_mood, Mood::Glum);
    EXPECT_EQ(roots[2]->GetComponent<Probe>()->m_mood, Mood::Glum);  // an alias
}

TEST_F(ContentTest, BrokenFilesAreReportedNotFatal) {
    // The comma after "A" is character 17 of the third line, so the closing brace at column 18 is
    // where the text stops being valid. Lines and columns count from 1.
    EXPECT_TRUE(Build("{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}").empty());
    EXPECT_TRUE(m_log.Contains(LogLevel::Error, "scenes/Test.scene.json: line 3, column 18: not valid JSON"))
        << ::testing::PrintToString(m_log.Errors());
    m_log.Clear();
    // An unknown key costs only that key, so A is kept, while the bare 5 is dropped: two of three
    // entries remain. The error index is the position in the file, not among the built objects.
    auto roots = Build(R"({"objects": [{"name": "A", "colour": 1}, 5, {"name": "C"}]})");
    EXPECT_EQ(roots.size(), 2u);
    EXPECT_TRUE(m_log.Contains("$.objects[0].colour: unknown key"));
    EXPECT_TRUE(m_log.Contains("$.objects[1]: expected an object"));
}

class TemplateTest : public ContentTest {
protected:
    // The old root is saved before the swap, and the caches are cleared so that nothing read under
    // the old root is served under the new one.
    void SetUp() override {
        m_oldRoot = Host::Resources::Root();
        Host::Resources::SetRoot(m_res.Path());
        Host::Resources::ClearCaches();
        TestSupport::WriteFile(m_res.File("prefabs/lamp.prefab.json"),
                               R"({"name": "Lamp", "rect": {"pos": [5, 6]},
                                   "components": [{"type": "TestProbe", "m_id": "lamp", "m_target": "@Lamp/Bulb"}],
                                   "children": [{"name": "Bulb"}]})");
    }
    // The root is process-wide, so later tests need it back. The caches go too, as they may hold
    // templates from the temporary folder.
    void TearDown() override {
        Host::Resources::SetRoot(m_oldRoot);
        Host::Resources::ClearCaches();
    }
    // Destroyed with the fixture, after TearDown, so the folder is there for as long as the root
    // points to it.
    TestSupport::TempDir m_res;
    std::string m_oldRoot;
};

TEST_F(TemplateTest, InstancesKeepLocalLayoutAndResolveTheirOwnReferences) {
    Host::SceneObject* parent = m_world->CreateObject("Room");
    // Moves the parent off the origin, so that a position converted between parent and world space
    // would differ from the template's (5, 6).
    parent->Rect().anchoredPosition = {100, 100};
    Host::SceneObject* lamp = Host::Content::Instantiate("prefabs/lamp", parent);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->Parent(), parent);
    EXPECT_EQ(lamp->Rect().anchoredPosition, Host::Vector2(5, 6));
    auto* p = lamp->GetComponent<Probe>();
    // The template's "@Lamp/Bulb" leads to the bulb of this very instance.
    EXPECT_EQ(p->m_target, lamp->Find("Bulb"));
    // Instantiate has already woken the object, exactly once; no call to Awaken is needed here.
    EXPECT_EQ(p->created, 1);

    EXPECT_EQ(Host::Content::Instantiate("prefabs/missing", parent), nullptr);
    EXPECT_TRUE(m_log.Contains(LogLevel::Error, "missing template 'prefabs/missing'"));
}

TEST_F(TemplateTest, ScenePlacesTemplatesWithOverrides) {
    // The placement's name and position replace the template's, while its children are added to
    // the template's own. The misspelled second entry is skipped, so two roots come from three
    // entries.
    auto roots = Build(R"({"objects": [
        {"template": "prefabs/lamp", "name": "Left", "rect": {"pos": [-50, 0]},
         "children": [{"name": "Shade"}]},
        {"template": "prefabs/lmap"},
        {"name": "User", "components": [{"type": "TestProbe", "m_target": "@Left/Bulb"}]}
    ]})");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->Name(), "Left");
    EXPECT_EQ(roots[0]->Rect().anchoredPosition, Host::Vector2(-50, 0));
    EXPECT_NE(roots[0]->Find("Shade"), nullptr);
    // The template says "@Lamp/Bulb" but its instance is now called Left. The reference still
    // finds the bulb inside the instance, while User has to go by the new name.
    EXPECT_EQ(roots[0]->GetComponent<Probe>()->m_target, roots[0]->Find("Bulb"));
    EXPECT_EQ(roots[1]->GetComponent<Probe>()->m_target, roots[0]->Find("Bulb"));
    EXPECT_EQ(m_log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(m_log.Contains(
        "$.objects[1].template: missing template 'prefabs/lmap' (did you mean prefabs/lamp?)"));
}

TEST_F(TemplateTest, ATemplateCannotBePlacedInsideItself) {
    // Two kinds of cycle: mirror places itself directly, while a and b place each other.
    TestSupport::WriteFile(
        m_res.File("prefabs/mirror.prefab.json"),
        R"({"name": "Mirror", "children": [{"name": "Glass"}, {"template": "prefabs/mirror"}]})");
    TestSupport::WriteFile(m_res.File("prefabs/a.prefab.json"),
                           R"({"name": "A", "children": [{"template": "prefabs/b"}]})");
    TestSupport::WriteFile(m_res.File("prefabs/b.prefab.json"),
                           R"({"name": "B", "children": [{"template": "prefabs/a"}]})");

    Host::SceneObject* mirror = Host::Content::Instantiate("prefabs/mirror", nullptr);
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->Children().size(), 1u);  // the glass stays, the placement is skipped
    EXPECT_EQ(m_log.Errors(),
              std::vector<std::string>{
                  "prefabs/mirror.prefab.json: $.children[1].template: the template is placed inside "
                  "itself: prefabs/mirror → prefabs/mirror; skipped"});
    m_log.Clear();
    auto roots = Build(R"({"objects": [{"name": "Hall", "children": [{"template": "prefabs/a"}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    // a places b, and b would place a again. The chain is cut at that second a, so Hall/A/B exists
    // and the error names b's file, where the refused placement stands.
    ASSERT_NE(roots[0]->Find("A/B"), nullptr);
    EXPECT_EQ(m_log.Errors(),
              std::vector<std::string>{
                  "prefabs/b.prefab.json: $.children[0].template: the template is placed inside "
                  "itself: prefabs/a → prefabs/b → prefabs/a; skipped"});
}

TEST_F(TemplateTest, AFolderOfTemplatesBuildsFromOneCall) {
    TestSupport::WriteFile(m_res.File("fz/a.prefab.json"),
                           R"({"name": "A", "children": [{"template": "fz/sub/b"}]})");
    TestSupport::WriteFile(m_res.File("fz/sub/b.prefab.json"),
                           R"({"name": "B", "children": [{"template": "fz/a"}]})");
    TestSupport::WriteFile(m_res.File("fz/broken.prefab.json"), R"({"name": )");
    // Two of three files build: a and the one in the subfolder. The broken file is not counted.
    EXPECT_EQ(Host::Content::BuildFolder(*m_world, "fz"), 2);
    EXPECT_EQ(m_log.Count(LogLevel::Error), 3u);  // the cycle from either end, and the broken file
}

TEST_F(TemplateTest, DeepNestingIsCutAtTheLimitWithOneLine) {
    // 9,000 levels: once a stack overflow after 1.4 GB.
    std::string text = R"({"objects": [)";
    const int depth = 9000;
    // Opens 9,000 objects, each inside the children list of the one before; the second loop closes
    // as many. The JSON is therefore complete, and depth is the only thing to object to.
    for (int i = 0; i < depth; ++i) text += R"({"name": "L", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    text += "]}";
    auto roots = Build(text);
    ASSERT_EQ(roots.size(), 1u);
    size_t levels = 1;
    // Follows the first child down from the root, which counts as level 1.
    for (Host::SceneObject* o = roots[0]; !o->Children().empty(); o = o->Children().front().get()) ++levels;
    EXPECT_EQ(levels, Host::Content::kMaxDepth);
    // The cut is reported once, not for each level dropped.
    ASSERT_EQ(m_log.Errors().size(), 1u);
    EXPECT_TRUE(m_log.Contains("objects nested more than 256 levels deep"));
}

TEST_F(TemplateTest, OversizedFilesAreRefusedBeforeReading) {
    std::string big = R"({"name": "Big", "children": [)";
    // Spaces are allowed between JSON tokens, so the file is valid apart from its size.
    big.append(Host::Content::kMaxFileBytes, ' ');
    big += "]}";
    TestSupport::WriteFile(m_res.File("prefabs/big.prefab.json"), big);
    EXPECT_EQ(Host::Content::Instantiate("prefabs/big", nullptr), nullptr);
    ASSERT_EQ(m_log.Errors().size(), 1u);
    // The text around the padding has 29 + 2 = 31 bytes, and 16,777,216 + 31 = 16,777,247. A
    // change to the text above changes this number.
    EXPECT_TRUE(m_log.Contains("prefabs/big.prefab.json: 16777247 bytes, more than the 16 MB"))
        << m_log.Errors()[0];
}

}  // namespace
