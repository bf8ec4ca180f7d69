#include "game/services/OvaroAdsScript.h"

#include "engine/core/World.h"
#include "engine/platform/Analytics.h"

namespace dv {

void OvaroAdsScript::Awake() { BindRunInstance(instance); }

void OvaroAdsScript::AnalyticsLogEvent(std::string_view logString) { engine::Analytics::Current().LogEvent(logString); }

}  // namespace dv
