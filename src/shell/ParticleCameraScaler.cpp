/*
 * Narrows a camera's field of view on screens wider than the default aspect. The start reads the
 * original angle once and every resize scales from that value, so repeated resizes do not add up.
 */
#include "shell/ParticleCameraScaler.h"

#include "platform/World.h"

namespace Velmora {

void ParticleCameraScaler::OnStart() {
    if (!m_camera) m_camera = GetComponent<Host::Camera>();
    if (m_camera) m_fov = m_camera->fieldOfView;
}

void ParticleCameraScaler::OnUpdate(float) {
    Adapt(Host::Screen::Width(), Host::Screen::Height());
}

void ParticleCameraScaler::Adapt(int width, int height) {
    if (!m_camera) return;
    // A minimised window reports no height: keep the last good field of view.
    if (width <= 0 || height <= 0) return;
    if (width == m_width && height == m_height) return;
    m_width = width;
    m_height = height;
    // With the default 1.6, 1920x1080 gives 1.6 / 1.78 = 0.9, so 90% of the angle; 1024x768 gives
    // 1.2 and keeps it whole.
    const float a = m_defaultAspect / (static_cast<float>(width) / static_cast<float>(height));
    m_camera->fieldOfView = a > 1.0f ? m_fov : m_fov * a;
}

void ParticleCameraScaler::Fields(Host::FieldVisitor& v) {
    v("m_camera", m_camera);
    v("m_defaultAspect", m_defaultAspect);
}

}  // namespace Velmora
