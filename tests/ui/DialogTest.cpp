/*
 * Runs the typewriter and a whole conversation on real text and image widgets in a test world,
 * with time moved by hand. Text given to the writer leaves its box empty and comes back letter by
 * letter with each update, and the manager fills the text box of the current speaker in the same
 * gradual way. The conversation test first sets the entities, the duration and Init, then hands
 * over the data, which dresses the speakers. From there each line takes two NextDialog calls, one
 * to start it and one to finish it.
 */
#include <gtest/gtest.h>

#include "platform/Widgets.h"
#include "support/TestSupport.h"
#include "ui/dialogs/DialogManager.h"
#include "ui/dialogs/TypeWriter.h"

namespace {

using Velmora::DialogEntity;
using Velmora::DialogManager;
using Velmora::TypeWriter;

class DialogTest : public TestSupport::WorldTest {
protected:
    Host::Text* Box(const std::string& text) {
        Host::SceneObject* o = m_world->CreateObject("Box" + std::to_string(m_boxes++));
        auto& t = o->AddComponent<Host::Text>();
        t.SetText(text);
        return &t;
    }
    // Each widget sits on a child object of its own, so hiding the face object leaves the body and
    // the text on screen.
    DialogEntity& Speaker(const std::string& name) {
        Host::SceneObject* o = m_world->CreateObject(name);
        auto& e = o->AddComponent<DialogEntity>();
        e.m_text = &o->CreateChild("Text")->AddComponent<Host::Text>();
        e.m_actorImage = &o->CreateChild("Body")->AddComponent<Host::Image>();
        e.m_actorFace = &o->CreateChild("Face")->AddComponent<Host::Image>();
        e.m_actorEye = &o->CreateChild("Eye")->AddComponent<Host::Image>();
        return e;
    }
    int m_boxes = 0;
};

TEST_F(DialogTest, TheTypewriterWritesWholeCharactersInTimeAndAZeroDurationWritesAtOnce) {
    TypeWriter writer(2.0f);
    Host::Text* box = Box("abcdefghij");
    writer.AddText(box);
    EXPECT_EQ(box->text, "") << "the box is emptied, then written";
    writer.UpdateTypeWriter(0.5f);
    EXPECT_EQ(box->text, "abc") << "ceil(2.5) letters after a quarter of the time";
    writer.UpdateTypeWriter(1.5f);
    EXPECT_EQ(box->text, "abcdefghij");
    // Exactly 2.0 of 2.0 seconds have passed: all ten letters stand, yet the line counts as being
    // written until an update goes beyond its time.
    EXPECT_TRUE(writer.IsWriting());
    writer.UpdateTypeWriter(0.1f);
    EXPECT_FALSE(writer.IsWriting()) << "past its time the line ends";
    EXPECT_EQ(box->text, "abcdefghij");

    // Letters are characters, not bytes: a line in Russian or Japanese is never cut inside one.
    Host::Text* ru = Box("Привет");
    // A writer that has ended one line can take another. One of two seconds gives three of the six
    // letters, which is six bytes in UTF-8.
    writer.AddText(ru);
    writer.UpdateTypeWriter(1.0f);
    EXPECT_EQ(ru->text, "При");
    writer.FastForward();
    EXPECT_EQ(ru->text, "Привет");

    for (float duration : {0.0f, -1.0f}) {
        TypeWriter instant(duration);
        Host::Text* jp = Box("こんにちは");
        instant.AddText(jp);
        instant.UpdateTypeWriter(0.016f);
        EXPECT_EQ(jp->text, "こんにちは") << duration;
        EXPECT_FALSE(instant.IsWriting());
    }
}

TEST_F(DialogTest, AConversationAdvancesInPairsOfCallsAndDressesItsSpeakers) {
    Host::Sprites::Add(Host::Sprite{"body", "sprites/basic.png", Host::Rect(0, 0, 40, 80)});
    Host::Sprites::Add(Host::Sprite{"face", "sprites/basic.png", Host::Rect(0, 0, 20, 20)});
    DialogEntity& keeper = Speaker("Keeper");
    DialogEntity& queen = Speaker("Queen");
    Host::SceneObject* managerObject = m_world->CreateObject("Dialogs");
    auto& manager = managerObject->AddComponent<DialogManager>();
    // The order matters: the first actor dresses the first entity and the second actor the second,
    // so old_queen_ghost lands on Queen although its name is Ghost.
    manager.m_dialogEntities = {&keeper, &queen};
    manager.m_duration = 1.0f;
    manager.Init(nullptr);
    Velmora::DialogSequenceData data;
    data.m_dialogActors = {{"keeper", "Keeper", "body", ""}, {"old_queen_ghost", "Ghost", "body", "face"}};
    data.m_dialogs = {{"keeper", "line_one"}, {"nobody", "line_two"}, {"old_queen_ghost", "line_three"}};
    manager.SetDialogData(data);
    EXPECT_FALSE(keeper.m_actorFace->Object().ActiveSelf()) << "an empty face name hides the face";
    EXPECT_TRUE(queen.m_actorFace->Object().ActiveSelf());
    EXPECT_EQ(queen.m_actorFace->Rect().anchoredPosition, queen.m_queenFaceOffset)
        << "queen anywhere in the id";
    EXPECT_EQ(keeper.m_actorEye->Rect().anchoredPosition, keeper.m_princessEyeOffset);
    EXPECT_EQ(keeper.m_actorImage->Rect().sizeDelta, (Host::Vector2{40, 80}));

    EXPECT_TRUE(manager.NextDialog());  // starts line one
    Frames(6);                          // a tenth of its second
    EXPECT_FALSE(keeper.m_text->text.empty());
    EXPECT_NE(keeper.m_text->text, "line_one");
    EXPECT_TRUE(manager.NextDialog());  // completes it at once
    EXPECT_EQ(keeper.m_text->text, "line_one");
    EXPECT_TRUE(manager.NextDialog());  // a speaker nobody plays: nothing on screen, still a line
    EXPECT_TRUE(manager.IsPlaying());
    EXPECT_TRUE(manager.NextDialog());
    EXPECT_TRUE(manager.NextDialog());  // line three
    // Two seconds, so the one-second line has ended by itself. Its second call is still due and
    // returns true; the seventh call overall is the first to return false.
    Frames(120);
    EXPECT_EQ(queen.m_text->text, "line_three");
    EXPECT_TRUE(manager.NextDialog());
    EXPECT_FALSE(manager.NextDialog()) << "the conversation is over";
}

}  // namespace
