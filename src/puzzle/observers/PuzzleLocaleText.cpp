/*
 * Fills a text component with the localized string for m_localeId when the observer is
 * initialised.
 */
#include "puzzle/observers/PuzzleLocaleText.h"

#include "core/VelEngine.h"
#include "locale/LocalizationManager.h"
#include "platform/Log.h"
#include "platform/Widgets.h"

namespace Velmora::Puzzle {

void PuzzleLocaleText::InitObserver(IPuzzleEntity&, ISceneStarter& sceneStarter) {
    if (!m_text) m_text = GetComponent<Host::Text>();
    if (!m_text) {
        Host::Log::Error("PuzzleLocaleText at " + Object().Path() + " has no text to fill");
        return;
    }
    // The string is fetched and set only here, so a later change of language or of m_localeId
    // shows only after InitObserver runs again.
    Core::VelEngine* engine = sceneStarter.Engine();
    auto* locale = engine ? engine->GetSystem<Locale::LocalizationManager>() : nullptr;
    // Without a localisation system (tools, tests) the authored text stays.
    if (locale) m_text->SetText(locale->GetLocalizedText(m_localeId));
}

void PuzzleLocaleText::Fields(Host::FieldVisitor& v) {
    v("m_text", m_text);
    v("m_localeId", m_localeId);
}

}  // namespace Velmora::Puzzle
