#pragma once
// The game's one modal question: a title, a message and up to two buttons, set up with a
// fluent chain:
//   alerts->Window()->ShowLocalizedAlert("alert_reset_game")
//       .SetCallbackYes(true, reset, true, false)
//       .SetCallbackNo(true, nullptr, true);
#include <string>

#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "ui/alerts/AlertButton.h"

namespace Velmora {

class ILocalizedTextSource;

class AlertWindow final : public Host::Component {
public:
    using Callback = AlertButton::Callback;
    static constexpr const char* kYesTextId = "alert_yes";
    static constexpr const char* kNoTextId = "alert_no";
    static constexpr const char* kLoadingTextId = "alert_loading";

    void Setup(const ILocalizedTextSource* localeManager);

    AlertWindow& ShowAlert(const std::string& msg);
    AlertWindow& ShowLocalizedAlert(const std::string& textId);
    AlertWindow& SetTitle(const std::string& txt);
    AlertWindow& SetLocalizedTitle(const std::string& textId);
    AlertWindow& SetCallbackYes(bool flag, Callback callback, bool hideOnDoneYes, bool shouldShowLoading);
    AlertWindow& SetCallbackNo(bool flag, Callback callback, bool hideOnDoneNo);
    AlertWindow& ShowLoadingText(bool flag);
    // Kept for callers of the window's old interface: the message is set by ShowAlert only.
    AlertWindow& SetMessage(const std::string&) { return *this; }
    AlertWindow& SetLocalizedMessage(const std::string&) { return *this; }

    std::string GetLocText(const std::string& textId) const;
    void OnStartClickAlertButton(AlertButton& button);
    void OnDoneClickAlertButton(AlertButton& button);
    void Reset();

    bool IsShown() const { return Object().ActiveSelf(); }
    bool IsLoadingShown() const;

    void Fields(Host::FieldVisitor& v) override;

    Host::Text* m_title = nullptr;
    Host::Text* m_message = nullptr;
    AlertButton* m_yesButton = nullptr;
    AlertButton* m_noButton = nullptr;
    Host::Text* m_loadingText = nullptr;

private:
    bool m_hideOnDoneYes = false;
    bool m_hideOnDoneNo = false;
    bool m_shouldShowLoading = false;
    const ILocalizedTextSource* m_localeManager = nullptr;
};

}  // namespace Velmora
