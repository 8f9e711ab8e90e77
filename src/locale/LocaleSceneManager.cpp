/*
 * Gathers the localised texts and sub-controllers below a root object when the scene starts, then
 * pushes strings from the localisation system into the texts. A language change goes through
 * ChangeLanguage, which sets the language on the system first and then refills the gathered texts.
 * StartSceneController has to find the system first: until then the other two calls return without
 * doing anything.
 */
#include "locale/LocaleSceneManager.h"

#include <algorithm>

#include "core/VelEngine.h"
#include "locale/LocaleText.h"
#include "locale/LocalizationManager.h"
#include "platform/Log.h"

namespace Velmora::Locale {

void LocaleSceneManager::StartSceneController(ISceneStarter& sceneStarter) {
    Core::VelEngine* engine = sceneStarter.Engine();
    m_localeManager = engine ? engine->GetSystem<LocalizationManager>() : nullptr;
    if (!m_localeManager) {
        Host::Log::ContentError("LocaleSceneManager on " + Object().Path() + " finds no LocalizationManager");
        return;
    }
    Host::SceneObject* root = m_root ? m_root : &Object();
    for (ILocaleComponent* c : root->GetComponentsInChildren<ILocaleComponent>(true)) {
        if (auto* text = dynamic_cast<ILocaleText*>(c)) {
            // A second start would find the same components again; the search keeps each listed
            // once.
            if (std::find(m_localeTexts.begin(), m_localeTexts.end(), text) == m_localeTexts.end())
                m_localeTexts.push_back(text);
        }
        if (auto* sub = dynamic_cast<ILocaleSubController*>(c)) {
            if (std::find(m_localeControllers.begin(), m_localeControllers.end(), sub) !=
                m_localeControllers.end())
                continue;
            // Setup may call ChangeLanguage on this object while the loop still runs, as
            // SelectLocaleController does. Texts found later miss that fill, so SetLocaleTexts
            // runs once more after the loop.
            sub->Setup(m_localeManager->Languages(), m_localeManager->Lang(), *this);
            m_localeControllers.push_back(sub);
        }
    }
    SetLocaleTexts();
}

void LocaleSceneManager::ChangeLanguage(const std::string& langId) {
    if (!m_localeManager) return;
    m_localeManager->SetLang(langId);
    SetLocaleTexts();
}

void LocaleSceneManager::SetLocaleTexts() {
    if (!m_localeManager) return;
    const std::string lang = m_localeManager->Lang();
    for (ILocaleText* t : m_localeTexts) {
        t->SetLocText(m_localeManager->GetLocalizedText(t->LocId()));
        // The origin pairs id and language: the id "play" under "de" gives "play (de)".
        if (auto* lt = dynamic_cast<LocaleText*>(t); lt && lt->m_text)
            lt->m_text->origin = t->LocId() + " (" + lang + ")";
    }
}

void LocaleSceneManager::Fields(Host::FieldVisitor& v) {
    v("m_root", m_root);
}

}  // namespace Velmora::Locale
