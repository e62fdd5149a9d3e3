#pragma once

#include <string>

namespace kro::EffectsSystem {

/// Plays music and sound effects by their short names, on the main thread. Both switches start off. An empty name, a
/// missing file or a switch that is off plays nothing, silently.
class CMusicManager {
public:
    static CMusicManager* sharedInstance();

    /// Switching off stops the music; switching on starts none.
    void setEnableMusic(bool enable);
    bool getEnableMusic() const { return _musicEnabled; }

    /// Effects that are playing go on.
    void setEnableEffect(bool enable) { _effectsEnabled = enable; }
    bool getEnableEffect() const { return _effectsEnabled; }

    /// Plays "sounds/music/NAME.mp3" from its start, in place of any other music.
    void playMusic(const std::string& name, bool loop);
    void stopMusic();

    /// The full path of the music last started.
    const std::string& getMusicName() const { return _musicPath; }

    /// Plays "sounds/effect/NAME.ogg" once. At most five effects start within 125 ms, and the rest are dropped.
    void playEffect(const std::string& name, float pitch = 1, float pan = 0, float gain = 1);

private:
    CMusicManager() = default;

    bool takeNextSlot();

    bool _musicEnabled = false;
    bool _effectsEnabled = false;
    std::string _musicPath;
    int _effectCounter = 0;
};

}  // namespace kro::EffectsSystem
