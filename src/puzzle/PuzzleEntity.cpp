/*
 * Runs one puzzle view from its saved record: pairs the puzzleables found in the hierarchy with
 * their saved states and starts them. InitPuzzleEntity has to come first, since it points the
 * entity at the record and fills the list that the update, busy and solved checks walk. Events
 * sent with BroadcastPuzzleEntityEvent pass through BeforeBroadcast, where an unsolved entity
 * notices that its last puzzleable has been solved. The entity also listens to its own two tweens
 * and turns them into show and hide events and active state.
 */
#include "puzzle/PuzzleEntity.h"

#include <algorithm>

#include "platform/Log.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/PuzzleTweens.h"

namespace Velmora::Puzzle {

void PuzzleEntity::InitPuzzleEntity(ISceneStarter& sceneStarter, PuzzleEntityData& data) {
    m_puzzleEntityData = &data;
    const std::string& entityId = data.m_id;

    for (IPuzzleable* puzzleable : GetComponentsInChildren<IPuzzleable>(true)) {
        const std::string& id = puzzleable->PuzzleData().m_id;
        if (FindEntry(id)) {
            // Saved records are matched by id: a second puzzleable under the same id could
            // never get its own state, so it stays out of the entity.
            Host::Log::Error("puzzle entity " + entityId + ": duplicate puzzleable id \"" + id +
                             "\", ignored");
            continue;
        }
        m_puzzleables.push_back({id, puzzleable, false});
    }

    // Listeners come before any puzzleable: components that are both a listener and a variant
    // build their parts in InitObserver and rely on that in StartVariant.
    for (IPuzzleEntityListener* listener : GetComponentsInChildren<IPuzzleEntityListener>(true)) {
        listener->InitObserver(*this, sceneStarter);
        if (std::find(m_puzzleListeners.begin(), m_puzzleListeners.end(), listener) ==
            m_puzzleListeners.end())
            m_puzzleListeners.push_back(listener);
    }

    // Entries are added only in the first loop, so the pointers FindEntry hands out stay valid
    // here.
    for (PuzzleableData& record : data.m_puzzleables) {
        Entry* entry = FindEntry(record.m_id);
        if (!entry) {
            Host::Log::Error("puzzle entity " + entityId + ": saved puzzleable \"" + record.m_id +
                             "\" matches no puzzleable of template " + TemplateName() + ", ignored");
            continue;
        }
        if (entry->initialised) {
            Host::Log::Error("puzzle entity " + entityId + ": second saved record for puzzleable \"" +
                             record.m_id + "\", ignored");
            continue;
        }
        // The saved state goes in before Init, so the puzzleable starts with it in place; the flag
        // then lets UpdatePuzzleEntity run it.
        entry->puzzleable->SetPuzzleData(record);
        entry->puzzleable->Init(sceneStarter, *this);
        entry->initialised = true;
    }
    for (const Entry& entry : m_puzzleables)
        if (!entry.initialised)
            Host::Log::Error("puzzle entity " + entityId + ": puzzleable \"" + entry.id +
                             "\" has no saved record; it stays idle");

    TakeShowHideTweens(Object(), ShowTweenId, HideTweenId, this, m_onShowTween, m_onHideTween);
    // The container switches with these two; it copes without them, but the template is wrong.
    if (!m_onShowTween)
        Host::Log::Error("puzzle entity " + entityId + ": template " + TemplateName() + " has no \"" +
                         ShowTweenId + "\" tween");
    if (!m_onHideTween)
        Host::Log::Error("puzzle entity " + entityId + ": template " + TemplateName() + " has no \"" +
                         HideTweenId + "\" tween");

    // This runs the solved check too: if both of two puzzleables were saved as solved but the
    // entity was not, the solved event goes out ahead of the start event, unless the entity is
    // always accessible.
    BroadcastPuzzleEntityEvent(StartPuzzleEntityEv(entityId));
}

void PuzzleEntity::UpdatePuzzleEntity(float dt) {
    // A puzzleable without a saved record was never given its entity: it must not run.
    for (const Entry& entry : m_puzzleables)
        if (entry.initialised) entry.puzzleable->UpdatePuzzleable(dt);
}

bool PuzzleEntity::IsBusy() const {
    for (const Entry& entry : m_puzzleables)
        if (entry.puzzleable->IsBusy()) return true;
    return false;
}

void PuzzleEntity::BeforeBroadcast() {
    if (!m_puzzleEntityData->m_hasSolved) CheckAllPuzzleableSolved();
}

// Puzzleables without a saved record count too, and an entity with no puzzleables passes the loop
// at once. An always accessible entity then answers true without being marked or sending the
// solved event.
bool PuzzleEntity::CheckAllPuzzleableSolved() {
    for (const Entry& entry : m_puzzleables)
        if (!entry.puzzleable->PuzzleData().m_hasSolved) return false;
    if (m_puzzleEntityData->m_isAlwaysAccessible) return true;
    // Set first: the broadcast below must not check again.
    m_puzzleEntityData->m_hasSolved = true;
    BroadcastPuzzleEntityEvent(OnSolvedPuzzleEntityEv(m_puzzleEntityData->m_id));
    return true;
}

// An unknown id counts as unsolved here, whereas the container's HasPuzzleEntitySolved answers
// true for an id it does not hold.
bool PuzzleEntity::CheckPuzzleableSolved(const std::string& id) const {
    IPuzzleable* puzzleable = GetPuzzleable(id);
    return puzzleable && puzzleable->PuzzleData().m_hasSolved;
}

IPuzzleable* PuzzleEntity::GetPuzzleable(const std::string& id) const {
    for (const Entry& entry : m_puzzleables)
        if (entry.id == id) return entry.puzzleable;
    return nullptr;
}

PuzzleEntity::Entry* PuzzleEntity::FindEntry(const std::string& id) {
    for (Entry& entry : m_puzzleables)
        if (entry.id == id) return &entry;
    return nullptr;
}

const std::string& PuzzleEntity::TemplateName() const {
    return m_puzzleEntityData->m_prefabName.empty() ? Object().Name() : m_puzzleEntityData->m_prefabName;
}

// Walks the hierarchy instead of m_puzzleables, so it does not depend on InitPuzzleEntity; before
// that call the record is the entity's own m_contentData.
PuzzleEntityData PuzzleEntity::GetSceneBuilderData() {
    PuzzleEntityData data = PuzzleEntityData::CopyWithoutPuzzleables(*m_puzzleEntityData);
    data.m_prefabName = Object().Name();
    for (IPuzzleable* puzzleable : GetComponentsInChildren<IPuzzleable>(true))
        data.m_puzzleables.push_back(puzzleable->PuzzleData());
    return data;
}

// An id other than the show id counts as hiding. A hiding entity is left active here so that its
// tween can be seen; DidPlayTween switches it off.
void PuzzleEntity::WillPlayTween(const std::string& tweenId) {
    const bool isShow = tweenId == ShowTweenId;
    BroadcastPuzzleEntityEvent(WillShowPuzzleEntityEv(m_puzzleEntityData->m_id, isShow));
    if (isShow) {
        Object().SetActive(true);
        Object().SetAsLastSibling();
    }
}

void PuzzleEntity::DidPlayTween(const std::string& tweenId) {
    const bool isShow = tweenId == ShowTweenId;
    // Sent before the active state changes, so a hiding entity is not yet switched off at this
    // point.
    BroadcastPuzzleEntityEvent(DidShowPuzzleEntityEv(m_puzzleEntityData->m_id, isShow));
    Object().SetActive(isShow);
}

}  // namespace Velmora::Puzzle
