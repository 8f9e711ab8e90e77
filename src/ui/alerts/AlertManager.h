#pragma once
// The engine system that owns the alert window, so one window serves every scene, and the
// notice strip that tells the player, once a run, that progress is not being saved.
#include "core/ISystem.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "ui/alerts/AlertWindow.h"

namespace Velmora {

class AlertManager final : public Host::Component, public ISystem {
public:
    // The notice for each reason saving fails, in the player's words.
    static constexpr const char* kSaveDiskFullTextId = "notice_save_disk_full";
    static constexpr const char* kSaveNotWritableTextId = "notice_save_not_writable";
    static constexpr const char* kSaveFailedTextId = "notice_save_failed";
    static constexpr float kNoticeSeconds = 8.0f;

    void InitSystem() override {}
    void StartSystem(Core::VelEngine& gameEngine) override;
    // Shows the file layer's save notice when there is one, and hides it after a while.
    void UpdateSystem(float dt) override;
    void OnChangeScene(int) override {}

    AlertWindow* Window() const { return m_alertWindow; }
    // A line over everything that does not stop play; it goes by itself.
    void ShowNotice(const std::string& textId);
    bool IsNoticeShown() const { return m_notice && m_notice->ActiveInHierarchy(); }

    void Fields(Host::FieldVisitor& v) override;

    AlertWindow* m_alertWindow = nullptr;
    Host::SceneObject* m_notice = nullptr;  // the strip, shown and hidden
    Host::Text* m_noticeText = nullptr;

private:
    Core::VelEngine* m_gameEngine = nullptr;
    const ILocalizedTextSource* m_texts = nullptr;
    float m_noticeLeft = 0.0f;
};

}  // namespace Velmora
