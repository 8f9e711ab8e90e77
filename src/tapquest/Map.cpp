/*
 * Runs the map screen from stored progress to lit markers. MapController reads the visited scenes
 * and the current one from the persisters and passes them to MapView, which lights the markers and
 * moves the glow through MapContainer. The container finds markers by scene id in an index that
 * Setup builds, so Setup has to run before ShowMap can have an effect on them.
 */
#include "tapquest/Map.h"

#include "core/ISceneController.h"
#include "core/VelEngine.h"
#include "platform/Log.h"
#include "serialization/GamePersisters.h"
#include "tapquest/MapPersister.h"
#include "tapquest/TQConstants.h"
#include "tapquest/TQProgressPersister.h"

namespace Velmora::Tapquest {

// The flag is stored even when the marker has no widgets, since image, stroke and text are each
// optional.
void MapUnit::SetEnable(bool isEnabled) {
    m_isEnabled = isEnabled;
    const auto material = isEnabled ? Host::ImageMaterial::Normal : Host::ImageMaterial::Greyscale;
    if (m_content) m_content->material = material;
    if (m_stroke) m_stroke->material = material;
    // Texts have no greyscale material: a visited room's name is bright, the others dimmed.
    if (m_text) m_text->color.a = isEnabled ? 1.0f : 0.45f;
}

MapContainer::MapContainer() = default;
MapContainer::~MapContainer() = default;

// Rebuilds the index from the markers below this object and greys each one it accepts, so
// ShowMapView starts from a map with nothing visited.
void MapContainer::Setup() {
    m_units.clear();
    m_selectedUnit = nullptr;
    for (MapUnit* unit : Object().GetComponentsInChildren<MapUnit>(true)) {
        // emplace keeps the existing entry and returns false for a repeated id. The later marker
        // is then skipped whole: it is neither greyed nor reachable by id.
        if (!m_units.emplace(unit->m_sceneId, unit).second) {
            Host::Log::Error("map: a second marker for '" + unit->m_sceneId + "' on " +
                             unit->Object().Path() + "; the first one stays");
            continue;
        }
        unit->Setup();
        unit->SetEnable(false);
    }
    if (m_glow) m_glow->Object().SetActive(false);
}

MapUnit* MapContainer::GetUnitById(const std::string& id) const {
    auto it = m_units.find(id);
    return it == m_units.end() ? nullptr : it->second;
}

void MapContainer::SetEnableMapUnit(const std::string& sceneId, bool isEnabled) {
    if (MapUnit* unit = GetUnitById(sceneId)) unit->SetEnable(isEnabled);
}

// An id without a marker returns before anything changes, so an earlier glow stays where it was.
void MapContainer::SetGlowPos(const std::string& sceneId) {
    MapUnit* unit = GetUnitById(sceneId);
    if (!unit || !m_glow) return;
    m_selectedUnit = unit;
    m_glow->Object().SetActive(true);
    // Back to opaque white first, because the previous fade may have left the image at a partial
    // alpha.
    m_glow->color = {1, 1, 1, 1};
    Tween::LoopData loop;
    loop.m_loopCount = -1;
    m_tweenGlow = std::make_unique<Tween::CTweenFade>(
        Tween::CTweenFade::Params{.object = &m_glow->Object(),
                                  .id = std::string("mapglow"),
                                  .type = Tween::TargetType::Image,
                                  .data = {Tween::FadeData(0.0f, 1.0f, Tween::Easing::Linear, 0.0f)},
                                  .loop = loop,
                                  .flipOnStart = false});
    m_tweenGlow->Play();
    // Scroll the content towards the marker when it is larger than the window it is seen in.
    if (m_scrollContent) {
        Host::LayoutRect& content = m_scrollContent->Rect();
        const Host::Vector2 size = content.Size(), window = content.ParentSize();
        // One oversized axis is enough to move both. With content 2000 by 1000, a marker of 100 by
        // 80 at (300, -200) gives x = 200 - 300 = -100 and y = 80 - (1000 - 200) = -720. The
        // result is not clamped to the content's edges.
        if (size.x > window.x || size.y > window.y) {
            const Host::Vector2 p = unit->Object().Rect().anchoredPosition, s = unit->Object().Rect().Size();
            content.anchoredPosition = {2.0f * s.x - p.x, s.y - (size.y + p.y)};
        }
    }
}

void MapContainer::UpdateContainer(float dt) {
    if (m_tweenGlow) m_tweenGlow->UpdateTween(dt);
    // Copied on each update, so the glow follows a marker that moves. The value is taken as it is,
    // without converting between parents.
    if (m_selectedUnit && m_glow)
        m_glow->Object().Rect().anchoredPosition = m_selectedUnit->Object().Rect().anchoredPosition;
}

void MapView::ShowMapView(const std::vector<std::string>& openedIds, const std::string& curSceneId) {
    if (!m_mapContainer) return;
    // Only switches markers on; the greying is done in Setup.
    for (const std::string& id : openedIds) m_mapContainer->SetEnableMapUnit(id, true);
    m_mapContainer->SetGlowPos(curSceneId);
}

void MapController::StartSubGameController(ISceneStarter& sceneStarter, ITQGameController&) {
    if (m_mapView) m_mapView->Setup();
    Core::VelEngine* engine = sceneStarter.Engine();
    // Stays null without an engine, and ShowMap then does nothing.
    m_gamePersisters = engine ? engine->GetSystem<GamePersisters>() : nullptr;
}

void MapController::ShowMap() {
    if (!m_mapView || !m_gamePersisters) return;
    auto* map = m_gamePersisters->GetPersister<MapPersister>();
    auto* progress = m_gamePersisters->GetPersister<TQProgressPersister>();
    std::string current = progress ? progress->CurrentScene() : std::string();
    // A missing progress record and an empty scene id both end up at the default scene.
    if (current.empty()) current = TQConstants::DefaultSceneId;
    // The conditional yields a temporary copy of the list, so the view never touches the
    // persister's own record.
    m_mapView->ShowMapView(map ? map->OpenedSceneIds() : std::vector<std::string>{}, current);
}

}  // namespace Velmora::Tapquest
