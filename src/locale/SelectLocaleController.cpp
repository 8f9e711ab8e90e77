/*
 * Builds the language buttons from a template and keeps their markers in step with the choice.
 * Setup needs the scene manager first, because it ends in ChangeLanguage, which passes the
 * starting language on to that manager before marking the buttons.
 */
#include "locale/SelectLocaleController.h"

#include <algorithm>

#include "locale/SelectLocaleButton.h"
#include "platform/Content.h"
#include "platform/Log.h"

namespace Velmora::Locale {

void SelectLocaleController::Setup(const std::vector<LocaleLangData>& languages,
                                   const std::string& selectedLang, ILocaleSceneManager& localeSceneManager) {
    m_localeManager = &localeSceneManager;
    Host::SceneObject* group = m_selectBtnGroup ? m_selectBtnGroup : &Object();
    const int count = static_cast<int>(languages.size());
    const int columns = m_columns > 0 ? m_columns : 0;
    // Rounded up, so a part-filled row counts: 9 languages in 2 columns make 5 rows.
    const int rows = columns > 0 ? (count + columns - 1) / columns : 0;
    int index = 0;
    for (const LocaleLangData& lang : languages) {
        const std::string id = LocaleId(lang.m_code);
        // The map also makes a repeated Setup keep the buttons it already has.
        if (id.empty() || m_buttons.count(id)) continue;
        Host::SceneObject* obj = Host::Content::Instantiate(m_selectBtnTemplate.path, group);
        SelectLocaleButton* button = obj ? obj->GetComponentInChildren<SelectLocaleButton>(true) : nullptr;
        if (!button) {
            Host::Log::ContentError("language button template " + m_selectBtnTemplate.path +
                                    " has no SelectLocaleButton");
            // The unusable copy is removed, and as index stays put, the next button takes its
            // cell.
            if (obj) obj->Destroy();
            continue;
        }
        obj->SetName("button_" + id);
        if (columns > 0) {
            const int row = index / columns, col = index % columns;
            // A short last row is centred by its own length. With 9 languages, 2 columns and 320 x
            // 90 cells, the first button sits at (-160, 180) and the ninth, alone in its row, at
            // (0, -180).
            const int inRow = std::min(columns, count - row * columns);
            obj->Rect().anchoredPosition = {
                (static_cast<float>(col) - static_cast<float>(inRow - 1) * 0.5f) * m_cellSize.x,
                (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * m_cellSize.y};
        }
        ++index;
        auto name = LocaleConstant::LocaleStrings().find(lang.m_code);
        button->Setup(*this, id, name != LocaleConstant::LocaleStrings().end() ? name->second : id);
        m_buttons[id] = button;
    }
    ChangeLanguage(selectedLang);
}

void SelectLocaleController::ChangeLanguage(const std::string& id) {
    if (m_localeManager) m_localeManager->ChangeLanguage(id);
    // An id that has no button clears the marker on all of them.
    for (auto& [buttonId, button] : m_buttons) button->SetSelected(buttonId == id);
}

void SelectLocaleController::Fields(Host::FieldVisitor& v) {
    v("m_selectBtnTemplate", m_selectBtnTemplate);
    v("m_selectBtnGroup", m_selectBtnGroup);
    v("m_columns", m_columns);
    v("m_cellSize", m_cellSize);
}

}  // namespace Velmora::Locale
