#pragma once
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "puzzle/IPuzzleEntity.h"
#include "puzzle/PuzzleableInterfaces.h"
#include "tween/ITween.h"

namespace Velmora::Puzzle {

// The root of one puzzle view (a room, a close-up, a drawer). Groups the puzzleables inside
// it, owns the messenger everything in the entity and its container talk through, shows and
// hides itself with its "puzshow" / "puzhide" tweens, and is solved once all its
// puzzleables are.
class PuzzleEntity : public Host::Component, public IPuzzleEntity, public Tween::ITweenListener {
public:
    static inline const std::string ShowTweenId = "puzshow";
    static inline const std::string HideTweenId = "puzhide";

    // ---- IPuzzleEntity ----
    PuzzleEntityData& PuzEntityData() override { return *m_puzzleEntityData; }
    bool IsBusy() const override;
    void AddPuzzleEntityObserver(IObserver<>* observer) override { m_messenger.AddObserver(observer); }
    CMessenger& EntityMessenger() override { return m_messenger; }

    // Once, by the container right after it creates the entity. `data` is the record in the
    // scene's saved data; the entity keeps pointing at it, so it must outlive the entity.
    void InitPuzzleEntity(ISceneStarter& sceneStarter, PuzzleEntityData& data);
    // Every frame while this entity is the one its container shows.
    void UpdatePuzzleEntity(float dt);
    // All puzzleables solved; marks the entity solved (and says so) the first time.
    bool CheckAllPuzzleableSolved();
    bool CheckPuzzleableSolved(const std::string& id) const;
    template <class T>
    void AddPuzzleObserver(T* obj) {
        if (auto* observer = dynamic_cast<IObserver<>*>(obj)) m_messenger.AddObserver(observer);
    }
    // The entity as authored, for the scene builder: this record's values, the root object's
    // name as template name, and every puzzleable's record in hierarchy order.
    PuzzleEntityData GetSceneBuilderData();

    // ---- ITweenListener (the entity's own tweens) ----
    void WillPlayTween(const std::string& tweenId) override;
    void DidPlayTween(const std::string& tweenId) override;

    Tween::ITween* OnShowTween() const { return m_onShowTween; }
    Tween::ITween* OnHideTween() const { return m_onHideTween; }
    IPuzzleable* GetPuzzleable(const std::string& id) const;
    size_t PuzzleableCount() const { return m_puzzleables.size(); }

    void Fields(Host::FieldVisitor& v) override { v("m_puzzleEntityData", m_contentData); }

protected:
    void BeforeBroadcast() override;

private:
    struct Entry {
        std::string id;
        IPuzzleable* puzzleable = nullptr;
        bool initialised = false;
    };
    Entry* FindEntry(const std::string& id);
    const std::string& TemplateName() const;

    PuzzleEntityData m_contentData;
    PuzzleEntityData* m_puzzleEntityData = &m_contentData;
    std::vector<Entry> m_puzzleables;  // in hierarchy order
    std::vector<IPuzzleEntityListener*> m_puzzleListeners;
    CMessenger m_messenger;
    Tween::ITween* m_onShowTween = nullptr;
    Tween::ITween* m_onHideTween = nullptr;
};

}  // namespace Velmora::Puzzle
