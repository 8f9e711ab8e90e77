#pragma once
// Background music: one source, one playlist per engine-scene build index, played in order and
// wrapping around. Changing to a scene with another playlist fades the running track out first.
// A place inside a scene (a room of the adventure) may name a track of its own, which then loops
// in place of the playlist until another place names another.
#include <map>
#include <string>
#include <vector>

#include "audio/CSound.h"
#include "audio/SfxData.h"

namespace Velmora {

class BgmManager {
public:
    BgmManager(const std::string& path, CSound* source, std::vector<BgmLevelsData> bgms);

    void PlayByLevel(int level);
    // The place's track, or else the scene's playlist again from the track it was on, after a
    // track of the game's own (the credits) took the music over.
    void PlayCurrentLevel();
    void Play(const BgmLevelData& bgmData);
    // The track of the place the player is in: the running track fades out and this one fades
    // in and loops; it keeps going
    // (from where it is) when the next place names the same one. "" gives the music back to
    // the scene's playlist; an unknown name keeps what plays and says so in the log.
    void PlayPlaceTrack(const std::string& name);
    const std::string& PlaceTrack() const { return m_placeTrack; }
    void Fade(AudioFadeType fadeType, float fadeSpeed);
    void Stop();
    void UpdateBgm(float dt);

    float Volume() const;
    void SetVolume(float volume);
    // The volume the music may rise to, without raising what sounds now (see CSound).
    void SetCeiling(float volume);

    int BgmIndex() const { return m_bgmIndex; }
    int BgmCount() const { return m_bgmCount; }
    bool IsMute() const { return m_isMute; }
    CSound* Source() const { return m_sourceSound; }

private:
    bool HasPlaylist(int level) const;

    CSound* m_sourceSound;
    std::map<std::string, const Host::AudioClip*> m_audioClips;
    std::vector<BgmLevelsData> m_bgms;
    BgmLevelData PlaceData() const;

    std::string m_placeTrack;
    int m_bgmIndex = -1;
    int m_bgmCount = 0;
    bool m_isMute = false;
};

}  // namespace Velmora
