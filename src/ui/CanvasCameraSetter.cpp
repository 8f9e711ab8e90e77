#include "ui/CanvasCameraSetter.h"

#include "platform/Log.h"
#include "platform/Widgets.h"

namespace Velmora {

bool CanvasCameraSetter::Apply() {
    if (!m_canvas) return false;
    Host::Camera* cam = Host::Camera::Main();
    if (cam) m_canvas->worldCamera = cam;
    return cam != nullptr;
}

void CanvasCameraSetter::OnCreate() {
    if (!m_canvas) Host::Log::Error("CanvasCameraSetter on " + Object().Path() + " has no canvas");
    Apply();
}

void CanvasCameraSetter::OnStart() {
    // A camera further down the scene wakes after us; by now every object of the scene exists.
    if (!m_canvas || m_canvas->worldCamera) return;
    if (!Apply())
        Host::Log::Warning("CanvasCameraSetter on " + Object().Path() + ": the scene has no main camera");
}

void CanvasCameraSetter::Fields(Host::FieldVisitor& v) {
    v("m_canvas", m_canvas);
}

}  // namespace Velmora
