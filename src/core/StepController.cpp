/*
 * Runs a queue whose front step is either waiting or running, as told by m_hasStarted. An update
 * makes at most one change: start the front step, or drop it.
 */
#include "core/StepController.h"

#include <algorithm>

namespace Velmora {

bool StepController::AddStep(ISteppable* steppable) {
    if (!steppable || !steppable->HasStep()) return false;
    if (std::find(m_steps.begin(), m_steps.end(), steppable) != m_steps.end()) return false;
    m_steps.push_back(steppable);
    return true;
}

bool StepController::UpdateStepController() {
    if (m_steps.empty()) return false;
    ISteppable& head = *m_steps.front();
    if (!m_hasStarted) {
        if (head.CanStartStep()) {
            m_hasStarted = true;
            head.StartStep();
            if (m_listener) m_listener->OnStartStep(head);
        }
    } else if (head.ShouldNextStep()) {
        // The listener is told before the pop, while the step is still queued.
        if (m_listener) m_listener->OnStopStep(head);
        m_steps.pop_front();
        m_hasStarted = false;
    }
    // Still true on the update that drops the last step; the next call returns false.
    return true;
}

}  // namespace Velmora
