#include "host/window/beep.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <thread>

namespace {

constexpr int kSampleRate = 44100;
constexpr std::int16_t kAmplitude = 6000;  // loud enough, far from clipping
// The device plays what was handed to it after the queue is empty; this
// covers its buffer before it is closed.
constexpr std::chrono::milliseconds kDrainMargin{60};

// ALSA tells standard error, from inside the library, that a machine has no
// sound card; the beep is silent there by design, so its messages go nowhere.
// The library is the one SDL loads (by its name, whether SDL links it or
// opens it itself), and it stays loaded while the handler is set.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
  using ErrorHandler = decltype(&IgnoreAlsaError);
  static const bool silenced = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) return false;
    const auto setHandler = reinterpret_cast<int (*)(ErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler == nullptr) return false;
    setHandler(&IgnoreAlsaError);
    return true;
  }();
  (void)silenced;
}

}  // namespace

std::vector<std::int16_t> SquareTone(int sampleRate, int frequency, std::chrono::milliseconds length,
                                     std::int16_t amplitude) {
  const auto count = static_cast<std::size_t>(static_cast<long long>(sampleRate) * length.count() / 1000);
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Which half period sample i falls in: 2 * frequency halves a second.
    const long long half = static_cast<long long>(i) * 2 * frequency / sampleRate;
    samples[i] = half % 2 == 0 ? amplitude : static_cast<std::int16_t>(-amplitude);
  }
  return samples;
}

WindowBeep::~WindowBeep() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool WindowBeep::OpenDevice() {
  if (device_ != 0) return true;
  if (unavailable_) return false;
  SilenceAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    unavailable_ = true;
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    unavailable_ = true;
    return false;
  }
  sampleRate_ = obtained.freq;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void WindowBeep::Sound() {
  if (!OpenDevice()) return;
  const std::vector<std::int16_t> tone = SquareTone(sampleRate_, kFrequency, kLength, kAmplitude);
  SDL_QueueAudio(device_, tone.data(), static_cast<Uint32>(tone.size() * sizeof tone[0]));
  const auto now = std::chrono::steady_clock::now();
  quietAt_ = std::max(now, quietAt_) + kLength;
}

std::optional<std::chrono::milliseconds> WindowBeep::UntilQuiet() const {
  if (device_ == 0) return std::nullopt;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(quietAt_ + kDrainMargin -
                                                                  std::chrono::steady_clock::now());
  return std::max(left, std::chrono::milliseconds{0});
}

void WindowBeep::CloseWhenQuiet() {
  if (device_ == 0 || UntilQuiet()->count() > 0) return;
  // A device that plays slower than the clock still has samples: look again later.
  if (SDL_GetQueuedAudioSize(device_) > 0) {
    quietAt_ = std::chrono::steady_clock::now();
    return;
  }
  // SDL's audio layer looks for new devices every second while it runs.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

void WindowBeep::FinishPlaying() {
  while (const auto left = UntilQuiet()) {
    std::this_thread::sleep_for(*left);
    CloseWhenQuiet();
  }
}
