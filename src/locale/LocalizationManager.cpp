#include "locale/LocalizationManager.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "serialization/CJson.h"

namespace Velmora::Locale {

void LocalizationManager::InitSystem() {
    m_localizedTexts.clear();
    for (const LocaleLangData& lang : m_languages) {
        const std::string id = LocaleId(lang.m_code);
        if (id.empty()) {
            Host::Log::ContentError("offered language " + std::to_string(static_cast<int>(lang.m_code)) +
                                    " is not a language");
            continue;
        }
        // Tables are plain JSON files on disk; the asset name itself has no extension.
        const std::string base = m_path + "/" + m_prefix + id;
        // The name with the extension wins when that file exists. With the default fields German
        // is looked for as "locale/locale_de.json", then as "locale/locale_de".
        const std::string file = Host::Resources::Exists(base + ".json") ? base + ".json" : base;
        // Our largest table is some tens of kilobytes; a huge one is refused before it is read.
        constexpr size_t kMaxTableBytes = size_t{4} << 20;
        auto text = Host::Resources::ReadText(file, true, kMaxTableBytes);
        // A table that can't be read leaves no entry, so HasLanguage is false for that language.
        if (!text) continue;
        Serialization::CJson json;
        m_localizedTexts[id] = json.Deserialize(*text, file);
    }
}

namespace {
std::string& RunLanguageSlot() {
    static std::string lang;
    return lang;
}
}  // namespace

void LocalizationManager::SetRunLanguage(std::string lang) {
    RunLanguageSlot() = std::move(lang);
}

const std::string& LocalizationManager::RunLanguage() {
    return RunLanguageSlot();
}

void LocalizationManager::SetLang(const std::string& lang) {
    if (lang == m_lang) return;
    // Set before the listeners run, so a listener that asks for a text already gets the new
    // language.
    m_lang = lang;
    // Copied: a listener may add or remove listeners.
    auto listeners = m_listeners;
    // A listener removed during this round is still called from the copy, and one added waits for
    // the next change.
    for (auto& [token, fn] : listeners) fn(m_lang);
}

std::string LocalizationManager::GetLocalizedText(const std::string& textId) const {
    if (textId.empty()) return LocaleConstant::NotFoundLocaleText;
    auto table = m_localizedTexts.find(m_lang);
    if (table == m_localizedTexts.end()) return NotFound(textId);
    if (auto it = table->second.find(textId); it != table->second.end()) return it->second;
    auto fallback = m_localizedTexts.find(m_defaultLanguage);
    if (fallback != m_localizedTexts.end())
        if (auto it = fallback->second.find(textId); it != fallback->second.end()) return it->second;
    return NotFound(textId);
}

// The set of reported pairs is kept when InitSystem runs again, so a reload doesn't repeat old
// warnings.
const std::string& LocalizationManager::NotFound(const std::string& textId) const {
    // Once per id and language: a missing text is asked for every time its screen opens.
    if (m_reportedMissing.insert(m_lang + '\n' + textId).second)
        Host::Log::Warning("text id '" + textId + "' is in no string table for " + m_lang + " or " +
                           m_defaultLanguage + "; the player sees " + LocaleConstant::NotFoundLocaleText);
    return LocaleConstant::NotFoundLocaleText;
}

int LocalizationManager::AddLanguageListener(LanguageListener listener) {
    m_listeners.emplace_back(m_nextToken, std::move(listener));
    // Tokens count up from 1, and removing a listener doesn't free its number for another.
    return m_nextToken++;
}

void LocalizationManager::RemoveLanguageListener(int token) {
    std::erase_if(m_listeners, [token](const auto& e) { return e.first == token; });
}

void LocalizationManager::Fields(Host::FieldVisitor& v) {
    v("m_languages", m_languages);
    v("m_path", m_path);
    v("m_prefix", m_prefix);
    v("m_defaultLanguage", m_defaultLanguage);
}

}  // namespace Velmora::Locale
