#pragma once
// The diary: pages that tell the story and carry clues, collected in the rooms and read on the
// diary screen, one page at a time.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/SfxData.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "puzzle/IPuzzleEntity.h"
#include "puzzle/PuzzleableInterfaces.h"
#include "serialization/CPersister.h"
#include "tapquest/ITQGameController.h"

namespace Velmora {
class SfxManager;
}
namespace Velmora::Locale {
class LocalizationManager;
}
namespace Velmora::UI {
class CTappable;
}

namespace Velmora::Tapquest {

class InventoryController;

enum class DiaryType { Diary = 0, NoteSolution = 1 };

struct DiaryUnitData {
    std::string m_id;
    DiaryUnitData() = default;
    explicit DiaryUnitData(std::string id) : m_id(std::move(id)) {}
    void Fields(Host::FieldVisitor& v) { v("m_id", m_id); }
};

// The save file "notediarydata.txt": the pages in the order they were found.
struct NoteDiaryData {
    std::vector<DiaryUnitData> m_units;
    bool Exists(const std::string& id) const;
    void Fields(Host::FieldVisitor& v) { v("m_units", m_units); }
};

class NoteDiaryPersister final : public Serialization::CPersister<NoteDiaryData> {
public:
    static constexpr Serialization::PersisterFile kFile{"notediarydata", "note diary",
                                                        Serialization::ResetPolicy::NewRecord};
    static std::string GetPath() { return kFile.Path(); }
    NoteDiaryPersister() : CPersister(kFile) {}

    bool AddDiaryUnit(const DiaryUnitData& unit);
    std::optional<DiaryUnitData> GetNext();
    std::optional<DiaryUnitData> GetPrev();
    std::optional<DiaryUnitData> GetLast();
    int ReadingPosition() const { return m_curShowingIdx; }
    // A new game empties the list, and the reading position goes back to its start with it.
    void Reset(Serialization::IDataSerializer& serializer) override;

private:
    int m_curShowingIdx = 0;
};

// The save file "notesolutiondata.txt": the solved clues a puzzle may need, in the order found.
class NoteSolutionPersister final : public Serialization::CPersister<NoteDiaryData> {
public:
    static constexpr Serialization::PersisterFile kFile{"notesolutiondata", "note solution",
                                                        Serialization::ResetPolicy::NewRecord};
    static std::string GetPath() { return kFile.Path(); }
    NoteSolutionPersister() : CPersister(kFile) {}
    bool Exists(const std::string& id) const { return m_model.Exists(id); }
    bool AddDiaryUnit(const DiaryUnitData& unit) {
        if (m_model.Exists(unit.m_id)) return false;
        m_model.m_units.push_back(unit);
        return true;
    }
};

class DiaryController;

class DiaryView final : public Host::Component {
public:
    void SetupDiary(DiaryController& controller) { m_diaryController = &controller; }
    void ShowDiary(const std::string& text);
    void Clear();
    bool IsDiaryShowing() const { return m_isShowing; }
    // Bound to the page-turn buttons.
    void ShowNext();
    void ShowPrev();
    void Fields(Host::FieldVisitor& v) override { v("m_diaryText", m_diaryText); }

    Host::Text* m_diaryText = nullptr;

private:
    DiaryController* m_diaryController = nullptr;
    bool m_isShowing = false;
};

class DiaryController final : public Host::Component, public ITQSubGameController {
public:
    void StartSubGameController(ISceneStarter& sceneStarter, ITQGameController& gameController) override;
    void UpdateSubGameController(float) override {}
    bool AddDiary(DiaryType type, const std::string& id);
    void ShowLast();
    void ShowNext(DiaryType type);
    void ShowPrev(DiaryType type);
    std::string GetLocaleText(const std::string& id) const;
    void PlayTurnPageSound();
    void Fields(Host::FieldVisitor& v) override {
        v("m_diaryView", m_diaryView);
        v("m_turnPageSound", m_turnPageSound);
    }

    DiaryView* m_diaryView = nullptr;
    SfxData m_turnPageSound;

private:
    NoteDiaryPersister* m_persister = nullptr;
    Locale::LocalizationManager* m_localeManager = nullptr;
    SfxManager* m_sfxManager = nullptr;
};

// A diary page lying in a room: a tap (or, automatically, a moment after it may be played)
// puts it in the diary.
class TQPickDiary final : public Host::Component,
                          public Puzzle::IPuzzleableVariant,
                          public Puzzle::IPuzzleableSolveCondition {
public:
    TQPickDiary();
    ~TQPickDiary() override;
    void StartVariant(ISceneStarter& sceneStarter, Puzzle::IPuzzleableCore& puzzleable) override;
    void UpdateVariant(float dt) override;
    bool HasSolved() const override { return m_hasSolved; }
    void ForceSolve() override {}
    void Pick();
    void Fields(Host::FieldVisitor& v) override {
        v("m_id", m_id);
        v("m_isAutoPick", m_isAutoPick);
    }

    std::string m_id;
    bool m_isAutoPick = false;
    float m_pickDelayTime = 0.3f;

private:
    Puzzle::IPuzzleableCore* m_puzzleable = nullptr;
    DiaryController* m_diaryController = nullptr;
    InventoryController* m_inventoryController = nullptr;
    std::unique_ptr<UI::CTappable> m_tap;
    std::optional<float> m_pickDelay;
    bool m_hasSolved = false;
};

// A solved clue lying in a room, collected with a tap (on an object that may also hold an
// item: one tap takes both).
class TQPickNoteSolution final : public Host::Component,
                                 public Puzzle::IPuzzleableVariant,
                                 public Puzzle::IPuzzleableSolveCondition {
public:
    TQPickNoteSolution();
    ~TQPickNoteSolution() override;
    void StartVariant(ISceneStarter& sceneStarter, Puzzle::IPuzzleableCore& puzzleable) override;
    void UpdateVariant(float) override {}
    bool HasSolved() const override { return m_hasSolved; }
    void ForceSolve() override {}
    void Pick();
    void Fields(Host::FieldVisitor& v) override { v("m_noteSolutionId", m_noteSolutionId); }

    std::string m_noteSolutionId;

private:
    Puzzle::IPuzzleableCore* m_puzzleable = nullptr;
    NoteSolutionPersister* m_persister = nullptr;
    std::unique_ptr<UI::CTappable> m_tap;
    bool m_hasSolved = false;
};

// The puzzle counts as solved only once the player holds the note solution.
class TQNeedNoteSolution final : public Host::Component,
                                 public Puzzle::IPuzzleEntityListener,
                                 public Puzzle::IPuzzleableSolveCondition {
public:
    void InitObserver(Puzzle::IPuzzleEntity&, ISceneStarter& sceneStarter) override;
    bool HasSolved() const override { return m_notePersister && m_notePersister->Exists(m_noteSolutionId); }
    void ForceSolve() override {}
    void Fields(Host::FieldVisitor& v) override { v("m_noteSolutionId", m_noteSolutionId); }

    std::string m_noteSolutionId;

private:
    NoteSolutionPersister* m_notePersister = nullptr;
};

}  // namespace Velmora::Tapquest
