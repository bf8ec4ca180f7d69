#pragma once
// The dispatcher of rewarded advertisements and of the game's named analytics
// events. Kept for the whole run: created once in the front end, the first one
// becomes `instance` and survives every scene load, a later twin destroys its
// own object.
//
// So far it only logs events; the advertisements come with the platform services.
#include <string_view>

#include "engine/core/Component.h"

namespace dv {

class OvaroAdsScript : public engine::Behaviour {
 public:
  static inline OvaroAdsScript* instance = nullptr;

  // An advertisement is playing: features that offer one, and the windows it
  // covers, refuse until its outcome has come back.
  bool cfPlay = false;

  void Awake() override;

  // Logs one event by name, without data.
  void AnalyticsLogEvent(std::string_view logString);
};

}  // namespace dv
