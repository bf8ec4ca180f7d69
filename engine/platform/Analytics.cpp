/*
 * Keeps a plain pointer to the chosen service and falls back to the local one while it is null.
 */
#include "engine/platform/Analytics.h"

#include "engine/platform/LocalAnalytics.h"

namespace engine {
namespace {
Analytics* current = nullptr;
}  // namespace

Analytics& Analytics::Current() { return current ? *current : LocalAnalytics::Get(); }

void Analytics::SetCurrent(Analytics* service) { current = service; }

}  // namespace engine
