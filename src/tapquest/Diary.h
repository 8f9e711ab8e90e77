#pragma once
// The diary: pages that tell the story and carry clues, and note solutions (the solved clues a
// puzzle may need), collected in the rooms and read on the diary screen, one at a time, each
// kind in a view of its own behind its own tab.
#include <map>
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

// The save file "notesolutiondata.txt": the note solutions in the order they were found.
struct NoteSolutionData {
    std::vector<DiaryUnitData> m_units;
    bool Exists(const std::string& id) const;
    void Fields(Host::FieldVisitor& v) { v("m_units", m_units); }
};

class IDiaryPersister {
public:
    virtual ~IDiaryPersister() = default;
    virtual bool AddDiaryUnit(const DiaryUnitData& unitData) = 0;
    virtual std::optional<DiaryUnitData> GetNext() = 0;
    virtual std::optional<DiaryUnitData> GetPrev() = 0;
    virtual std::optional<DiaryUnitData> GetLast() = 0;
    virtual size_t Count() const = 0;
    virtual int ReadingPosition() const = 0;
};

// One ordered list of collected ids with a reading position (not saved) that the page-turn
// buttons move.
template <class Record>
class DiaryListPersister : public Serialization::CPersister<Record>, public IDiaryPersister {
public:
    explicit DiaryListPersister(const Serialization::PersisterFile& file)
        : Serialization::CPersister<Record>(file) {}

    void Init(Serialization::IDataSerializer& serializer) override;
    // A new game empties the list, and the reading position goes back to its start with it.
    void Reset(Serialization::IDataSerializer& serializer) override;

    bool AddDiaryUnit(const DiaryUnitData& unitData) override;
    std::optional<DiaryUnitData> GetNext() override;
    std::optional<DiaryUnitData> GetPrev() override;
    std::optional<DiaryUnitData> GetLast() override;
    size_t Count() const override { return this->m_model.m_units.size(); }
    bool Exists(const std::string& id) const { return this->m_model.Exists(id); }
    int ReadingPosition() const override { return m_curShowingIdx; }

private:
    int m_curShowingIdx = 0;
};

class NoteDiaryPersister final : public DiaryListPersister<NoteDiaryData> {
public:
    static constexpr Serialization::PersisterFile kFile{"notediarydata", "note diary",
                                                        Serialization::ResetPolicy::NewRecord};
    static std::string GetPath() { return kFile.Path(); }
    NoteDiaryPersister() : DiaryListPersister(kFile) {}
};

class NoteSolutionPersister final : public DiaryListPersister<NoteSolutionData> {
public:
    static constexpr Serialization::PersisterFile kFile{"notesolutiondata", "note solution",
                                                        Serialization::ResetPolicy::NewRecord};
    static std::string GetPath() { return kFile.Path(); }
    NoteSolutionPersister() : DiaryListPersister(kFile) {}
};

class DiaryController;

// One view of the diary screen: it shows one collected unit of its kind at a time.
class IDiaryView {
public:
    virtual ~IDiaryView() = default;
    virtual DiaryType Type() const = 0;
    virtual bool IsDiaryShowing() const = 0;
    virtual void SetupDiary(DiaryController& controller) = 0;
    virtual void SetActive(bool flag) = 0;
    virtual void ShowDiary(const std::string& id) = 0;
    virtual void UpdateDiaryView(float dt) = 0;
    // Shows nothing (after a new game emptied the list).
    virtual void Clear() = 0;
    // "2 / 3": where the reader is among the collected entries; nothing while there are none.
    virtual void ShowPageNumber(int number, int count) = 0;
};

// The page number line both views share.
void WritePageNumber(Host::Text* text, int number, int count);

// The pages: the text of one page.
class DiaryView final : public Host::Component, public IDiaryView {
public:
    DiaryType Type() const override { return DiaryType::Diary; }
    bool IsDiaryShowing() const override { return m_isShowing; }
    void SetupDiary(DiaryController& controller) override;
    void SetActive(bool flag) override { Object().SetActive(flag); }
    void ShowDiary(const std::string& id) override;
    void UpdateDiaryView(float) override {}
    void Clear() override;
    void ShowPageNumber(int number, int count) override { WritePageNumber(m_pageNumber, number, count); }
    // Bound to the page-turn buttons.
    void ShowNext();
    void ShowPrev();
    void Fields(Host::FieldVisitor& v) override {
        v("m_diaryText", m_diaryText);
        v("m_emptyText", m_emptyText);
        v("m_pageNumber", m_pageNumber);
    }

    Host::Text* m_diaryText = nullptr;
    // Shown while the view has nothing to show ("no pages yet"); optional.
    Host::SceneObject* m_emptyText = nullptr;
    // Optional.
    Host::Text* m_pageNumber = nullptr;

private:
    DiaryController* m_diaryController = nullptr;
    bool m_isShowing = false;
};

// A prepared note-solution picture; its object (and what it holds) is shown while it is read.
class DiaryUnit final : public Host::Component {
public:
    void Setup() {}
    void Show(bool flag) { Object().SetActive(flag); }
    void UpdateDiaryUnitView(float) {}
    bool IsPlaying() const { return false; }
    void Fields(Host::FieldVisitor& v) override { v("m_id", m_id); }

    std::string m_id;
};

// The note solutions: one of the prepared pictures below the unit group.
class NoteSolutionView final : public Host::Component, public IDiaryView {
public:
    DiaryType Type() const override { return DiaryType::NoteSolution; }
    bool IsDiaryShowing() const override { return m_isShowing; }
    void SetupDiary(DiaryController& controller) override;
    void SetActive(bool flag) override { Object().SetActive(flag); }
    void ShowDiary(const std::string& id) override;
    void UpdateDiaryView(float dt) override;
    void Clear() override;
    void ShowPageNumber(int number, int count) override { WritePageNumber(m_pageNumber, number, count); }
    void ShowNext();
    void ShowPrev();
    DiaryUnit* CurShowing() const { return m_curShowing; }
    void Fields(Host::FieldVisitor& v) override {
        v("m_unitGroup", m_unitGroup);
        v("m_emptyText", m_emptyText);
        v("m_pageNumber", m_pageNumber);
    }

    Host::SceneObject* m_unitGroup = nullptr;
    Host::SceneObject* m_emptyText = nullptr;
    Host::Text* m_pageNumber = nullptr;

private:
    DiaryController* m_diaryController = nullptr;
    std::map<std::string, DiaryUnit*> m_units;
    DiaryUnit* m_curShowing = nullptr;
    bool m_isShowing = false;
};

class DiaryController final : public Host::Component, public ITQSubGameController {
public:
    void StartSubGameController(ISceneStarter& sceneStarter, ITQGameController& gameController) override;
    void UpdateSubGameController(float dt) override;
    bool AddDiary(DiaryType type, const std::string& id);
    void ShowView(DiaryType diaryType);
    void ShowLast();
    void ShowNext(DiaryType type);
    void ShowPrev(DiaryType type);
    // Bound to the diary screen's tabs.
    void ShowNoteDiary();
    void ShowNoteSolution();
    std::string GetLocaleText(const std::string& id) const;
    void PlayTurnPageSound();
    IDiaryView* GetView(DiaryType type) const;
    DiaryType ShownView() const { return m_shownView; }
    void Fields(Host::FieldVisitor& v) override {
        v("m_diaryViews", m_diaryViews);
        v("m_defaultShowing", m_defaultShowing);
        v("m_turnPageSound", m_turnPageSound);
    }

    std::vector<Host::SceneObject*> m_diaryViews;
    DiaryType m_defaultShowing = DiaryType::Diary;
    SfxData m_turnPageSound;

private:
    IDiaryPersister* GetPersister(DiaryType type) const;
    void UpdatePageNumber(DiaryType type);

    std::map<DiaryType, IDiaryView*> m_diaryCollections;
    std::map<DiaryType, IDiaryPersister*> m_diaryPersisters;
    DiaryType m_shownView = DiaryType::Diary;
    Locale::LocalizationManager* m_localeManager = nullptr;
    SfxManager* m_sfxManager = nullptr;
};

// What a diary page and a note solution lying in a room share: a tap (or, automatically, a
// moment after the puzzle may be played) puts it in the diary and the bar announces it.
class TQPickWriting : public Host::Component,
                      public Puzzle::IPuzzleableVariant,
                      public Puzzle::IPuzzleableSolveCondition {
public:
    TQPickWriting();
    ~TQPickWriting() override;
    void StartVariant(ISceneStarter& sceneStarter, Puzzle::IPuzzleableCore& puzzleable) override;
    void UpdateVariant(float dt) override;
    bool HasSolved() const override { return m_hasSolved; }
    void ForceSolve() override {}
    void Pick();

    bool m_isAutoPick = false;
    float m_pickDelayTime = 0.3f;

protected:
    virtual DiaryType PickType() const = 0;
    virtual const std::string& PickId() const = 0;
    // Whether a tap collects it while its puzzle cannot be played yet.
    virtual bool TapsWhileBlocked() const = 0;
    // Whether its object goes away once picked (a page does; a note on an item leaves that to
    // the item).
    virtual bool HidesOnPick() const = 0;

private:
    Puzzle::IPuzzleableCore* m_puzzleable = nullptr;
    DiaryController* m_diaryController = nullptr;
    InventoryController* m_inventoryController = nullptr;
    std::unique_ptr<UI::CTappable> m_tap;
    std::optional<float> m_pickDelay;
    bool m_hasSolved = false;
};

// A diary page lying in a room; it goes away once picked.
class TQPickDiary final : public TQPickWriting {
public:
    void Fields(Host::FieldVisitor& v) override {
        v("m_id", m_id);
        v("m_isAutoPick", m_isAutoPick);
        v("m_type", m_type);
    }

    std::string m_id;
    DiaryType m_type = DiaryType::Diary;

protected:
    DiaryType PickType() const override { return m_type; }
    const std::string& PickId() const override { return m_id; }
    bool TapsWhileBlocked() const override { return true; }
    bool HidesOnPick() const override { return true; }
};

// A solved clue lying in a room (on an object that may also hold an item: one tap takes both).
// It waits for its puzzle to be playable, so a note behind a lock is not taken through it.
class TQPickNoteSolution final : public TQPickWriting {
public:
    void Fields(Host::FieldVisitor& v) override {
        v("m_noteSolutionId", m_noteSolutionId);
        v("m_isAutoPick", m_isAutoPick);
    }

    std::string m_noteSolutionId;

protected:
    DiaryType PickType() const override { return DiaryType::NoteSolution; }
    const std::string& PickId() const override { return m_noteSolutionId; }
    bool TapsWhileBlocked() const override { return false; }
    bool HidesOnPick() const override { return false; }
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
