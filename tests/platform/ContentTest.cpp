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

struct Record {
    int m_count = 7;
    std::string m_label = "default";
    void Fields(Host::FieldVisitor& v) {
        v("m_count", m_count);
        v("m_label", m_label);
    }
};

struct Probe : Host::Component {
    std::string m_id;
    float m_speed = 1.0f;
    std::vector<int> m_digits;
    Record m_record;
    Host::SceneObject* m_target = nullptr;
    Host::Image* m_image = nullptr;
    Host::BoundCall m_onTap;
    int created = 0;
    std::string seenTargetAtCreate;

    void OnCreate() override {
        ++created;
        if (m_target) seenTargetAtCreate = m_target->Name();
    }
    void Fields(Host::FieldVisitor& v) override {
        v("m_id", m_id);
        v("m_speed", m_speed);
        v("m_digits", m_digits);
        v("m_record", m_record);
        v("m_target", m_target);
        v("m_image", m_image);
        v("m_onTap", m_onTap);
    }
    void Hit(int n) { hits += n; }
    int hits = 0;
};

class ContentTest : public TestSupport::WorldTest {
protected:
    static void SetUpTestSuite() {
        auto& r = Host::ComponentRegistry::Instance();
        r.Register<Probe>("TestProbe");
        r.Bind<Probe, int>("TestProbe", "Hit", &Probe::Hit);
    }
    std::vector<Host::SceneObject*> Build(const std::string& text) {
        return Host::Content::BuildSceneFromText(*m_world, text, "scenes/Test.scene.json");
    }
};

TEST_F(ContentTest, ReadsFieldsRectsAndResolvesForwardReferencesBeforeCreate) {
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
    EXPECT_EQ(p->m_image, roots[1]->GetComponent<Host::Image>());
    EXPECT_NEAR(p->m_image->color.g, 128 / 255.0f, 1e-6);
    EXPECT_EQ(roots[0]->Rect().anchoredPosition, Host::Vector2(10, 20));
    EXPECT_EQ(roots[0]->Rect().sizeDelta, Host::Vector2(30, 40));
    EXPECT_FLOAT_EQ(roots[0]->Rect().localEulerAngles.z, 45);
    EXPECT_FALSE(roots[1]->Find("Child")->ActiveSelf());
    p->m_onTap.Invoke();
    EXPECT_EQ(p->hits, 5);
}

TEST_F(ContentTest, EachContentErrorIsOneLineWithFileAndPathAndTheRestLoads) {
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
         "$.objects[0].components[0].m_target: unresolved reference @Nowhere/At/All"},
        {R"([{"type": "TestProbe", "m_image": "@Good"}])",
         "$.objects[0].components[0].m_image: no component"},
        {R"([{"type": "TestProbe", "m_onTap": {"target": "@Bad", "call": "TestProbe.Nope"}}])",
         "$.objects[0].components[0].m_onTap.call: unknown call 'TestProbe.Nope'"},
    };
    for (const auto& c : cases) {
        m_log.Clear();
        const std::string text =
            std::string(R"({"objects": [{"name": "Bad", "components": )") + c.components +
            R"(}, {"name": "Good", "components": [{"type": "TestProbe", "m_id": "ok"}]}]})";
        auto roots = Build(text);
        const auto errors = m_log.Errors();
        ASSERT_EQ(errors.size(), 1u) << c.components;
        EXPECT_EQ(errors[0].rfind("scenes/Test.scene.json: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
        ASSERT_EQ(roots.size(), 2u);
        EXPECT_EQ(roots[1]->GetComponent<Probe>()->m_id, "ok");
        for (auto* r : roots) r->Destroy();
        Frames(1);
    }
}

TEST_F(ContentTest, BrokenFilesAreReportedNotFatal) {
    EXPECT_TRUE(Build("{ not json").empty());
    EXPECT_TRUE(m_log.Contains(LogLevel::Error, "scenes/Test.scene.json: not valid JSON"));
    m_log.Clear();
    auto roots = Build(R"({"objects": [{"name": "A", "colour": 1}, 5, {"name": "C"}]})");
    EXPECT_EQ(roots.size(), 2u);
    EXPECT_TRUE(m_log.Contains("$.objects[0].colour: unknown key"));
    EXPECT_TRUE(m_log.Contains("$.objects[1]: expected an object"));
}

class TemplateTest : public ContentTest {
protected:
    void SetUp() override {
        m_oldRoot = Host::Resources::Root();
        Host::Resources::SetRoot(m_res.Path());
        Host::Resources::ClearCaches();
        TestSupport::WriteFile(m_res.File("prefabs/lamp.prefab.json"),
                               R"({"name": "Lamp", "rect": {"pos": [5, 6]},
                                   "components": [{"type": "TestProbe", "m_id": "lamp", "m_target": "@Lamp/Bulb"}],
                                   "children": [{"name": "Bulb"}]})");
    }
    void TearDown() override {
        Host::Resources::SetRoot(m_oldRoot);
        Host::Resources::ClearCaches();
    }
    TestSupport::TempDir m_res;
    std::string m_oldRoot;
};

TEST_F(TemplateTest, InstancesKeepLocalLayoutAndResolveTheirOwnReferences) {
    Host::SceneObject* parent = m_world->CreateObject("Room");
    parent->Rect().anchoredPosition = {100, 100};
    Host::SceneObject* lamp = Host::Content::Instantiate("prefabs/lamp", parent);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->Parent(), parent);
    EXPECT_EQ(lamp->Rect().anchoredPosition, Host::Vector2(5, 6));
    auto* p = lamp->GetComponent<Probe>();
    EXPECT_EQ(p->m_target, lamp->Find("Bulb"));
    EXPECT_EQ(p->created, 1);

    EXPECT_EQ(Host::Content::Instantiate("prefabs/missing", parent), nullptr);
    EXPECT_TRUE(m_log.Contains(LogLevel::Error, "missing template 'prefabs/missing'"));
}

TEST_F(TemplateTest, ScenePlacesTemplatesWithOverrides) {
    auto roots = Build(R"({"objects": [
        {"template": "prefabs/lamp", "name": "Left", "rect": {"pos": [-50, 0]},
         "children": [{"name": "Shade"}]},
        {"template": "prefabs/nothing"},
        {"name": "User", "components": [{"type": "TestProbe", "m_target": "@Left/Bulb"}]}
    ]})");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->Name(), "Left");
    EXPECT_EQ(roots[0]->Rect().anchoredPosition, Host::Vector2(-50, 0));
    EXPECT_NE(roots[0]->Find("Shade"), nullptr);
    EXPECT_EQ(roots[0]->GetComponent<Probe>()->m_target, roots[0]->Find("Bulb"));
    EXPECT_EQ(roots[1]->GetComponent<Probe>()->m_target, roots[0]->Find("Bulb"));
    EXPECT_EQ(m_log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(m_log.Contains("$.objects[1].template: missing template 'prefabs/nothing'"));
}

}  // namespace
