/*
 * Totals and clears a profile's shares and supplies the readable type names they are filed under.
 */
#include "engine/time/FrameProfile.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

FrameProfile* FrameProfile::active = nullptr;

double FrameProfile::total() const {
  double sum = 0;
  for (const auto& [share, s] : seconds_) sum += s;
  return sum;
}

void FrameProfile::Clear() {
  seconds_.clear();
  frames_ = 0;
}

// Demangles once per type; Clear keeps these names for reuse.
const std::string& FrameProfile::NameOf(const std::type_info& type) {
  auto [it, added] = names_.try_emplace(std::type_index(type));
  if (added) {
    int status = 0;
    // The demangler's buffer comes from malloc, hence std::free; on failure the raw name is
    // stored.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    it->second = status == 0 && plain ? plain.get() : type.name();
  }
  return it->second;
}

}  // namespace engine
