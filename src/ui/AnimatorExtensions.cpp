/*
 * Answers yes-or-no questions about an animator from its parameter list and current state, without
 * changing it.
 */
#include "ui/AnimatorExtensions.h"

#include <algorithm>

namespace Velmora::AnimatorExtensions {

bool HasParameterOfType(const Host::Animator& machine, const std::string& name,
                        Host::Animator::ParamType type) {
    // Name and type must match in the same entry; an empty list gives false.
    return std::any_of(machine.parameters.begin(), machine.parameters.end(),
                       [&](const Host::Animator::Parameter& p) { return p.name == name && p.type == type; });
}

bool HasFinishedPlayingAnim(const Host::Animator& machine, const std::string& tag) {
    // Read once, so the time and the tag tested below belong to the same state.
    const Host::Animator::StateInfo state = machine.CurrentState();
    return state.normalizedTime >= 1.0f && !machine.IsInTransition() && state.HasTag(tag);
}

bool IsPlayingTag(const Host::Animator& machine, const std::string& tag) {
    return machine.CurrentState().HasTag(tag);
}

}  // namespace Velmora::AnimatorExtensions
