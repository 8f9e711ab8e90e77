#pragma once
// The contracts between the scene's locale manager and the components it fills.
#include <string>
#include <vector>

#include "locale/LocaleCode.h"

namespace Velmora::Locale {

class ILocaleSceneManager;

// A marker for everything the scene's locale manager collects.
class ILocaleComponent {
public:
    virtual ~ILocaleComponent() = default;
};

class ILocaleText : public ILocaleComponent {
public:
    virtual std::string LocId() const = 0;
    virtual void SetLocText(const std::string& text) = 0;
};

class ILocaleSubController : public ILocaleComponent {
public:
    virtual void Setup(const std::vector<LocaleLangData>& languages, const std::string& selectedLang,
                       ILocaleSceneManager& localeSceneManager) = 0;
};

class ILocaleSceneManager {
public:
    virtual ~ILocaleSceneManager() = default;
    virtual void ChangeLanguage(const std::string& langId) = 0;
};

}  // namespace Velmora::Locale
