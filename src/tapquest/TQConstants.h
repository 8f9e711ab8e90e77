/*
 * Gathers ids, name parts and one number as compile-time constants in a struct with static members
 * alone, so they are read as TQConstants::Name without an instance.
 */
#pragma once
// Identifiers and constants shared by the adventure layer.

namespace Velmora::Tapquest {

struct TQConstants {
    static constexpr const char* SavedFileFormat = ".txt";
    // The dialog controller falls back on this scene while the saved progress names no current
    // one.
    static constexpr const char* DefaultSceneId = "scene1";
    static constexpr const char* EditableSuffix = "_editable";
    static constexpr float MaxInventorySize = 85.0f;
    // Compared by content with the view id, a std::string, when a screen is about to appear.
    static constexpr const char* ScreenGameId = "main";
    static constexpr const char* ScreenDiaryId = "diary";
    static constexpr const char* ScreenHintId = "hint";
    static constexpr const char* ScreenPauseId = "pause";
    static constexpr const char* ScreenMapId = "map";
    static constexpr const char* ScreenCreditsId = "credits";
    static constexpr const char* ScreenSettingsId = "settings";
    static constexpr const char* ScreenMoreGamesId = "moregames";
    static constexpr const char* HintPrefix = "hint_";
    static constexpr const char* SceneGameplayId = "Gameplay";
    static constexpr const char* SceneMenuId = "Menu";
    // Where the adventure's entity templates live ("prefabs/entities/<name>.prefab.json").
    static constexpr const char* EntityTemplateFolder = "prefabs/entities";
};

}  // namespace Velmora::Tapquest
