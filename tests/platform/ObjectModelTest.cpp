/*
 * Tests the tree of scene objects and the life of the components on them: search order, lifecycle
 * callbacks, destruction and changes of parent. Tag components carry names that make search
 * results readable, while Journal components append each callback to a shared list whose order is
 * then compared. Time moves only when a test asks for it, through Frames or through Tick followed
 * by EndFrame, so a test can look at the state before, during and after a frame.
 */
#include <gtest/gtest.h>

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "support/TestSupport.h"

namespace {

using Host::SceneObject;

struct Tag : Host::Component {
    explicit Tag(std::string n = "") : name(std::move(n)) {}
    std::string name;
};
// A second type placed between two Tags, to show that a search passes over components of other
// types.
struct Other : Host::Component {};

// Records every lifecycle callback into a shared journal.
struct Journal : Host::Component {
    // The list is held by pointer and not owned. It must outlive the component, because OnDestroy
    // still writes to it.
    explicit Journal(std::vector<std::string>* j, std::string n) : journal(j), name(std::move(n)) {}
    void OnCreate() override { journal->push_back(name + ".create"); }
    void OnActivate() override { journal->push_back(name + ".activate"); }
    void OnStart() override { journal->push_back(name + ".start"); }
    void OnUpdate(float) override { journal->push_back(name + ".update"); }
    void OnDeactivate() override { journal->push_back(name + ".deactivate"); }
    void OnDestroy() override { journal->push_back(name + ".destroy"); }
    std::vector<std::string>* journal;
    std::string name;
};

class ObjectModelTest : public TestSupport::WorldTest {};

TEST_F(ObjectModelTest, ComponentsInChildrenComeSelfFirstThenDepthFirstInSiblingOrder) {
    SceneObject* root = m_world->CreateObject("root");
    root->AddComponent<Tag>("r1");
    root->AddComponent<Other>();
    root->AddComponent<Tag>("r2");
    SceneObject* a = root->CreateChild("a");
    a->AddComponent<Tag>("a");
    SceneObject* a1 = a->CreateChild("a1");
    a1->AddComponent<Tag>("a1");
    SceneObject* b = root->CreateChild("b");
    b->AddComponent<Tag>("b");
    // Switching b off also hides b1 from the search for active objects, although b1 itself was
    // never switched off.
    b->SetActive(false);
    b->CreateChild("b1")->AddComponent<Tag>("b1");

    auto names = [](const std::vector<Tag*>& tags) {
        std::vector<std::string> out;
        for (auto* t : tags) out.push_back(t->name);
        return out;
    };
    EXPECT_EQ(names(root->GetComponentsInChildren<Tag>(true)),
              (std::vector<std::string>{"r1", "r2", "a", "a1", "b", "b1"}));
    EXPECT_EQ(names(root->GetComponentsInChildren<Tag>(false)),
              (std::vector<std::string>{"r1", "r2", "a", "a1"}));
    // With two Tags on one object, the one added first is returned.
    EXPECT_EQ(root->GetComponent<Tag>()->name, "r1");

    // Moving a behind b takes its whole subtree along, so a1 still follows a directly.
    a->SetAsLastSibling();
    EXPECT_EQ(names(root->GetComponentsInChildren<Tag>(true)),
              (std::vector<std::string>{"r1", "r2", "b", "b1", "a", "a1"}));
    // A path given to an object starts below it, while one given to the world starts with the name
    // of a root. A path with an unknown part gives null.
    EXPECT_EQ(root->Find("a/a1"), a1);
    EXPECT_EQ(m_world->Find("root/a/a1"), a1);
    EXPECT_EQ(root->Find("a/zz"), nullptr);
}

TEST_F(ObjectModelTest, LifecycleRunsCreateActivateStartUpdateAndDeactivateOnSwitchOff) {
    auto& j = m_journal;
    SceneObject* o = m_world->CreateObject("o");
    o->AddComponent<Journal>(&j, "c");
    // Create and activate have already run when AddComponent returns. Start waits for the next
    // frame and comes before the first update.
    EXPECT_EQ(j, (std::vector<std::string>{"c.create", "c.activate"}));
    Frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"c.create", "c.activate", "c.start", "c.update"}));
    j.clear();
    o->SetActive(false);
    // The frame spent switched off adds no update, and switching back on activates the component
    // without creating it again.
    Frames(1);
    o->SetActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"c.deactivate", "c.activate"}));
}

TEST_F(ObjectModelTest, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
    auto& j = m_journal;
    SceneObject* parent = m_world->CreateObject("p");
    // The child is never switched off itself; an inactive parent is enough to hold back even its
    // create callback.
    parent->SetActive(false);
    SceneObject* child = parent->CreateChild("c");
    child->AddComponent<Journal>(&j, "c");
    Frames(2);
    EXPECT_TRUE(j.empty());
    // The callbacks held back now run in the usual order: create and activate first, then start
    // and update.
    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"c.create", "c.activate", "c.start", "c.update"}));
}

TEST_F(ObjectModelTest, DestroyIsImmediateForActivityAndDeferredForMemory) {
    auto& j = m_journal;
    SceneObject* root = m_world->CreateObject("root");
    SceneObject* victim = root->CreateChild("victim");
    victim->AddComponent<Journal>(&j, "v");
    victim->CreateChild("below")->AddComponent<Journal>(&j, "b");
    Frames(1);
    j.clear();

    // Tick and EndFrame are called separately here, so that Destroy falls inside a frame and the
    // state before its end can be checked. The journal is cleared again to drop the updates of
    // this tick.
    m_world->Tick(0.016f);
    j.clear();
    // From here on the object counts as destroyed and inactive, and searches no longer find its
    // components. The pointer may be used until EndFrame, which removes the object from its
    // parent.
    victim->Destroy();
    EXPECT_TRUE(victim->IsDestroyed());
    EXPECT_FALSE(victim->ActiveInHierarchy());
    EXPECT_EQ(root->ChildCount(), 1u);  // still there until the frame ends
    EXPECT_EQ(root->GetComponentsInChildren<Journal>().size(), 0u);
    m_world->EndFrame();
    EXPECT_EQ(root->ChildCount(), 0u);
    // The whole subtree is deactivated before any of it is destroyed, with the parent ahead of the
    // child in both passes.
    EXPECT_EQ(j, (std::vector<std::string>{"v.deactivate", "b.deactivate", "v.destroy", "b.destroy"}));
}

TEST_F(ObjectModelTest, DestroyingParentAndChildInOneFrameFreesEachOnce) {
    SceneObject* root = m_world->CreateObject("root");
    SceneObject* child = root->CreateChild("child");
    // The child is due for removal twice, once by itself and once as part of root, but must be
    // freed only once.
    child->Destroy();
    root->Destroy();
    Frames(1);
    EXPECT_TRUE(m_world->Roots().empty());
}

TEST_F(ObjectModelTest, SetParentKeepsOnScreenPlaceOnlyWhenAsked) {
    SceneObject* a = m_world->CreateObject("a");
    a->Rect().anchoredPosition = {100, 50};
    a->Rect().localEulerAngles.z = 90;
    a->Rect().localScale = {2, 2, 1};
    SceneObject* item = m_world->CreateObject("item");
    item->Rect().anchoredPosition = {-30, 20};
    const Host::Vector2 before = item->Rect().WorldPosition();

    // Keeping the place on screen means the local values must cancel out the new parent's: -90
    // against its turn of 90, and 0.5 against its scale of 2.
    item->SetParent(a, true);
    const Host::Vector2 after = item->Rect().WorldPosition();
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    EXPECT_NEAR(item->Rect().localEulerAngles.z, -90, 1e-3);
    EXPECT_NEAR(item->Rect().localScale.x, 0.5, 1e-5);

    SceneObject* other = m_world->CreateObject("other");
    // Without that request the local position stays (0, 0), so it is now counted from a instead of
    // the screen.
    other->SetParent(a, false);
    EXPECT_EQ(other->Rect().anchoredPosition, Host::Vector2(0, 0));
    EXPECT_EQ(a->ChildCount(), 2u);
}

TEST_F(ObjectModelTest, ParentingUnderOwnDescendantIsRefused) {
    SceneObject* a = m_world->CreateObject("a");
    SceneObject* b = a->CreateChild("b");
    // This would close a loop in the tree. The call changes nothing, so a stays a root with b
    // below it, and an error is logged.
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "descendant"));
}

}  // namespace
