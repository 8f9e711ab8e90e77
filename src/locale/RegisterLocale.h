#pragma once
namespace Host {
class ComponentRegistry;
}
namespace Velmora::Locale {
// "LocalizationManager", "LocaleText", "LocaleSceneManager", "SelectLocaleController",
// "SelectLocaleButton" (with its bindable "OnTap").
void RegisterLocaleComponents(Host::ComponentRegistry& registry);
}  // namespace Velmora::Locale
