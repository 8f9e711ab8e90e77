#pragma once
#include <string>

#include "locale/LocaleInterfaces.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace Velmora::Locale {

// A UI text filled from the string tables by its id.
class LocaleText : public Host::Component, public ILocaleText {
public:
    std::string LocId() const override { return m_textId; }
    void SetLocText(const std::string& text) override;

    void OnCreate() override;
    void Fields(Host::FieldVisitor& v) override;

    Host::Text* m_text = nullptr;
    std::string m_textId;
};

}  // namespace Velmora::Locale
