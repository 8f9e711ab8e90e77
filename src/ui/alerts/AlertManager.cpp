/*
 * Connects the alert window to the engine's localized texts when the system starts, then hides it
 * until a question is asked. Without a window it logs an error and stops there.
 */
#include "ui/alerts/AlertManager.h"

#include "core/VelEngine.h"
#include "platform/Log.h"
#include "ui/ILocalizedTextSource.h"

namespace Velmora {

void AlertManager::StartSystem(Core::VelEngine& gameEngine) {
    m_gameEngine = &gameEngine;
    if (!m_alertWindow) {
        Host::Log::Error("alert manager has no alert window");
        return;
    }
    // If the source is null, the window falls back to showing text ids.
    m_alertWindow->Setup(gameEngine.GetSystem<ILocalizedTextSource>());
    // The window waits hidden for its first question.
    m_alertWindow->Object().SetActive(false);
}

void AlertManager::Fields(Host::FieldVisitor& v) {
    v("m_alertWindow", m_alertWindow);
}

}  // namespace Velmora
