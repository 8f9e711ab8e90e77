/*
 * Sets up the modal alert window and runs a timed notice strip. StartSystem fetches the text
 * source that both use. From then on UpdateSystem turns a reported write failure into a text id
 * for ShowNotice, which starts the countdown that later updates run down to hide the strip.
 */
#include "ui/alerts/AlertManager.h"

#include "core/VelEngine.h"
#include "platform/Log.h"
#include "platform/WriteFailures.h"
#include "ui/ILocalizedTextSource.h"

namespace Velmora {

namespace {

const char* NoticeFor(Host::WriteFailures::Cause cause) {
    switch (cause) {
        case Host::WriteFailures::Cause::DiskFull:
            return AlertManager::kSaveDiskFullTextId;
        case Host::WriteFailures::Cause::NotWritable:
            return AlertManager::kSaveNotWritableTextId;
        case Host::WriteFailures::Cause::Other:
            return AlertManager::kSaveFailedTextId;
        case Host::WriteFailures::Cause::None:
            break;
    }
    // Null tells UpdateSystem that there is nothing to show.
    return nullptr;
}

}  // namespace

void AlertManager::StartSystem(Core::VelEngine& gameEngine) {
    m_gameEngine = &gameEngine;
    m_texts = gameEngine.GetSystem<ILocalizedTextSource>();
    if (m_notice) m_notice->SetActive(false);
    if (!m_alertWindow) {
        Host::Log::Error("alert manager has no alert window");
        return;
    }
    m_alertWindow->Setup(m_texts);
    // The window waits hidden for its first question.
    m_alertWindow->Object().SetActive(false);
}

void AlertManager::UpdateSystem(float dt) {
    if (const char* textId = NoticeFor(Host::WriteFailures::Instance().TakeNotice())) ShowNotice(textId);
    // Zero or less means no countdown, so the strip is switched off once, on the update that
    // crosses zero: 0.01 left less a dt of 0.016 gives -0.006.
    if (m_noticeLeft <= 0.0f) return;
    m_noticeLeft -= dt;
    if (m_noticeLeft <= 0.0f && m_notice) m_notice->SetActive(false);
}

void AlertManager::ShowNotice(const std::string& textId) {
    // Without a text source the id itself is shown.
    const std::string text = m_texts ? m_texts->GetLocalizedText(textId) : textId;
    Host::Log::Info("told the player: " + text);
    if (!m_notice || !m_noticeText) return;
    m_noticeText->text = text;
    m_notice->SetActive(true);
    // A notice arriving while another is up replaces its text and restarts the full 8 seconds.
    m_noticeLeft = kNoticeSeconds;
}

void AlertManager::Fields(Host::FieldVisitor& v) {
    v("m_alertWindow", m_alertWindow);
    v("m_notice", m_notice);
    v("m_noticeText", m_noticeText);
}

}  // namespace Velmora
