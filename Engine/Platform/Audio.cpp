/*
 * Plays one piece of music and up to sixteen overlapping effects through SDL_mixer. Audio records
 * what was asked for and limits the parameters; Mixer owns the device, from the first sound played
 * until shutDown. An effect is decoded once per file name, then rendered afresh for each play into
 * the buffer of a free voice. Stopping, pausing and resuming use the mixer only if it is already
 * there, so they never open the device.
 */
#include "Engine/Platform/Audio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "Engine/Base/Log.h"
#include "Engine/Platform/Files.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;
constexpr int kVoices = 16;
constexpr float kLowestPitch = 0.25f;
constexpr float kHighestPitch = 4;

struct StereoFrame {
    Sint16 left, right;
};
using Samples = std::vector<StereoFrame>;

Samples decode(const std::string& file) {
    // The mixer forgets to close some of the files that it is told to, so this one stays ours.
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> source(SDL_RWFromFile(files::fullPath(file).c_str(), "rb"),
                                                                    SDL_RWclose);
    const std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk(
        source ? Mix_LoadWAV_RW(source.get(), /*freesrc=*/0) : nullptr, Mix_FreeChunk);
    if (!chunk) {
        log::warning("cannot play ", file, ": ", Mix_GetError());
        return {};
    }
    const auto* frames = reinterpret_cast<const StereoFrame*>(chunk->abuf);
    // The length is in bytes, four to a frame, so 400 bytes make 100 frames. They are copied, as
    // the chunk is freed on return.
    return {frames, frames + chunk->alen / sizeof(StereoFrame)};
}

/// The mixer knows no pitch, so a voice plays its own copy with speed, pan and loudness worked in.
Samples render(const Samples& source, float pitch, float pan, float loudness) {
    // Pan only lowers the side it moves away from: 0.5 gives the left half the loudness and the
    // right all of it.
    const float left = loudness * std::min(1 - pan, 1.f);
    const float right = loudness * std::min(1 + pan, 1.f);
    Samples voice;
    // Stops short of the last frame because the mix reads the next one too, so a source of one
    // frame gives nothing. At pitch 2, five frames are read at 0 and 2, giving two. The pitch must
    // be above zero or the loop would not end.
    for (double at = 0; at + 1 < static_cast<double>(source.size()); at += pitch) {
        const auto index = static_cast<std::size_t>(at);
        const auto between = static_cast<float>(at - static_cast<double>(index));
        const auto mix = [between](float from, float to) { return from + (to - from) * between; };
        voice.push_back({static_cast<Sint16>(left * mix(source[index].left, source[index + 1].left)),
                         static_cast<Sint16>(right * mix(source[index].right, source[index + 1].right))});
    }
    return voice;
}

}  // namespace

class Audio::Mixer {
public:
    static std::unique_ptr<Mixer> open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return nullptr;
        // With no changes allowed, SDL converts for hardware that differs, so loaded chunks keep
        // the 16-bit stereo layout that the cast in decode relies on.
        if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, /*channels=*/2, kBufferFrames, nullptr,
                                /*allowed_changes=*/0) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        Mix_AllocateChannels(kVoices);
        return std::make_unique<Mixer>();
    }

    ~Mixer() {
        // The channels stop first, since they read from the voices, which die after this body. The
        // music has to be freed before the mixer closes.
        Mix_HaltChannel(-1);
        _music.reset();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void playMusic(const std::string& file, bool loop) {
        // If loading fails, the former music is freed all the same, which halts it.
        _music.reset(Mix_LoadMUS(files::fullPath(file).c_str()));
        if (!_music || Mix_PlayMusic(_music.get(), loop ? -1 : 1) != 0)
            log::warning("cannot play ", file, ": ", Mix_GetError());
    }

    void playEffect(const std::string& file, float pitch, float pan, float loudness) {
        // A file that cannot be decoded stays here as an empty entry, so it warns once and is not
        // tried again while this mixer lives.
        const auto [entry, isNew] = _effects.try_emplace(file);
        if (isNew)
            entry->second = decode(file);

        const int channel = freeChannel();
        // With every voice busy the new effect is dropped, and none that is playing is cut off.
        if (channel < 0)
            return;
        Voice& voice = _voices[channel];
        voice.samples = render(entry->second, pitch, pan, loudness);
        // The chunk only points into the voice's samples, so they must stay put until the channel
        // has finished. That is why each channel has a buffer of its own and only a free one is
        // refilled.
        voice.chunk = {.abuf = reinterpret_cast<Uint8*>(voice.samples.data()),
                       .alen = static_cast<Uint32>(voice.samples.size() * sizeof(StereoFrame)),
                       .volume = MIX_MAX_VOLUME};
        if (!voice.samples.empty())
            Mix_PlayChannel(channel, &voice.chunk, /*loops=*/0);
    }

private:
    struct Voice {
        Samples samples;
        Mix_Chunk chunk{};
    };

    static int freeChannel() {
        for (int channel = 0; channel < kVoices; ++channel) {
            // A paused channel still counts as playing, so its voice is not taken.
            if (!Mix_Playing(channel))
                return channel;
        }
        return -1;
    }

    std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> _music{nullptr, Mix_FreeMusic};
    std::map<std::string, Samples> _effects;
    std::array<Voice, kVoices> _voices;
};

Audio::Audio() = default;
Audio::~Audio() = default;

Audio& Audio::shared() {
    static Audio audio;
    return audio;
}

Audio::Mixer* Audio::mixer() {
    if (!_mixer && !_noDevice) {
        _mixer = Mixer::open();
        // A failure is remembered, even across shutDown, so it is logged once and later sounds do
        // not try the device again.
        _noDevice = !_mixer;
        if (_noDevice)
            log::info("no audio device, so the game is silent: ", SDL_GetError());
    }
    return _mixer.get();
}

void Audio::playMusic(const std::string& file, bool loop) {
    _currentMusic = file;
    if (Mixer* device = mixer())
        device->playMusic(file, loop);
}

void Audio::stopMusic() {
    _currentMusic.clear();
    if (_mixer)
        Mix_HaltMusic();
}

void Audio::pauseMusic() {
    if (_mixer)
        Mix_PauseMusic();
}

void Audio::resumeMusic() {
    if (_mixer)
        Mix_ResumeMusic();
}

void Audio::playEffect(const std::string& file, float pitch, float pan, float gain) {
    ++_effectsStarted;
    _lastEffect = file;
    _lastEffectPitch = pitch;
    _lastEffectGain = gain;
    if (Mixer* device = mixer()) {
        // A pitch of zero or less plays at normal speed, while 0.1 becomes 0.25 and 8 becomes 4. A
        // gain of 0.8 at volume 0.5 gives a loudness of 0.4; the limit of 1 keeps the rendered
        // samples within 16 bits.
        device->playEffect(file, pitch > 0 ? std::clamp(pitch, kLowestPitch, kHighestPitch) : 1,
                           std::clamp(pan, -1.f, 1.f), std::clamp(gain * _effectsVolume, 0.f, 1.f));
    }
}

void Audio::pauseEffects() {
    if (_mixer)
        Mix_Pause(-1);
}

void Audio::resumeEffects() {
    if (_mixer)
        Mix_Resume(-1);
}

void Audio::shutDown() {
    _currentMusic.clear();
    _mixer.reset();
}

}  // namespace engine
