/*
 * Makes the tween components available by name to the component registry passed in, then binds
 * four chainer methods to names under which they can be called.
 */
#include "tween/RegisterTween.h"

#include "platform/ComponentRegistry.h"
#include "tween/TweenChainer.h"
#include "tween/TweenComponent.h"
#include "tween/TweenSpriteAnim.h"

namespace Velmora::Tween {

void RegisterTweenComponents(Host::ComponentRegistry& r) {
    r.Register<TweenMove>("TweenMove");
    r.Register<TweenRotation>("TweenRotation");
    r.Register<TweenScale>("TweenScale");
    r.Register<TweenFade>("TweenFade");
    r.Register<TweenColor>("TweenColor");
    r.Register<TweenNumber>("TweenNumber");
    r.Register<TweenSpriteAnim>("TweenSpriteAnim");
    r.Register<TweenChainer>("TweenChainer");
    // Play takes a string, so its parameter type is listed as well. The component name is repeated
    // in each Bind, so a rename has to change these lines together with the Register above.
    r.Bind<TweenChainer, const std::string&>("TweenChainer", "Play", &TweenChainer::Play);
    r.Bind<TweenChainer>("TweenChainer", "Stop", &TweenChainer::Stop);
    r.Bind<TweenChainer>("TweenChainer", "FastForward", &TweenChainer::FastForward);
    r.Bind<TweenChainer>("TweenChainer", "Replay", &TweenChainer::Replay);
}

}  // namespace Velmora::Tween
