/*
 * Declares the chain behind the map screen: MapController holds a MapView, which holds a
 * MapContainer, which indexes the MapUnit markers. Setup, display requests and frame updates are
 * passed down that chain, and a null link ends the call quietly. The links are plain pointers
 * exposed through Fields, whereas the index, the selection and the glow's tween are private
 * run-time state.
 */
#pragma once
// The map screen: a marker per scene, visited ones in colour, a pulsing glow on the current
// scene. For orientation only: its markers take no taps.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "tapquest/ITQGameController.h"
#include "tween/CTypedTween.h"

namespace Velmora {
class GamePersisters;
}

namespace Velmora::Tapquest {

class MapUnit final : public Host::Component {
public:
    // Empty, yet MapContainer::Setup calls it for each marker it indexes, just before greying it.
    void Setup() {}
    void SetEnable(bool isEnabled);
    bool IsEnabled() const { return m_isEnabled; }
    void Fields(Host::FieldVisitor& v) override {
        v("m_sceneId", m_sceneId);
        v("m_content", m_content);
        v("m_stroke", m_stroke);
        v("m_text", m_text);
    }

    // Key of this marker in the container's index. It is read once during Setup, so a later change
    // does not move the entry.
    std::string m_sceneId;
    Host::Image* m_content = nullptr;
    Host::Image* m_stroke = nullptr;
    Host::Text* m_text = nullptr;

private:
    // Matches the look only after the first SetEnable; Setup makes that call for indexed markers.
    bool m_isEnabled = false;
};

class MapContainer final : public Host::Component {
public:
    MapContainer();
    ~MapContainer() override;
    void Setup();
    void SetEnableMapUnit(const std::string& sceneId, bool isEnabled);
    void SetGlowPos(const std::string& sceneId);
    void UpdateContainer(float dt);
    // Returns null for an id that has no marker.
    MapUnit* GetUnitById(const std::string& id) const;
    MapUnit* SelectedUnit() const { return m_selectedUnit; }
    void Fields(Host::FieldVisitor& v) override {
        v("m_scrollContent", m_scrollContent);
        v("m_glow", m_glow);
    }

    Host::SceneObject* m_scrollContent = nullptr;
    Host::Image* m_glow = nullptr;

private:
    // Points at components found below this object and does not own them. Setup clears it before
    // filling it again.
    std::map<std::string, MapUnit*> m_units;
    // Null until SetGlowPos finds a marker; UpdateContainer leaves the glow alone until then.
    MapUnit* m_selectedUnit = nullptr;
    std::unique_ptr<Tween::CTweenFade> m_tweenGlow;
};

class MapView final : public Host::Component {
public:
    void Setup() {
        if (m_mapContainer) m_mapContainer->Setup();
    }
    void ShowMapView(const std::vector<std::string>& openedIds, const std::string& curSceneId);
    void UpdateView(float dt) {
        if (m_mapContainer) m_mapContainer->UpdateContainer(dt);
    }
    void Fields(Host::FieldVisitor& v) override { v("m_mapContainer", m_mapContainer); }

    MapContainer* m_mapContainer = nullptr;
};

class MapController final : public Host::Component, public ITQSubGameController {
public:
    void StartSubGameController(ISceneStarter& sceneStarter, ITQGameController& gameController) override;
    void UpdateSubGameController(float dt) override {
        if (m_mapView) m_mapView->UpdateView(dt);
    }
    void ShowMap();
    void Fields(Host::FieldVisitor& v) override { v("m_mapView", m_mapView); }

    MapView* m_mapView = nullptr;

private:
    // Looked up in StartSubGameController, which therefore has to precede ShowMap.
    GamePersisters* m_gamePersisters = nullptr;
};

}  // namespace Velmora::Tapquest
