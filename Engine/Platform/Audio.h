#pragma once

#include <memory>
#include <string>

namespace engine {

/// One piece of music and many short effects, by file name. With no audio device it all runs silent.
class Audio {
public:
    static Audio& shared();

    void playMusic(const std::string& file, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();

    /// `pitch` is a factor on the speed, `pan` goes from -1 (left) to 1 (right) and `gain` from 0 to 1.
    void playEffect(const std::string& file, float pitch = 1, float pan = 0, float gain = 1);
    void setEffectsVolume(float volume) { _effectsVolume = volume; }
    float effectsVolume() const { return _effectsVolume; }
    void pauseEffects();
    void resumeEffects();

    /// Stops everything and closes the device; the next sound opens it again.
    void shutDown();

    /// What was asked for, heard or not: the music that is on ("" for none) and the effects started so far, the last of
    /// them with the pitch and gain that it was asked for.
    const std::string& currentMusic() const { return _currentMusic; }
    int effectsStarted() const { return _effectsStarted; }
    const std::string& lastEffect() const { return _lastEffect; }
    float lastEffectPitch() const { return _lastEffectPitch; }
    float lastEffectGain() const { return _lastEffectGain; }

private:
    class Mixer;

    Audio();
    ~Audio();

    /// Opens the device on first use; null when there is none.
    Mixer* mixer();

    std::unique_ptr<Mixer> _mixer;
    bool _noDevice = false;
    float _effectsVolume = 1;
    std::string _currentMusic;
    std::string _lastEffect;
    float _lastEffectPitch = 1;
    float _lastEffectGain = 1;
    int _effectsStarted = 0;
};

}  // namespace engine
