#pragma once
// The localisation system: one string table per offered language, the current language, and
// look-ups that fall back to English and then to "??".
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/ISystem.h"
#include "locale/LocaleCode.h"
#include "platform/SceneObject.h"
#include "ui/ILocalizedTextSource.h"

namespace Velmora::Locale {

class LocalizationManager : public Host::Component, public ISystem, public ILocalizedTextSource {
public:
    using LanguageListener = std::function<void(const std::string& langId)>;

    void InitSystem() override;
    void StartSystem(Core::VelEngine&) override {}
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}

    const std::string& Lang() const { return m_lang; }
    // Tells the listeners when the language really changes.
    void SetLang(const std::string& lang);
    std::string GetLocalizedText(const std::string& textId) const override;
    bool HasLanguage(const std::string& lang) const { return m_localizedTexts.count(lang) != 0; }
    const std::string& DefaultLanguage() const { return m_defaultLanguage; }
    const std::vector<LocaleLangData>& Languages() const { return m_languages; }
    const std::map<std::string, std::map<std::string, std::string>>& Tables() const {
        return m_localizedTexts;
    }

    // The language a run was started in (--lang), over the player's saved choice, which stays
    // as it is; empty: none given.
    static void SetRunLanguage(std::string lang);
    static const std::string& RunLanguage();

    // The settings layer listens so that a chosen language is saved.
    int AddLanguageListener(LanguageListener listener);
    void RemoveLanguageListener(int token);

    void Fields(Host::FieldVisitor& v) override;

    std::vector<LocaleLangData> m_languages;
    std::string m_path = "locale";
    std::string m_prefix = "locale_";
    std::string m_defaultLanguage = "en";

private:
    const std::string& NotFound(const std::string& textId) const;

    std::map<std::string, std::map<std::string, std::string>> m_localizedTexts;
    mutable std::set<std::string> m_reportedMissing;
    std::string m_lang = "en";
    std::vector<std::pair<int, LanguageListener>> m_listeners;
    int m_nextToken = 1;
};

}  // namespace Velmora::Locale
