/*
 * Builds the entities of a scene and decides which one is on show. Setup has to run before
 * PopulatePuzzleEntity, which instantiates a template, initialises the entity and subscribes the
 * container to its events. A switch request travels from an entity's messenger into ReceiveMessage
 * and on to SwitchPuzzleEntity, which starts the show and hide tweens that UpdatePuzzleContainer
 * advances. While tweens play or the shown entity is busy, CanInteract refuses further switches.
 */
#include "puzzle/PuzzleEntityContainer.h"

#include "platform/Content.h"
#include "platform/Log.h"
#include "platform/LogText.h"
#include "platform/Resources.h"
#include "puzzle/PuzzleConstants.h"
#include "puzzle/PuzzleEntity.h"
#include "puzzle/PuzzleSfx.h"
#include "puzzle/PuzzleTweens.h"

namespace Velmora::Puzzle {

// Simultaneous, because a switch adds the show tween of one entity and the hide tween of another,
// and both run side by side.
PuzzleEntityContainer::PuzzleEntityContainer()
    : m_tweener(std::make_unique<Tween::CTweenChainer>(Tween::TweenerType::Simultaneous)) {}

PuzzleEntityContainer::~PuzzleEntityContainer() = default;

void PuzzleEntityContainer::Setup(ISceneStarter& sceneStarter) {
    m_sceneStarter = &sceneStarter;
    m_sfxManager = PuzzleSfx::Find(sceneStarter);
    TakeShowHideTweens(Object(), ShowTweenId, HideTweenId, this, m_onShowTween, m_onHideTween);
    m_puzzleEntities.clear();
    m_showingPuzzleEntity = nullptr;
    m_tweener = std::make_unique<Tween::CTweenChainer>(Tween::TweenerType::Simultaneous);
}

IPuzzleEntity* PuzzleEntityContainer::PopulatePuzzleEntity(const std::string& path, PuzzleEntityData& data,
                                                           int index) {
    // Solved entities are never created again.
    if (data.m_hasSolved && !data.m_isAlwaysAccessible) return nullptr;

    // Template names come from save files: only a plain name inside the template folder.
    if (!Host::Files::IsPlainName(data.m_prefabName)) {
        Host::Log::Error("puzzle entity " + data.m_id + ": template name \"" + data.m_prefabName +
                         "\" is not a plain name, entity skipped");
        return nullptr;
    }
    if (!m_sceneStarter) {
        Host::Log::Error("puzzle container " + Object().Path() + " used before Setup, entity " + data.m_id +
                         " skipped");
        return nullptr;
    }
    if (GetPuzzleEntity(data.m_id)) {
        Host::Log::Error("puzzle entity " + data.m_id + ": a second record with this id, entity skipped");
        return nullptr;
    }
    const std::string templatePath = path + "/" + data.m_prefabName;
    if (!Host::Content::TemplateExists(templatePath)) {
        Host::Log::Error("puzzle entity " + data.m_id + ": missing template " + Host::Quote(templatePath));
        return nullptr;
    }
    Host::SceneObject* instance = Host::Content::Instantiate(templatePath, &Object());
    if (!instance) return nullptr;  // the content reader has said why
    instance->SetName(data.m_prefabName);
    instance->SetActive(false);

    auto* entity = instance->GetComponent<PuzzleEntity>();
    if (!entity) {
        Host::Log::Error("puzzle entity " + data.m_id + ": template '" + templatePath +
                         "' has no PuzzleEntity on its root, entity skipped");
        instance->Destroy();
        return nullptr;
    }
    entity->InitPuzzleEntity(*m_sceneStarter, data);
    m_puzzleEntities.emplace_back(data.m_id, entity);

    // The first entity appears without a tween, so no will-show or did-show event is sent for it;
    // entities with other indexes stay inactive until a switch.
    if (index == 0) {
        instance->SetActive(true);
        instance->SetAsLastSibling();
        m_showingPuzzleEntity = entity;
    }
    entity->AddPuzzleEntityObserver(this);
    return entity;
}

// The entity being switched to is already updated while its tween plays, because
// m_showingPuzzleEntity changes as soon as the switch starts.
void PuzzleEntityContainer::UpdatePuzzleContainer(float dt) {
    m_tweener->Update(dt);
    if (m_showingPuzzleEntity) m_showingPuzzleEntity->UpdatePuzzleEntity(dt);
}

// With nothing on show and no tween playing the answer is true. For the log, 60 calls in one busy
// stretch give one line; the same entity is named again only after a call that found it calm has
// cleared m_reportedBusy.
bool PuzzleEntityContainer::CanInteract() {
    if (m_tweener->IsPlaying()) return false;
    if (!m_showingPuzzleEntity || !m_showingPuzzleEntity->IsBusy()) {
        m_reportedBusy = nullptr;
        return true;
    }
    // Asked every frame by whoever waits for the scene to calm down: one line per busy
    // stretch says as much as one line per frame.
    if (PuzzleConstants::IsDebugMode && m_reportedBusy != m_showingPuzzleEntity) {
        Host::Log::Info(m_showingPuzzleEntity->PuzEntityData().m_id + " is busy!");
        m_reportedBusy = m_showingPuzzleEntity;
    }
    return false;
}

bool PuzzleEntityContainer::SwitchPuzzleEntity(const std::string& id) {
    if (!CanInteract()) return false;
    PuzzleEntity* target = GetPuzzleEntity(id);
    if (!target) {
        if (PuzzleConstants::IsDebugMode) Host::Log::Info("cant switch to puzzle entity with id = " + id);
        return false;
    }
    const PuzzleEntityData& data = target->PuzEntityData();
    // An entity solved during play stays in the list, but once left it cannot be opened again
    // unless it is always accessible.
    if (data.m_hasSolved && !data.m_isAlwaysAccessible) return false;
    // Showing and hiding the same entity at once would leave it hidden while it counts as shown.
    if (target == m_showingPuzzleEntity) return false;

    PuzzleEntity* previous = m_showingPuzzleEntity;
    PlayEntityTween(*target, true);
    if (previous) PlayEntityTween(*previous, false);
    m_showingPuzzleEntity = target;
    return true;
}

void PuzzleEntityContainer::PlayEntityTween(PuzzleEntity& entity, bool show) {
    Tween::ITween* tween = show ? entity.OnShowTween() : entity.OnHideTween();
    if (tween) {
        m_tweener->AddAndPlay(tween);
        return;
    }
    // The template lacks the tween (reported when the entity was built): switch at once,
    // with the same notifications a zero-length tween would give.
    const std::string& id = show ? PuzzleEntity::ShowTweenId : PuzzleEntity::HideTweenId;
    // The tweener is not involved, so this half of the switch does not hold up CanInteract.
    entity.WillPlayTween(id);
    entity.DidPlayTween(id);
}

bool PuzzleEntityContainer::HasPuzzleEntitySolved(const std::string& puzzleId) const {
    PuzzleEntity* entity = GetPuzzleEntity(puzzleId);
    return !entity || entity->PuzEntityData().m_hasSolved;
}

// Entities skipped as solved when the scene was populated are not in the list: of three records
// with one solved for good, two are tested. An empty list gives true.
bool PuzzleEntityContainer::HasAllPuzzleEntitySolved() const {
    for (const auto& [id, entity] : m_puzzleEntities)
        if (!entity->PuzEntityData().m_hasSolved) return false;
    return true;
}

void PuzzleEntityContainer::FlushPuzzleEntities() {
    // Stopped first, because the tweener may still be playing tweens of the entities destroyed
    // next.
    m_tweener->Stop();
    for (const auto& [id, entity] : m_puzzleEntities) entity->Object().Destroy();
    m_puzzleEntities.clear();
    m_showingPuzzleEntity = nullptr;
    // Compared by address only, so a leftover value could match a later entity and swallow its
    // busy line.
    m_reportedBusy = nullptr;
}

PuzzleEntity* PuzzleEntityContainer::GetPuzzleEntity(const std::string& id) const {
    for (const auto& [entityId, entity] : m_puzzleEntities)
        if (entityId == id) return entity;
    return nullptr;
}

void PuzzleEntityContainer::ReceiveMessage(SwitchPuzzleEntityEv ev) {
    if (SwitchPuzzleEntity(ev.m_id)) PuzzleSfx::Play(m_sfxManager, m_switchSound, false);
}

// Say A, B and C are held and A is solved. Relaying to B runs B's solved check first; if that
// marks B solved, B's own news goes to A and C before the outer loop reaches C. This ends because
// a check marks an entity solved only once, and the container does not observe the relayed event
// type.
void PuzzleEntityContainer::ReceiveMessage(OnSolvedPuzzleEntityEv ev) {
    // By index: a relayed event can make another entity solved, whose news comes back here.
    for (size_t i = 0; i < m_puzzleEntities.size(); ++i)
        if (m_puzzleEntities[i].first != ev.m_puzzleId)
            m_puzzleEntities[i].second->BroadcastPuzzleEntityEvent(OnSolvedOtherPuzzleEntityEv(ev));
}

void PuzzleEntityContainer::ReceiveMessage(OnSolvedPuzzleableEv ev) {
    for (size_t i = 0; i < m_puzzleEntities.size(); ++i)
        if (m_puzzleEntities[i].first != ev.m_puzzleId)
            m_puzzleEntities[i].second->BroadcastPuzzleEntityEvent(OnSolvedOtherPuzzleableEv(ev));
}

// Only the show id acts here; hiding waits for DidPlayTween, so the container stays active during
// its hide tween.
void PuzzleEntityContainer::WillPlayTween(const std::string& tweenId) {
    if (tweenId == ShowTweenId) Object().SetActive(true);
}

void PuzzleEntityContainer::DidPlayTween(const std::string& tweenId) {
    if (tweenId == HideTweenId) Object().SetActive(false);
}

}  // namespace Velmora::Puzzle
