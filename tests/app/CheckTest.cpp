#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/Check.h"
#include "app/Game.h"
#include "app/Tools.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Ends every line with a newline, the last one too, so that a search text ending in a newline
// matches only at the end of a report line.
std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

// A private copy of the shipped resources, so that each case can break one thing.
class CheckTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    // A new copy of the shipped resources as the resources root.
    void Fresh() {
        m_copy = std::make_unique<TestSupport::TempDir>();
        fs::copy(m_shipped, m_copy->Path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        Host::Resources::SetRoot(m_copy->Path());
    }
    void TearDown() override {
        Host::Resources::SetRoot(m_shipped);
        Host::Resources::ClearCaches();
    }
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        const std::string path = m_copy->File(file);
        std::string text = ReadText(path);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " in " << file;
        text.replace(at, from.size(), to);
        TestSupport::WriteFile(path, text);
    }

    // One broken copy: `from` replaced by `to` in `file` (and, for a case that needs two
    // changes, `from2` by `to2` in `file2`) fails the check with a line containing `expected`.
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* expected;
        bool alone = true;  // false: what the fault breaks further is reported too
        const char* file2 = nullptr;
        const char* from2 = nullptr;
        const char* to2 = nullptr;
    };
    void ExpectEachFails(const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            Fresh();
            Replace(c.file, c.from, c.to);
            if (c.file2) Replace(c.file2, c.from2, c.to2);
            const auto report = Duskmoor::CheckContent();
            bool found = false;
            for (const auto& p : report.problems) found = found || p.find(c.expected) != std::string::npos;
            EXPECT_TRUE(found) << c.expected << "\n" << Joined(report.problems);
            // One fault, one line (a missing text id is one per language; here one language).
            if (c.alone) {
                EXPECT_EQ(report.problems.size(), 1u) << Joined(report.problems);
                EXPECT_NE(report.Summary().find(" files, 1 problem"), std::string::npos) << report.Summary();
                EXPECT_EQ(report.Summary().find("1 problems"), std::string::npos) << report.Summary();
            }
        }
    }

    const std::string m_shipped = std::string(DUSKMOOR_SOURCE_DIR) + "/resources";
    std::unique_ptr<TestSupport::TempDir> m_copy;
};

TEST_F(CheckTest, TheShippedContentHasNoProblems) {
    // Leaves the fixture's copy aside and checks the original folder.
    Host::Resources::SetRoot(m_shipped);
    const auto report = Duskmoor::CheckContent();
    EXPECT_EQ(report.problems, std::vector<std::string>{}) << Joined(report.problems);
    // An empty problem list proves little if hardly anything was read, so a minimum number of
    // files is asked for as well.
    EXPECT_GT(report.files, 20);
}

TEST_F(CheckTest, EachBrokenCopyFailsWithTheRightLine) {
    std::string longPage = R"("diary_page_2": ")";
    for (int i = 0; i < 1500; ++i) longPage += "lang ";
    std::string longHint = R"("hint_16": ")";
    for (int i = 0; i < 30; ++i) longHint += "Zieh das Gewicht den Balken entlang und lass es los. ";
    ExpectEachFails({
        {"prefabs/entities/s1_safe.prefab.json", R"("components": [)", R"("components": [,)",
         "prefabs/entities/s1_safe.prefab.json: line 9, column 18: not valid JSON", false},
        {"prefabs/entities/s1_safe.prefab.json", R"("m_sprite": "s1_closeup_safe",
          "m_raycastTarget")",
         R"("m_sprite": "s1_closeup_safe",
          "m_raycastTarged")",
         "prefabs/entities/s1_safe.prefab.json: $.children[1].components[0].m_raycastTarged: unknown key "
         "(did "
         "you mean m_raycastTarget?)"},
        {"prefabs/entities/s1_safe.prefab.json", R"("m_duration": 0.35)", R"("m_duration": "slow")",
         "prefabs/entities/s1_safe.prefab.json: $.components[2].m_fadeData[0].m_tween.m_timeData.m_duration: "
         "expected an object, found a string"},
        {"authoring/scenes.scene.json", R"("@scene1/s1_safe")", R"("@scene1/s1_saef")",
         "authoring/scenes.scene.json: $.objects[0].components[0].m_entityObjs[1]: unresolved reference "
         "'@scene1/s1_saef' (did you mean @scene1/s1_safe?)",
         false},
        {"prefabs/entities/s1_safe.prefab.json", R"("m_sprite": "s1_closeup_safe")",
         R"("m_sprite": "s1_closeup_saef")",
         "prefabs/entities/s1_safe.prefab.json: $.children[1].components[0].m_sprite: missing sprite "
         "'s1_closeup_saef'"},
        {"prefabs/entities/s1_safe.prefab.json", R"("m_sfxName": "dial")", R"("m_sfxName": "dail")",
         "prefabs/entities/s1_safe.prefab.json: $.children[2].components[1].m_tapSound.m_sfxName: no sound "
         "in "
         "audio/sfx 'dail' (did you mean dial?)"},
        {"locale/locale_de.json", R"("menu_play": "Spielen",)", "",
         "locale/locale_de.json: $.menu_play: missing text id used by scenes/Menu.scene.json: $.objects["},
        {"saveddata/scenedata/scene1.txt", R"("m_isAlwaysAccessible": true)",
         R"("m_isAlwaysAccessible": false)",
         "saveddata/scenedata/scene1.txt: line 6: differs from what build-scenes writes", false},
        {"prefabs/entities/s1_safe.prefab.json", R"("m_easeType": 2)", R"("m_easeType": "QuadraticOot")",
         "prefabs/entities/s1_safe.prefab.json: $.components[2].m_fadeData[0].m_tween.m_easeType: no Easing "
         "named "
         "'QuadraticOot' (did you mean QuadraticOut?)"},
        // A field declared to hold a text id, in every table (so nine lines, one per table).
        {"prefabs/entities/s1_room.prefab.json", R"("m_unsolvedId": "inv_door_locked")",
         R"("m_unsolvedId": "inv_door_lockd")",
         "locale/locale_ru.json: $.inv_door_lockd: missing text id used by "
         "prefabs/entities/s1_room.prefab.json: $.",
         false},
        {"walkthrough.json", R"("tap")", R"("tapp")",
         "walkthrough.json: $.steps[1].tapp: unknown key (did you mean tap?)"},
        // A translation too long for its button even at the smallest size, in that language only.
        {"locale/locale_de.json", R"("menu_play": "Spielen",)",
         R"("menu_play": "Spielenspielenspielenspielenspielenspielenspielenspielen",)",
         "scenes/Menu.scene.json: "
         "$.objects[5].children[3].children[1].children[0].children[0].components[1]: "
         "text menu_play (de) does not fit its box 396x97 even at size"},
        {"scenes/Menu.scene.json", R"("type": "LocaleText")", R"("type": "LocalText")",
         "unknown component type 'LocalText' (did you mean LocaleText?)"},
        // Two puzzles on one hint number leave another number on none, which never closes.
        {"prefabs/entities/s5_tiles.prefab.json", R"("m_id": "hint_4")", R"("m_id": "hint_3")",
         "m_id: a second puzzle closes 'hint_3' (the first is prefabs/entities/s5_board.prefab.json: $.",
         false},
        {"prefabs/entities/s5_tiles.prefab.json", R"("m_id": "hint_4")", R"("m_id": "hint_3")",
         "m_hintCount: no puzzle closes hint_4 (a TQHintRemover with its id)", false},
        {"prefabs/entities/s5_tiles.prefab.json", R"("m_id": "hint_4")", R"("m_id": "hint_40")",
         "m_id: 'hint_40' is not one of the 39 hints", false},
        // Two pick-ups of one page: the second could never be collected.
        {"prefabs/entities/s2_room.prefab.json", R"("m_id": "diary_page_2")", R"("m_id": "diary_page_1")",
         ".m_id: a second pick-up of the page 'diary_page_1' (the first is "
         "prefabs/entities/s1_room.prefab.json: $.",
         false},
        // A page too long for the diary's page even at the smallest size.
        {"locale/locale_nl.json", R"("diary_page_2": ")", longPage.c_str(),
         ".m_diaryText: text diary_page_2 (nl) does not fit its box 1000x470 even at size"},
        // A note without its picture on the Notes tab, and so the safe that needs the real one
        // could never open.
        {"prefabs/entities/s1_desk.prefab.json", R"("m_noteSolutionId": "note_safe_code")",
         R"("m_noteSolutionId": "note_safe_cod")",
         ".m_noteSolutionId: no picture for the note 'note_safe_cod' on the diary's Notes tab", false},
        {"prefabs/entities/s1_desk.prefab.json", R"("m_noteSolutionId": "note_safe_code")",
         R"("m_noteSolutionId": "note_safe_cod")",
         "prefabs/entities/s1_safe.prefab.json: $.children[2].components[2].m_noteSolutionId: "
         "no pick-up gives the note 'note_safe_code'; the puzzle could never be solved",
         false},
        // A hint's text is set by code, yet measured in the hint screen's box all the same.
        {"locale/locale_de.json", R"("hint_16": ")", longHint.c_str(),
         "m_hintText: text hint_16 (de) does not fit its box 820x260"},
        // A translator's escape the tables' reader cannot read is shown as typed, so it fails.
        {"locale/locale_de.json", R"("menu_play": "Spielen",)", R"("menu_play": "Spi\elen",)",
         "locale/locale_de.json:3:"},
        // Hint texts are asked for by number, so each table needs every one.
        {"locale/locale_jp.json", R"("hint_14": )", R"("hint_14x": )",
         "locale/locale_jp.json: $.hint_14: missing text id used by "
         "prefabs/systems/GamePersisters.prefab.json"},
    });
}

// Broken copies of the adventure's logic: each rule of the state search fails at the place
// that breaks it. A case may change a second file (`file2`) to keep the other checks quiet.
TEST_F(CheckTest, EachBrokenAdventureFailsItsRuleAtItsPlace) {
    ExpectEachFails({
        // The hinge takes the key too, and the key's last use is the gate's.
        {"prefabs/entities/s2_painting.prefab.json", R"("item_oil"
              ])",
         R"("item_oil", "item_key"
              ])",
         "prefabs/entities/s2_painting.prefab.json: $.children[3].components[0]: a dead end: after "
         "s1_drawer, "
         "s1_desk_note, s1_safe_dial, s1_safe_key, s1_door (with item_key), s2_painting_hinge (with "
         "item_key), "
         "the ending can no longer be reached"},
        // The key waits for an always-accessible room, which never counts as solved.
        {"prefabs/entities/s1_safe.prefab.json", R"("m_puzzleableIds": [
                "s1_safe_dial"
              ])",
         R"("m_puzzleEntityIds": [
                "s1_room"
              ])",
         "prefabs/entities/s1_safe.prefab.json: $.children[4].components[0]: 's1_safe_key' can never be "
         "solved from a new game (so it never gives the item 'item_key')",
         false},
        // The gate's keyhole takes an item nobody can pick up: the garden behind it, and so its
        // morning, the ending, are out of reach too.
        {"prefabs/entities/s2_room.prefab.json", R"("item_key")", R"("item_kex")",
         "prefabs/entities/s2_room.prefab.json: $.children[11].components[0]: 's2_gate' can never be solved "
         "from a new game",
         false},
        // The winding room's stair no longer waits for the orrery, the one step of the observatory
        // (and so of the workshop below it) the way out needed.
        {"prefabs/entities/s3_room.prefab.json", R"("s6_orrery")", "",
         "saveddata/scenedata/scene6.txt: $.m_sceneId: every way to the ending can skip scene6", false},
        {"authoring/optional.txt", "item item_note", "# item item_note",
         "prefabs/entities/s1_desk.prefab.json: $.children[4].children[0].components[1].m_inventoryData."
         "m_inventoryId: no place the player can reach takes 'item_note'"},
        // The safe opens without the note.
        {"prefabs/entities/s1_safe.prefab.json", R"("type": "TQNeedNoteSolution",
          "m_noteSolutionId": "note_safe_code")",
         R"("type": "TQPuzzleableSolveBlocker")",
         "prefabs/entities/s1_desk.prefab.json: $.children[4].components[0]: no puzzle the player can reach "
         "needs the note 'note_safe_code'"},
        {"prefabs/entities/s1_room.prefab.json", R"("m_puzzleEntityIds": [
                "s1_safe"
              ])",
         R"("m_puzzleEntityIds": [
                "s1_saef"
              ])",
         "prefabs/entities/s1_room.prefab.json: "
         "$.children[8].components[1].m_lookupData[0].m_puzzleEntityIds[0]: "
         "no entity 's1_saef' in scene1",
         false},
        {"prefabs/entities/s1_room.prefab.json", R"("m_id": "s1_desk")", R"("m_id": "s1_dsek")",
         "prefabs/entities/s1_room.prefab.json: $.children[7].components[3].m_event.m_id: no entity "
         "'s1_dsek' in "
         "scene1",
         false},
        // The safe's hint before the desk's, whose drawer holds the safe's note.
        {"prefabs/entities/s1_desk.prefab.json", R"("m_id": "hint_1")", R"("m_id": "hint_2")",
         "prefabs/entities/s1_safe.prefab.json: $.children[2].components[5].m_id: 'hint_1' is out of the "
         "order of "
         "play: 's1_safe_dial' cannot be solved once the hints before it are done",
         true, "prefabs/entities/s1_safe.prefab.json", R"("m_id": "hint_2")", R"("m_id": "hint_1")"},
        {"authoring/optional.txt", "item item_note", "room scene99",
         "authoring/optional.txt: line 6: no scene 'scene99'", false},
        {"authoring/optional.txt",
         "item item_note  read only: the torn note is carried as the safe's clue, and no lock takes it",
         "item item_note",
         "authoring/optional.txt: line 6: expected \"room <scene id> <why>\" or \"item <item id> <why>\"",
         false},
    });
}

TEST_F(CheckTest, TheCheckSaysWhatItProvedAndWhatIsMarkedInVain) {
    Host::Resources::SetRoot(m_shipped);
    auto report = Duskmoor::CheckContent();
    ASSERT_FALSE(report.notes.empty());
    EXPECT_NE(report.notes.front().find("the adventure can be finished: "), std::string::npos)
        << report.notes.front();
    EXPECT_NE(report.notes.front().find(" states searched, the shortest solution "), std::string::npos)
        << report.notes.front();
    // A room the way out needs, or an item a place takes, marked all the same, is only a warning.
    TestSupport::WriteFile(m_copy->File("authoring/optional.txt"),
                           "room scene1  the study\n"
                           "item item_note x\n"
                           "item item_key  the brass key\n");
    Host::Resources::SetRoot(m_copy->Path());
    report = Duskmoor::CheckContent();
    EXPECT_EQ(report.problems, std::vector<std::string>{}) << Joined(report.problems);
    EXPECT_NE(Joined(report.warnings)
                  .find("authoring/optional.txt: line 1: scene1 is marked optional, yet the ending "
                        "needs it"),
              std::string::npos);
    EXPECT_NE(
        Joined(report.warnings)
            .find("authoring/optional.txt: line 3: item_key is marked as used nowhere, yet a place takes it"),
        std::string::npos);
    EXPECT_NE(report.Summary().find(" files, 0 problems ("), std::string::npos) << report.Summary();
}

// With nothing to read, nothing could be wrong either, so the check has to report the missing
// resources itself.
TEST_F(CheckTest, AFolderWithoutResourcesIsAProblemNotAPass) {
    TestSupport::TempDir empty;
    Host::Resources::SetRoot(empty.Path());
    const auto report = Duskmoor::CheckContent();
    // An assertion, not an expectation: the next line reads the first element, which must exist.
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].find("no game resources here"), std::string::npos);
}

// A field that holds an enumeration as a number also takes the name of a value. The misspelt
// QuadraticOot in the table above covers the failing side.
TEST_F(CheckTest, EnumerationsMayBeNamed) {
    Replace("prefabs/entities/s1_safe.prefab.json", R"("m_easeType": 2)",
            R"("m_easeType": "QuadraticInOut")");
    Replace("prefabs/entities/s1_safe.prefab.json", R"("m_type": 1)", R"("m_type": "AlphaGroup")");
    // Compared with an empty list instead of by size, so that a failure prints the lines.
    EXPECT_EQ(Duskmoor::CheckContent().problems, std::vector<std::string>{});
}

TEST_F(CheckTest, UnusedTextIdsAndSpritesWarnWithoutFailing) {
    Replace("locale/locale_en.json", R"("menu_play": "Play",)",
            R"("menu_play": "Play", "zz_never": "Never",)");
    const auto report = Duskmoor::CheckContent();
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    const std::string warnings = Joined(report.warnings);
    EXPECT_NE(warnings.find("locale/locale_en.json: $.zz_never: text id used by no content or code\n"),
              std::string::npos)
        << warnings;
    EXPECT_NE(warnings.find("used by no content"), std::string::npos);
    // The credits show their own text id when content names none.
    EXPECT_EQ(warnings.find("$.credits_text:"), std::string::npos) << warnings;
    // The wheels' digits are named by a prefix, so they are used.
    EXPECT_EQ(warnings.find("s1_counter_digit_0"), std::string::npos);
    EXPECT_NE(report.Summary().find(" files, 0 problems ("), std::string::npos) << report.Summary();
}

// Our reader takes a raw line break inside a text, translators' tools do not: a warning.
TEST_F(CheckTest, AStringTableThatIsNotStrictJsonWarnsWithoutFailing) {
    Replace("locale/locale_en.json", R"("menu_play": "Play",)", "\"menu_play\": \"Pl\nay\",");
    const auto report = Duskmoor::CheckContent();
    EXPECT_EQ(report.problems, std::vector<std::string>{}) << Joined(report.problems);
    const std::string warnings = Joined(report.warnings);
    EXPECT_NE(
        warnings.find("locale/locale_en.json: not strict JSON, which translators' tools refuse: line 3"),
        std::string::npos)
        << warnings;
    EXPECT_EQ(warnings.find("locale_de.json: not strict"), std::string::npos) << warnings;
}

// A component made for the test below, whose one number selects the outcome of its check: below 0
// a problem, 1 a warning, and anything else, such as the default 0, nothing.
struct Blocks : Host::Component {
    int m_moves = 0;
    void Fields(Host::FieldVisitor& v) override { v("m_moves", m_moves); }
};

TEST_F(CheckTest, AComponentTypeAddsItsOwnCheck) {
    // The registry is reached through one shared instance, hence a type name that belongs to this
    // test. The type and its check are both registered before CheckContent runs.
    auto& registry = Host::ComponentRegistry::Instance();
    registry.Register<Blocks>("CheckTestBlocks");
    registry.AddCheck<Blocks>("CheckTestBlocks", [](Blocks& b, Host::ContentCheck& check) {
        if (b.m_moves < 0) check.Problem("cannot be solved");
        if (b.m_moves == 1) check.Warning("solved in one move");
    });
    // The root has one move and its child -1, so one file gives both a warning and a problem, each
    // with its own path. The test adds no reference to this prefab, so the check has to find it in
    // the folder.
    TestSupport::WriteFile(m_copy->File("prefabs/test/blocks.prefab.json"),
                           R"({"name": "Blocks", "components": [{"type": "CheckTestBlocks", "m_moves": 1}],
                               "children": [{"name": "Stuck", "components": [{"type": "CheckTestBlocks",
                                                                               "m_moves": -1}]}]})");
    const auto report = Duskmoor::CheckContent();
    // The whole list is compared, which also shows that the root's warning was not counted as a
    // problem.
    EXPECT_EQ(report.problems,
              std::vector<std::string>{"prefabs/test/blocks.prefab.json: $.children[0].components[0]: "
                                       "cannot be solved"});
    EXPECT_NE(
        Joined(report.warnings).find("prefabs/test/blocks.prefab.json: $.components[0]: solved in one move"),
        std::string::npos);
}

// Each puzzle kind whose content can be wrong checks it: a copy of the shipped puzzle broken in
// one place fails with the puzzle's file, its JSON path and what is wrong.
TEST_F(CheckTest, EachBrokenPuzzleKindFailsItsCheck) {
    struct Broken {
        const char* file;  // under prefabs/entities/
        const char* from;  // spaces match any run of white space in the file
        const char* to;
        const char* expected;
    } cases[] = {
        {"s5_gears", R"("m_acceptIds": ["gear_small"])", R"("m_acceptIds": ["no_such_piece"])",
         R"($.children[2].components[1]: zone AxleSmall: m_acceptIds[0] "no_such_piece" names no piece)"},
        {"s5_gears", R"("m_id": "gear_large")", R"("m_id": "gear_huge")",
         R"($.children[2].components[1]: zone AxleLarge: m_acceptIds[0] "gear_large" names no piece)"},
        {"s5_gears", R"("m_acceptIds": ["gear_small"])", R"("m_acceptIds": ["gear_medium"])",
         "$.children[2].components[1]: piece GearSmall (\"gear_small\") has no zone that accepts it"},
        {"s5_shelf", R"("m_correctIdx": 2)", R"("m_correctIdx": 0)",
         "$.children[2].components[1]: two pieces have m_correctIdx 0"},
        {"s6_orrery", R"("m_isCenter": true)", R"("m_isCenter": false)",
         "$.children[2].components[1]: no centre ring (m_isCenter)"},
        {"s4_bells", R"("m_correctSequence": [0, 3, 1, 2])", R"("m_correctSequence": [0, 3, 1, 7])",
         "$.children[3].components[1]: m_correctSequence[3] names unit 7 of 4"},
        {"s4_clockface", R"("m_correctOrders": [3])", R"("m_correctOrders": [2])",
         "$.children[3].components[1]: no arrangement puts every piece on a correct place of its own"},
        {"s4_cups", R"("m_isTarget": true)", R"("m_isTarget": false)",
         "$.children[3].components[1]: no cup hides the target (m_isTarget)"},
        {"s5_board", R"("m_index": 8)", R"("m_index": 7)",
         "$.children[2].components[1]: two cells have m_index 7"},
        {"s6_track", R"("m_offTime": 1.2)", R"("m_offTime": 0)",
         "$.children[2].components[1]: no way of holding the button brings the piece past the obstacles"},
        {"s3_beam", R"("m_correctPos": [1152, 580])", R"("m_correctPos": [1152, 700])",
         "$.children[3].children[2].components[1]: m_correctPos lies off the track"},
    };
    for (const Broken& c : cases) {
        const std::string file = std::string("prefabs/entities/") + c.file + ".prefab.json";
        const std::string shipped = ReadText(m_shipped + "/" + file);
        std::string pattern;
        for (const char ch : std::string(c.from)) {
            if (ch == ' ') continue;
            if (ch == ']') pattern += R"(\s*)";
            pattern += std::string(std::strchr("[](){}.*+?^$|\\", ch) ? "\\" : "") + ch;
            if (ch == '[' || ch == ',' || ch == ':') pattern += R"(\s*)";
        }
        std::smatch at;
        ASSERT_TRUE(std::regex_search(shipped, at, std::regex(pattern))) << c.from << " in " << file;
        TestSupport::WriteFile(m_copy->File(file),
                               shipped.substr(0, static_cast<size_t>(at.position(0))) + c.to +
                                   shipped.substr(static_cast<size_t>(at.position(0) + at.length(0))));
        const auto report = Duskmoor::CheckContent();
        EXPECT_NE(Joined(report.problems).find(file + ": " + c.expected), std::string::npos)
            << c.file << ": " << c.to << "\n"
            << Joined(report.problems);
        TestSupport::WriteFile(m_copy->File(file), shipped);
    }
    EXPECT_EQ(Duskmoor::CheckContent().problems, std::vector<std::string>{});
}

TEST_F(CheckTest, BuildScenesWritesUnderTheResourcesItReads) {
    // Makes sure that a match below comes from this run: a tool that wrote to another folder would
    // leave this text in place.
    TestSupport::WriteFile(m_copy->File("saveddata/scenedata/scene1.txt"), "stale");
    Duskmoor::Options options;
    options.resources = m_copy->Path();
    options.command = {"build-scenes"};
    EXPECT_EQ(Duskmoor::RunTool(options, ""), 0);
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    // Compares the full text, so a build from an unchanged copy must reproduce the shipped scene
    // file exactly.
    EXPECT_EQ(read(m_copy->File("saveddata/scenedata/scene1.txt")),
              read(m_shipped + "/saveddata/scenedata/scene1.txt"));
}

// A hostile settings file: a volume no float can hold and a 10 kB language id.
TEST_F(CheckTest, AHostileSettingsFileGivesShortLinesAndKeepsTheDefaults) {
    TestSupport::TempDir data;
    // 11e111 is 1.1e112, while a float ends near 3.4e38; the log writes the number in the first
    // form's normalised shape, 1.1e+112.
    TestSupport::WriteFile(
        data.File("settingsdata.txt"),
        R"({"FxVolume": 11e111, "BgmVolume": 0.5, "Lang": ")" + std::string(10240, 'x') + R"("})");
    Duskmoor::Options options;
    options.headless = true;
    options.frames = 3;
    options.width = 320;
    options.height = 180;
    options.dataDir = data.Path();
    options.resources = m_shipped;
    // Must exist before the game runs, to catch the lines written while the settings load.
    Host::LogCapture log;
    // Bad values in a player's settings are logged, yet the run still counts as a success.
    EXPECT_EQ(Duskmoor::RunGame(options, ""), 0);
    EXPECT_TRUE(
        log.Contains(Host::LogLevel::Error, "$.FxVolume: number out of range for the field: '1.1e+112'"));
    // The long value shows up by its size. The limit below holds for every captured line, and a
    // failure prints only the first 200 characters.
    EXPECT_TRUE(log.Contains("(10240 bytes)"));
    for (const auto& line : log.Lines()) EXPECT_LT(line.text.size(), 400u) << line.text.substr(0, 200);
}

// A headless or walkthrough run plays on over broken content but must not pass a test.
TEST_F(CheckTest, HeadlessRunsExitNonZeroOnContentErrorsButNotOnARecoveredSave) {
    TestSupport::TempDir data;
    Duskmoor::Options options;
    options.headless = true;
    options.frames = 5;
    options.dataDir = data.Path();
    options.width = 320;
    options.height = 180;
    options.resources = m_shipped;
    TestSupport::WriteFile(data.File("settingsdata.txt"), "{ not a save");
    // An unreadable save is set aside under a second name and does not change the exit code,
    // unlike the broken content further down.
    EXPECT_EQ(Duskmoor::RunGame(options, ""), 0);
    EXPECT_TRUE(fs::exists(data.File("settingsdata.txt.corrupt")));

    Replace("scenes/Menu.scene.json", R"("type": "LocaleText")", R"("type": "LocalText")");
    // The edit went into the copy while the options still name the shipped folder; without this
    // line the run would never meet the fault.
    options.resources = m_copy->Path();
    EXPECT_EQ(Duskmoor::RunGame(options, ""), 3);
    // A short walkthrough: the whole one is played elsewhere.
    TestSupport::WriteFile(m_copy->File("walkthrough.json"), R"({"steps": [{"wait": 0.05}]})");
    // Replaces the count of 5 frames used by the runs above.
    options.frames = -1;
    options.walkthrough = true;
    // The scene is still broken, so the code is 3 again, although the walkthrough itself only
    // waits.
    EXPECT_EQ(Duskmoor::RunGame(options, ""), 3);
}

}  // namespace
