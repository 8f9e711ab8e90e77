#pragma once
// The language chooser: one button per offered language, built from a template.
#include <map>
#include <string>
#include <vector>

#include "locale/LocaleInterfaces.h"
#include "platform/Fields.h"
#include "platform/SceneObject.h"

namespace Velmora::Locale {

class SelectLocaleButton;

class SelectLocaleController : public Host::Component, public ILocaleSubController {
public:
    void Setup(const std::vector<LocaleLangData>& languages, const std::string& selectedLang,
               ILocaleSceneManager& localeSceneManager) override;
    void ChangeLanguage(const std::string& id);

    const std::map<std::string, SelectLocaleButton*>& Buttons() const { return m_buttons; }
    void Fields(Host::FieldVisitor& v) override;

    Host::TemplateRef m_selectBtnTemplate;
    Host::SceneObject* m_selectBtnGroup = nullptr;
    // With columns set, the buttons are laid out in rows from the top, centred on the group,
    // each `m_cellSize` apart; otherwise each keeps the template's own place.
    int m_columns = 0;
    Host::Vector2 m_cellSize{320, 90};

private:
    ILocaleSceneManager* m_localeManager = nullptr;
    std::map<std::string, SelectLocaleButton*> m_buttons;
};

}  // namespace Velmora::Locale
