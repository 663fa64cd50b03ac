// The speaker's beep in the window: a short square-wave tone queued on an SDL
// audio device, which is open (and SDL's audio layer running) only while a
// tone plays, so that no audio thread runs while the program waits for a key.
#pragma once

#include <SDL2/SDL_audio.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

// The samples of a square wave that starts high, for `length`, rounded down
// to whole samples.
//   SquareTone(8000, 800, 250ms, 1000) -> 2000 samples, +1000 for 5, -1000 for 5, ...
std::vector<std::int16_t> SquareTone(int sampleRate, int frequency, std::chrono::milliseconds length,
                                     std::int16_t amplitude);

class WindowBeep {
 public:
  static constexpr int kFrequency = 800;
  static constexpr std::chrono::milliseconds kLength{250};

  WindowBeep() = default;
  ~WindowBeep();
  WindowBeep(const WindowBeep&) = delete;
  WindowBeep& operator=(const WindowBeep&) = delete;

  // Queues one tone after any still playing and returns at once. Where no
  // audio device can be opened the beep is silent, and no later beep tries
  // again.
  void Sound();
  // The time until the device may be closed, for a wait to wake then;
  // nothing while no device is open.
  std::optional<std::chrono::milliseconds> UntilQuiet() const;
  // Closes the device once everything queued has played.
  void CloseWhenQuiet();
  // Lets the tones play out, then closes the device: at the end of the
  // program, so that its last beep is heard whole.
  void FinishPlaying();

 private:
  bool OpenDevice();

  SDL_AudioDeviceID device_ = 0;
  int sampleRate_ = 0;
  bool unavailable_ = false;
  std::chrono::steady_clock::time_point quietAt_{};
};
