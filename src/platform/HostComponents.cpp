/*
 * Fills the caller's registry with the host's component types, each under a string equal to its
 * class name, then binds one Button method by name; it keeps no state of its own.
 */
#include "platform/HostComponents.h"

#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/EventTrigger.h"
#include "platform/Gradient.h"
#include "platform/ParticleEmitter.h"
#include "platform/Slider.h"
#include "platform/Widgets.h"

namespace Host {

void RegisterHostComponents(ComponentRegistry& r) {
    // The string is written out separately from the template argument, so renaming a class in C++
    // leaves its registered name as it was.
    r.Register<Image>("Image");
    r.Register<Text>("Text");
    r.Register<AlphaGroup>("AlphaGroup");
    r.Register<Camera>("Camera");
    r.Register<Canvas>("Canvas");
    r.Register<CanvasScaler>("CanvasScaler");
    r.Register<SafeArea>("SafeArea");
    r.Register<PortraitPrompt>("PortraitPrompt");
    r.Register<Animator>("Animator");
    r.Register<AspectFitter>("AspectFitter");
    r.Register<FingerWide>("FingerWide");
    r.Register<EventTrigger>("EventTrigger");
    r.Register<Button>("Button");
    r.Register<Slider>("Slider");
    r.Register<Gradient>("Gradient");
    r.Register<AudioSource>("AudioSource");
    r.Register<ParticleEmitter>("ParticleEmitter");
    r.Register<ParticleCamera>("ParticleCamera");
    r.Register<ParticleLayer>("ParticleLayer");
    // The first string repeats the name Button is registered under above, so the two must change
    // together.
    r.Bind<Button>("Button", "Click", &Button::Click);
}

}  // namespace Host
