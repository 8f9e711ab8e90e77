// The sliding grid, the rolling ball and the pathway in a scene, through the real input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "KindFixture.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/ContentCheck.h"
#include "puzzle/kinds/PuzzleGridRolling.h"
#include "puzzle/kinds/PuzzlePathway.h"
#include "puzzle/kinds/PuzzleSlideGrid.h"

namespace {

using namespace PuzzleFakes;
using Host::Vector2;

// A 3 x 3 grid, cells 100 apart. `rows` names each cell's tile by the home digit (row by row
// from the top left), '.' the empty place.
class SlideGridTest : public KindTest {
protected:
    // Reads one character per cell. GridData takes the place across first and the place down
    // second, so '5' gives the home (5 % 3, 5 / 3) = (2, 1), the right end of the middle row.
    // m_tiles is emptied first because a restart builds the grid again and the old pointers belong
    // to the room that is gone.
    void Build(const std::string& rows) {
        Host::SceneObject* grid = Board().CreateChild("grid");
        m_grid = &grid->AddComponent<PuzzleSlideGrid>();
        m_tiles.clear();
        for (int i = 0; i < 9; ++i) {
            Host::SceneObject* o =
                Piece("tile" + std::to_string(i), {(i % 3) * 100.0f - 100.0f, 100.0f - (i / 3) * 100.0f},
                      {90, 90}, grid);
            auto& tile = o->AddComponent<SlideGridUnit>();
            const char ch = rows[static_cast<size_t>(i)];
            // The empty place is a SlideGridUnit too and has its own letter in Layout, but it gets
            // no home of its own.
            tile.m_isEmpty = ch == '.';
            if (!tile.m_isEmpty) tile.m_winCondition = GridData((ch - '0') % 3, (ch - '0') / 3);
            m_tiles.push_back(&tile);
        }
    }
    // Follows the tile that started on cell i, not the place: after a slide, Cell(5) is wherever
    // that tile stands now, and so is a drag that begins on it.
    Host::SceneObject& Cell(int i) { return m_tiles[static_cast<size_t>(i)]->Object(); }
    // Which tile (by its starting cell) stands on each cell now, row by row.
    std::string Layout() const {
        std::string s;
        for (int i = 0; i < 9; ++i) {
            const ISlideGridUnit* u = m_grid->At(GridData(i % 3, i / 3));
            // The index is the tile's starting cell, so an untouched grid reads "abcdefghi". A
            // unit that is not in m_tiles would give index 9 and the letter 'j', which matches no
            // expected layout.
            const size_t start = std::find(m_tiles.begin(), m_tiles.end(), u) - m_tiles.begin();
            s += static_cast<char>('a' + start);
        }
        return s;
    }

    PuzzleSlideGrid* m_grid = nullptr;
    std::vector<SlideGridUnit*> m_tiles;
};

// In this layout the first two tiles belong at cells 1 and 2, so one swipe to the right along the
// top row solves the grid. The vertical swipes before it go up and back down and leave the start
// layout for it.
TEST_F(SlideGridTest, ASwipePushesEveryTileUpToTheEmptyPlaceAndTheLastMovementDecides) {
    // The empty place at the top right; the two tiles left of it belong one cell further right.
    Build("12.345678");
    Init();
    // Down first, then up: the last movement makes it a swipe up, towards the empty place.
    const Vector2 from = ScreenOf(Cell(5));
    // The events are sent by hand because Drag moves along a straight line and could not reverse.
    // The finger ends 20 above its start, and its last movement is 60 upwards.
    m_events.PointerDown(0, from);
    m_events.PointerMove(0, from + Vector2(0, -40));
    m_events.PointerMove(0, from + Vector2(0, 20));
    m_events.PointerUp(0, from + Vector2(0, 20));
    Updates(40);
    EXPECT_EQ(Layout(), "abfdecghi") << "the tile below the empty place went up";
    // Cell(5) is the tile that just went up, so the drag starts at the top right and pushes it
    // back into the empty place below.
    Drag(Cell(5), {0, -60});
    Updates(40);
    EXPECT_EQ(Layout(), "abcdefghi") << "and down again";

    // The drag starts on the far tile of the row. Both it and its neighbour move one cell towards
    // the empty place at cell 2, which leaves cell 0 empty.
    Drag(Cell(0), {60, 0});
    Updates(20);
    EXPECT_EQ(Layout(), "abcdefghi") << "the cells change when the slide has finished";
    Updates(20);
    EXPECT_EQ(Layout(), "cabdefghi") << "both tiles moved right, the empty place is where the swipe began";
    // Positions follow the tiles: the first tile is now at the top middle, and the empty unit,
    // which began at cell 2, has moved to the top left.
    EXPECT_EQ(Cell(0).Rect().anchoredPosition, Vector2(0, 100));
    EXPECT_EQ(Cell(2).Rect().anchoredPosition, Vector2(-100, 100));
    // The grid's own result reaches the puzzleable a little later, so a few more frames run before
    // Solved() is asked.
    Updates(3);
    EXPECT_TRUE(Solved());
}

// The empty place is at cell 7 and tile 7 stands on cell 8, so a single swipe to the left from
// cell 8 solves the grid. Each refused swipe before it must leave that one slide open.
TEST_F(SlideGridTest, SwipesTowardsNoEmptyPlaceWhileSlidingOrWithoutDirectionAreRefused) {
    Build("0123456.7");
    Init();
    Drag(Cell(0), {0, -60});
    Updates(40);
    EXPECT_EQ(Layout(), "abcdefghi") << "down from the top left finds no empty place in its column";
    // A finger that went right and came back to rest: its last movement is zero.
    const Vector2 from = ScreenOf(Cell(8));
    // The finger's net way is 40 to the left, straight at the empty place, so only the zero last
    // movement can explain why nothing slides.
    m_events.PointerDown(0, from);
    m_events.PointerMove(0, from + Vector2(-40, 0));
    m_events.PointerMove(0, from + Vector2(-40, 0));
    m_events.PointerUp(0, from + Vector2(-40, 0));
    Updates(40);
    EXPECT_EQ(Layout(), "abcdefghi") << "no direction, no walk";
    EXPECT_FALSE(Solved());

    Drag(Cell(8), {-60, 0});
    Updates(2);
    // Two steps keep this drag short enough to be let go while the first slide is still running.
    // Taken later, it would have pushed the whole bottom row to the right, since the empty place
    // is then at cell 8.
    Drag(Cell(6), {60, 0}, 2);
    Updates(40);
    EXPECT_EQ(Layout(), "abcdefgih") << "the second swipe came while the first was sliding";
    Updates(5);
    EXPECT_TRUE(Solved());
    // The empty place is in this tile's row, at cell 8, so the swipe would be a valid one on an
    // unsolved grid. The refusal comes from the solved state alone.
    Drag(Cell(6), {60, 0});
    Updates(40);
    EXPECT_EQ(Layout(), "abcdefgih") << "a solved grid takes no swipes";
}

TEST_F(SlideGridTest, SlidTilesAreSavedAndAfterARestartStandWhereTheyWereLeft) {
    Build("12.345678");
    Init();
    Drag(Cell(5), {0, 60});
    Updates(40);
    ASSERT_EQ(Layout(), "abfdecghi");
    // The record is Layout in numbers: "abfdecghi" is 0, 1, 5, 3, 4, 2, 6, 7, 8. Cell 2 holds tile
    // 5 and cell 5 holds the empty unit, number 2, so the order in which content lists the tiles
    // must stay the same between saves.
    EXPECT_EQ(SavedState(), R"({"m_cells":[0,1,5,3,4,2,6,7,8]})") << "the tile on each cell, by its order";
    Restart([this] { Build("12.345678"); });
    EXPECT_EQ(Layout(), "abfdecghi");
    // m_tiles was filled again by the rebuild, so these are new objects placed from the record:
    // tile 5 at the top right and the empty unit one cell below it.
    EXPECT_EQ(Cell(5).Rect().anchoredPosition, Vector2(100, 100));
    EXPECT_EQ(Cell(2).Rect().anchoredPosition, Vector2(100, 0));
    Drag(Cell(5), {0, -60});
    Updates(40);
    EXPECT_EQ(Layout(), "abcdefghi") << "and it plays on";
}

// What no slides could leave, or no slides could bring home, starts as content lays it out.
TEST_F(SlideGridTest, SavedGridsThatCannotBeSlidHomeStartFromContent) {
    // The first record exchanges two tiles and leaves the empty place where it was, which takes an
    // odd number of exchanges and so cannot come from slides. The second names three cells of
    // nine, and the third has tile 7 twice and tile 8 missing.
    for (const char* saved : {R"({"m_cells":[1,0,2,3,4,5,6,7,8]})", R"({"m_cells":[0,1,2]})",
                              R"({"m_cells":[0,1,2,3,4,5,6,7,7]})"}) {
        SCOPED_TRACE(saved);
        RestartFrom(saved, [this] { Build("12.345678"); });
        EXPECT_EQ(Layout(), "abcdefghi");
        EXPECT_THAT(m_log.Warnings(), ::testing::ElementsAre(::testing::HasSubstr("slid home")));
    }
}

TEST_F(SlideGridTest, ARestoredGridStandsSolved) {
    // The flag is set before Init, so the grid finds itself solved when it starts. The scrambled
    // content layout must then give way to the home places without a slide or a frame.
    Saved().m_hasSolved = true;
    Build("4.1025378");
    Init();
    EXPECT_TRUE(m_grid->HasSolved());
    for (int i = 0; i < 9; ++i) {
        // The empty unit was given no home by Build, so there is no place to compare it with.
        if (m_tiles[static_cast<size_t>(i)]->m_isEmpty) continue;
        const GridData home = m_tiles[static_cast<size_t>(i)]->m_winCondition;
        EXPECT_EQ(Cell(i).Rect().anchoredPosition,
                  Vector2(home.m_row * 100.0f - 100.0f, 100.0f - home.m_col * 100.0f));
    }
}

// The first row gives home 6 to two tiles, and 6 is (0, 2). The second exchanges tiles 0 and 1
// with the empty place in the last corner, which no slides can undo. The third has three empty
// places where one is needed.
TEST_F(SlideGridTest, BrokenGridsAreOneErrorAndDoNotStart) {
    struct Case {
        const char* rows;
        const char* error;
    };
    const Case cases[] = {
        {"01234566.", "two tiles belong at (0, 2)"},
        {"10234567.", "the wrong parity"},
        {"012345...", "3 empty places"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        m_log.Clear();
        Build(c.rows);
        // Each round adds another grid to the same board, so the newest one is started directly.
        // The log is cleared before it, which lets ElementsAre demand exactly one error per row.
        m_grid->StartVariant(m_starter, *m_puzzle);
        EXPECT_THAT(ErrorsWith("PuzzleSlideGrid"), ::testing::ElementsAre(::testing::HasSubstr(c.error)));
        EXPECT_FALSE(m_grid->HasSolved());
        EXPECT_FALSE(m_grid->IsStarted());
    }
}

// A 4 x 3 floor, cells 100 apart; the ball, goal and two obstacle pictures in a group.
class RollingTest : public KindTest {
protected:
    // The first floor is built here, before the test body, so a test can still change the stages
    // until it calls Init. Restarts call Build again for the new board.
    RollingTest() { Build(); }
    void Build() {
        m_rolling = &Board().AddComponent<PuzzleGridRolling>();
        Host::SceneObject* floor = Board().CreateChild("floor");
        for (int i = 0; i < 12; ++i) {
            Host::SceneObject* cell = floor->CreateChild("cell" + std::to_string(i));
            // Cells are made row by row from the top left, with y falling downwards: cell 5 is at
            // (100, -100) and answers to GridData(1, 1).
            cell->Rect().anchoredPosition = {(i % 4) * 100.0f, -(i / 4) * 100.0f};
            cell->AddComponent<GridFloor>();
        }
        Host::SceneObject* group = Board().CreateChild("objects");
        group->AddComponent<Host::AlphaGroup>();
        m_rolling->m_floorGroup = floor;
        m_rolling->m_objectGroup = group;
        m_rolling->m_target = Piece("ball", {}, {40, 40}, group);
        m_rolling->m_goal = Piece("goal", {}, {40, 40}, group)->GetComponent<Host::Image>();
        // Stage 0 needs both pictures and stage 1 needs none, so the tests can see unused ones
        // being hidden.
        for (int i = 0; i < 2; ++i)
            m_rolling->m_obstacles.push_back(
                Piece("rock" + std::to_string(i), {}, {40, 40}, group)->GetComponent<Host::Image>());
        m_rolling->m_width = {4, 3};
        // Stage 0: down against the rock at (0, 2), then right onto the goal at (2, 1).
        m_rolling->m_stages.push_back({{0, 0}, {2, 1}, {{0, 2}, {3, 0}}});
        // Stage 1: left along the bottom row onto the goal.
        m_rolling->m_stages.push_back({{3, 2}, {0, 2}, {}});
    }
    Vector2 Ball() const { return m_rolling->m_target->Rect().anchoredPosition; }
    float Alpha() const { return m_rolling->m_objectGroup->GetComponent<Host::AlphaGroup>()->alpha; }

    PuzzleGridRolling* m_rolling = nullptr;
};

TEST_F(RollingTest, TheBallRollsToObstaclesAndGoalsAndEveryStageInTurnSolves) {
    // Both arrows of stage 0 and the one of stage 1 are played here. A cell takes two frames, and
    // eight frames are enough for a stage's fade.
    Init();
    EXPECT_EQ(Alpha(), 0.0f) << "each stage fades in";
    m_rolling->OnArrowDown();
    Updates(8);
    EXPECT_EQ(Ball(), Vector2(0, 0)) << "arrows are ignored during the fade";
    EXPECT_EQ(Alpha(), 1.0f);
    m_rolling->OnArrowDown();
    Updates(1);
    EXPECT_EQ(Ball(), Vector2(0, -50)) << "half a cell step per frame";
    m_rolling->OnArrowRight();
    Updates(5);
    EXPECT_EQ(m_rolling->Cur(), GridData(0, 1))
        << "stopped before the rock; the arrow during the roll was ignored";
    EXPECT_EQ(Ball(), Vector2(0, -100));
    // From (0, 1) the ball crosses (1, 1) and reaches the goal at (2, 1), though (3, 1) beyond it
    // is free. The next stage is set up at once, with the ball on its start (3, 2), which is (300,
    // -200).
    m_rolling->OnArrowRight();
    Updates(6);
    EXPECT_EQ(m_rolling->CurStageIndex(), 1) << "the goal stopped the ball with free cells beyond it";
    EXPECT_EQ(Ball(), Vector2(300, -200));
    EXPECT_FALSE(m_rolling->m_obstacles[0]->Object().ActiveSelf()) << "stage 1 has no obstacles";
    Updates(8);
    m_rolling->OnArrowLeft();
    // Three cells to the goal at (0, 2) need six frames; the rest is slack.
    Updates(12);
    EXPECT_TRUE(m_rolling->HasSolved());
    Updates(3);
    EXPECT_TRUE(Solved());
}

TEST_F(RollingTest, OffTheFloorTheStageStartsOverButAPushAgainstTheEdgeLeavesNoMark) {
    Init();
    Updates(8);
    m_rolling->OnArrowUp();
    EXPECT_FALSE(m_rolling->IsMoving()) << "the first step would leave the floor: no roll";
    // The roll to the right is stopped at (2, 0) by the rock at (3, 0). If the refused push
    // upwards had left something behind, the stage would start over at the end of this good roll.
    m_rolling->OnArrowRight();
    Updates(10);
    EXPECT_EQ(m_rolling->Cur(), GridData(2, 0)) << "the good roll after the edge push stays where it ended";
    EXPECT_EQ(Alpha(), 1.0f);
    m_rolling->OnArrowLeft();
    // Two cells back to (0, 0) take four frames, and no rock or goal stops the ball there. The
    // stage is still fully visible after the fifth frame, and the sixth starts it over.
    Updates(5);
    EXPECT_EQ(Alpha(), 1.0f);
    Updates(1);
    EXPECT_LT(Alpha(), 0.5f) << "rolled off the left edge: the stage starts over with its fade";
    EXPECT_EQ(Ball(), Vector2(0, 0));
    // IsMoving covers the fade as well as a roll.
    EXPECT_TRUE(m_rolling->IsMoving());
}

TEST_F(RollingTest, ARestoredPuzzleShowsTheBallOnTheLastGoal) {
    Saved().m_hasSolved = true;
    Init();
    // The goal of the last stage is (0, 2), so the ball stands at (0, -200), fully visible without
    // any frame for a fade.
    EXPECT_EQ(Ball(), Vector2(0, -200));
    EXPECT_EQ(Alpha(), 1.0f);
    m_rolling->OnArrowRight();
    Updates(20);
    EXPECT_EQ(Ball(), Vector2(0, -200));
}

TEST_F(RollingTest, TheStageAndTheBallAreSavedAndAfterARestartTheBallRollsOnFromThere) {
    Init();
    Updates(8);
    m_rolling->OnArrowDown();
    Updates(5);
    // m_row is the place across and m_col the place down, so the ball resting above the rock is
    // row 0, column 1.
    EXPECT_EQ(SavedState(), R"({"m_stage":0,"m_ball":{"m_row":0,"m_col":1}})");
    Restart([this] { Build(); });
    EXPECT_EQ(m_rolling->Cur(), GridData(0, 1));
    EXPECT_EQ(Ball(), Vector2(0, -100));
    Updates(8);
    m_rolling->OnArrowRight();
    Updates(6);
    EXPECT_EQ(m_rolling->CurStageIndex(), 1);
    // Reaching the goal already saves the next stage with the ball on its start, so a restart at
    // this moment does not repeat stage 0.
    EXPECT_EQ(SavedState(), R"({"m_stage":1,"m_ball":{"m_row":3,"m_col":2}})");
    Restart([this] { Build(); });
    EXPECT_EQ(m_rolling->CurStageIndex(), 1);
    EXPECT_EQ(Ball(), Vector2(300, -200));
    EXPECT_FALSE(m_rolling->m_obstacles[0]->Object().ActiveSelf()) << "the second stage's floor";
}

TEST_F(RollingTest, ASavedBallOffTheFloorOrOnARockStartsTheFirstStage) {
    // Cell (0, 2) holds a rock in stage 0, 9 lies outside a floor four cells wide, and there is no
    // stage 4. Each record is refused as a whole and the first stage begins at its start.
    for (const char* saved : {R"({"m_stage":0,"m_ball":{"m_row":0,"m_col":2}})",
                              R"({"m_stage":0,"m_ball":{"m_row":9,"m_col":0}})",
                              R"({"m_stage":4,"m_ball":{"m_row":0,"m_col":0}})"}) {
        SCOPED_TRACE(saved);
        RestartFrom(saved, [this] { Build(); });
        EXPECT_EQ(m_rolling->CurStageIndex(), 0);
        EXPECT_EQ(m_rolling->Cur(), GridData(0, 0));
        EXPECT_THAT(m_log.Warnings(), ::testing::ElementsAre(::testing::HasSubstr("no room for it")));
    }
}

TEST_F(RollingTest, ABrokenStageIsOneErrorAndTheBallStays) {
    // The fault is in stage 1 while stage 0 is sound: all of the stages must hold before the first
    // one may start.
    m_rolling->m_stages[1].m_obstacles = {{5, 0}};
    Init();
    EXPECT_EQ(ErrorsWith("PuzzleGridRolling"),
              std::vector<std::string>{
                  "PuzzleGridRolling Canvas/room/puzzle has stage 1 with an obstacle at (5, 0), "
                  "off the floor: the puzzle does not start"});
    m_rolling->OnArrowDown();
    Updates(20);
    EXPECT_FALSE(m_rolling->IsStarted());
    EXPECT_FALSE(Solved());
}

// A straight path of 300 units; the button at the bottom.
class PathwayTest : public KindTest {
protected:
    PathwayTest() { Build(); }
    void Build() {
        m_path = &Board().AddComponent<PuzzlePathway>();
        m_path->m_movingObj = Piece("piece", {0, 0}, {40, 40});
        m_path->m_button = Piece("button", {0, -250}, {80, 80})->GetComponent<Host::Image>();
        m_path->m_wayPoints = {{0, 0}, {300, 0}};
    }
    // The test chooses how long the rock is shown and hidden. The path finds it through
    // m_obstacles, not by its place on the board.
    PathwayObstacle& Obstacle(float x, float onTime, float offTime) {
        Host::SceneObject* o = Piece("rock", {x, 0}, {40, 40});
        auto& obstacle = o->AddComponent<PathwayObstacle>();
        obstacle.m_image = o->GetComponent<Host::Image>();
        obstacle.m_onTime = onTime;
        obstacle.m_offTime = offTime;
        m_path->m_obstacles.push_back(&obstacle);
        return obstacle;
    }
    // Leaves the finger down, so frames that follow still count as held until Release is called.
    void Hold(int frames) {
        m_events.PointerDown(0, ScreenOf(m_path->m_button->Object()));
        Updates(frames);
    }
    void Release() { m_events.PointerUp(0, ScreenOf(m_path->m_button->Object())); }
    float X() const { return m_path->m_movingObj->Rect().anchoredPosition.x; }

    PuzzlePathway* m_path = nullptr;
};

// A frame moves the piece 0.03 of 300 units, which is 9. Ten frames give 90, and 23 more give 297.
// The next step would pass the end, so that frame solves the puzzle and leaves the piece at 297.
TEST_F(PathwayTest, ThePieceMovesOnlyWhileHeldAndSolvesOnTheHeldFrameAfterTheEnd) {
    Init();
    Hold(10);
    EXPECT_NEAR(X(), 90.0f, 0.01f) << "three hundredths of the segment per frame";
    EXPECT_EQ(m_path->m_button->color.a, 0.0f);
    Release();
    Updates(10);
    EXPECT_NEAR(X(), 90.0f, 0.01f);
    EXPECT_EQ(m_path->m_button->color.a, 1.0f);
    Hold(23);
    EXPECT_FALSE(m_path->HasSolved());
    Updates(1);
    EXPECT_TRUE(m_path->HasSolved());
    EXPECT_NEAR(X(), 297.0f, 0.01f) << "the frame that finds the end does not move the piece";
    Release();
    Updates(3);
    EXPECT_TRUE(Solved());
}

TEST_F(PathwayTest, AShownObstacleSendsThePieceBackAtDoubleSpeedAndAHiddenOneLetsItPass) {
    Obstacle(150, 100, 1);
    Obstacle(250, 0, 100);  // hidden from the first frame on
    Init();
    // Piece and rock are both 40 wide, so they meet when their centres are 40 apart, at x = 110.
    // Twelve frames bring the piece to 108 and the thirteenth goes past the meeting point.
    Hold(13);
    EXPECT_TRUE(m_path->IsRunningBack()) << "touched the shown obstacle";
    const float turnedAt = X();
    Updates(2);
    EXPECT_NEAR(X(), turnedAt - 36.0f, 0.01f) << "back at twice the speed, the held button has no say";
    Release();
    Updates(10);
    EXPECT_EQ(X(), 0.0f) << "back at the very start";
    EXPECT_FALSE(m_path->IsRunningBack());

    // Only the list entry goes and the rock's object stays on the board. The way is then free but
    // for the hidden rock at 250, and 40 frames cover the 34 the path needs.
    m_path->m_obstacles.erase(m_path->m_obstacles.begin());
    Hold(40);
    EXPECT_TRUE(m_path->HasSolved()) << "the hidden obstacle let it pass";
}

TEST_F(PathwayTest, APathWithoutWayPointsIsOneErrorAndNeverSolves) {
    m_path->m_wayPoints = {{0, 0}};
    Init();
    EXPECT_THAT(ErrorsWith("PuzzlePathway"),
                ::testing::ElementsAre(::testing::HasSubstr("fewer than two way points")));
    // A path of two points would be solved within these 40 frames.
    Hold(40);
    EXPECT_FALSE(m_path->HasSolved());
    EXPECT_FALSE(Solved());
}

// A path that turns up after its first 300 units.
TEST_F(PathwayTest, ThePieceIsSavedWhereItRestsAndStandsThereAfterARestart) {
    // The fixture's constructor has already built the first path, so that one only gets the extra
    // point below. The restarts need the whole path again, corner included.
    const auto build = [this] {
        Build();
        m_path->m_wayPoints.push_back({300, 300});
    };
    m_path->m_wayPoints.push_back({300, 300});
    Init();
    // The first segment takes about 34 held frames, so 45 carry the piece round the corner and
    // some way up the second.
    Hold(45);
    EXPECT_EQ(SavedState(), "") << "not while the button is held";
    Release();
    Updates(1);
    const Host::Vector2 rested = m_path->m_movingObj->Rect().anchoredPosition;
    EXPECT_EQ(rested.x, 300.0f);
    EXPECT_GT(rested.y, 0.0f) << "on the second segment";
    EXPECT_NE(SavedState(), "");
    Restart(build);
    EXPECT_EQ(m_path->m_movingObj->Rect().anchoredPosition, rested);
    // Both segments together need more than 60 held frames. Thirty are enough only because the
    // piece goes on from where it rested.
    Hold(30);
    EXPECT_TRUE(m_path->HasSolved()) << "the rest of the way from there";
    // Restart carries the whole record over, so the solved flag must go or the next rounds would
    // find the piece waiting at the end.
    Saved().m_hasSolved = false;

    // Three way points make segments 0 and 1, so segment 2 is past the end, and 1.5 is more than a
    // whole segment.
    for (const char* saved : {R"({"m_segment":2,"m_along":0.5})", R"({"m_segment":0,"m_along":1.5})"}) {
        SCOPED_TRACE(saved);
        RestartFrom(saved, build);
        EXPECT_EQ(X(), 0.0f);
        EXPECT_THAT(m_log.Warnings(), ::testing::ElementsAre(::testing::HasSubstr("off its path")));
    }
    // A record with text where a number belongs is an error, not a warning, but the piece still
    // starts at the beginning.
    RestartFrom(R"({"m_segment":"one"})", build);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_THAT(m_log.Errors(), ::testing::ElementsAre(::testing::HasSubstr("cannot be read")));
}

TEST_F(PathwayTest, ARestoredPathwayWaitsAtTheEnd) {
    Saved().m_hasSolved = true;
    Init();
    EXPECT_EQ(X(), 300.0f);
    Hold(10);
    EXPECT_EQ(X(), 300.0f);
}

}  // namespace

namespace {

using namespace PuzzleFakes;
using Host::Vector2;

// `duskmoor check` runs these on every grid the content places.
std::vector<std::string> RunCheck(const char* type, Host::Component& component, bool problems) {
    // The check is found by its type name. A missing one fails the expectation, and the test below
    // keeps the call from going through a null pointer.
    const auto* check = Host::ComponentRegistry::Instance().CheckOf(type);
    EXPECT_NE(check, nullptr) << type;
    Host::ContentCheck out("f: $");
    if (check) (*check)(component, out);
    return problems ? out.Problems() : out.Warnings();
}

// A solvable grid reports its count among the warnings, while a grid that cannot be solved lands
// among the problems, so each half asks for the other list.
TEST_F(SlideGridTest, TheContentCheckPrintsTheFewestSlidesAndRefusesTheWrongParity) {
    Build("0123456.7");
    EXPECT_THAT(RunCheck("PuzzleSlideGrid", *m_grid, false),
                ::testing::ElementsAre("f: $: solvable in 1 slides at least"));
    Build("10234567.");
    EXPECT_THAT(RunCheck("PuzzleSlideGrid", *m_grid, true),
                ::testing::ElementsAre(::testing::HasSubstr("wrong parity")));
}

// Stage 0 takes two rolls, down and right, and stage 1 takes one to the left, three in all.
TEST_F(RollingTest, TheContentCheckPrintsTheFewestRollsAndRefusesAGoalOutOfReach) {
    EXPECT_THAT(RunCheck("PuzzleGridRolling", *m_rolling, false),
                ::testing::ElementsAre("f: $: solvable in 3 rolls at least over 2 stages"));
    // Stage 1 has no rocks, so a roll from (3, 2) can only run off the floor, and neither its row
    // nor its column crosses (1, 1).
    m_rolling->m_stages[1].m_goal = {1, 1};
    EXPECT_THAT(RunCheck("PuzzleGridRolling", *m_rolling, true),
                ::testing::ElementsAre("f: $: stage 1: no rolls bring the ball to its goal"));
}

}  // namespace
