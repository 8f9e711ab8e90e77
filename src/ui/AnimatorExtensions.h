#pragma once
#include <string>

#include "platform/Widgets.h"

namespace Velmora::AnimatorExtensions {

bool HasParameterOfType(const Host::Animator& machine, const std::string& name,
                        Host::Animator::ParamType type);
// The current state carries the tag, has run to its end and is not blending into another.
bool HasFinishedPlayingAnim(const Host::Animator& machine, const std::string& tag);
bool IsPlayingTag(const Host::Animator& machine, const std::string& tag);

}  // namespace Velmora::AnimatorExtensions
