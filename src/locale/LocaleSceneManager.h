/*
 * Declares the link between the localisation system and the components that show its strings in a
 * scene. StartSceneController fetches the system and gathers the components, and later language
 * changes work on what it gathered.
 */
#pragma once
// Fills every localised text of its scene and fills them again when the language changes.
#include <string>
#include <vector>

#include "core/ISceneController.h"
#include "locale/LocaleInterfaces.h"
#include "platform/SceneObject.h"

namespace Velmora::Locale {

class LocalizationManager;

class LocaleSceneManager : public Host::Component, public ISceneController, public ILocaleSceneManager {
public:
    void InitSceneController(ISceneStarter&) override {}
    void StartSceneController(ISceneStarter& sceneStarter) override;
    void UpdateSceneController(float) override {}
    void ChangeLanguage(const std::string& langId) override;
    void SetLocaleTexts();

    LocalizationManager* Manager() const { return m_localeManager; }
    const std::vector<ILocaleText*>& Texts() const { return m_localeTexts; }

    void Fields(Host::FieldVisitor& v) override;

    // Where the search for components begins; null means the object this component sits on.
    Host::SceneObject* m_root = nullptr;

private:
    // Null until the start has found the system.
    LocalizationManager* m_localeManager = nullptr;
    // Borrowed pointers in the order they were found, without duplicates.
    std::vector<ILocaleText*> m_localeTexts;
    std::vector<ILocaleSubController*> m_localeControllers;
};

}  // namespace Velmora::Locale
