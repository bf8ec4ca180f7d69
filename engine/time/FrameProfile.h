#pragma once
// Where the frames' time goes, for the benchmarks and the program's
// measurements: while a profile is set, every frame adds the real time of its
// phases to it: each frame-loop system's share under the system's type name,
// each behaviour's Update, LateUpdate and FixedUpdate under its type name, each
// routine's steps under "routine " and its host's type name, and the delayed
// calls, destruction and the rest under their phase's.
// Unset (the game's own runs), the frame reads no clock at all.
#include <chrono>
#include <cstddef>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

class FrameProfile {
 public:
  using Clock = std::chrono::steady_clock;

  // Seconds by share, since the profile was set or cleared.
  const std::unordered_map<std::string, double>& seconds() const { return seconds_; }
  size_t frames() const { return frames_; }
  double total() const;
  void Clear();

  void Add(const std::string& share, Clock::duration d) { seconds_[share] += std::chrono::duration<double>(d).count(); }
  // Under the object's type name, after the prefix.
  template <class T>
  void AddFor(const T& object, Clock::duration d, const char* prefix = "") {
    const std::string& name = NameOf(typeid(object));
    seconds_[*prefix ? prefix + name : name] += std::chrono::duration<double>(d).count();
  }
  void CountFrame() { ++frames_; }

  // The profile frames report to; null for none.
  static FrameProfile* active;

 private:
  const std::string& NameOf(const std::type_info& type);
  std::unordered_map<std::string, double> seconds_;
  std::unordered_map<std::type_index, std::string> names_;
  size_t frames_ = 0;
};

}  // namespace engine
