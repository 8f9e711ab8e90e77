#pragma once
// The sound records that scene components carry.
#include <string>
#include <vector>

#include "platform/Fields.h"

namespace Velmora {

enum class AudioFadeType { IN = 0, OUT = 1, NONE = 2 };

// One sound a component plays. An empty name plays nothing.
struct SfxData {
    SfxData() = default;
    explicit SfxData(std::string sfxName) : m_sfxName(std::move(sfxName)) {}

    std::string m_sfxName;
    // Extra repeats after the first play: 0 plays once, 2 three times, negative without end.
    int m_loopCount = 0;
    bool m_isFadeOnPlay = false;
    float m_delay = 0.0f;
    // Where it sounds: -1 on the left, 0 in the middle, 1 on the right (a door at a room's side).
    float m_pan = 0.0f;

    // The plays a sound source is asked for: the first one and the repeats, -1 without end.
    int Plays() const { return m_loopCount < 0 ? -1 : m_loopCount + 1; }

    void Fields(Host::FieldVisitor& v) {
        v("m_sfxName", m_sfxName);
        v("m_loopCount", m_loopCount);
        v("m_isFadeOnPlay", m_isFadeOnPlay);
        v("m_delay", m_delay);
        v("m_pan", m_pan);
    }
};

// One track of a scene's playlist.
struct BgmLevelData {
    std::string m_name;
    // Plays of the track: 1 once, 0 none (the playlist moves on), negative without end.
    int m_loopCount = 1;
    bool m_isFadeOnStart = false;
    // Seconds before the track starts. The music's own fades always run at one unit a second.
    float m_fadeSpeed = 0.0f;

    void Fields(Host::FieldVisitor& v) {
        v("m_name", m_name);
        v("m_loopCount", m_loopCount);
        v("m_isFadeOnStart", m_isFadeOnStart);
        v("m_fadeSpeed", m_fadeSpeed);
    }
};

// The playlist of one engine scene.
struct BgmLevelsData {
    std::vector<BgmLevelData> m_bgmLevels;
    void Fields(Host::FieldVisitor& v) { v("m_bgmLevels", m_bgmLevels); }
};

}  // namespace Velmora
