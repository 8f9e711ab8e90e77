#pragma once
#include <memory>
#include <string>

#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "ui/gestures/CTappable.h"

namespace Velmora::Locale {

class SelectLocaleController;

// One language of the chooser: its name, and a marker shown while it is the chosen one.
class SelectLocaleButton : public Host::Component {
public:
    void Setup(SelectLocaleController& controller, const std::string& id, const std::string& title);
    void SetSelected(bool flag);
    void OnTap();

    const std::string& Id() const { return m_id; }
    void Fields(Host::FieldVisitor& v) override;

    Host::SceneObject* m_selectedObj = nullptr;
    Host::Text* m_text = nullptr;

private:
    SelectLocaleController* m_controller = nullptr;
    std::string m_id;
    std::unique_ptr<UI::CTappable> m_tappable;
};

}  // namespace Velmora::Locale
