/*
 * Keeps a plain pointer to the installed service without owning it, so that object must outlive
 * its use here.
 */
#include "engine/platform/GamesService.h"

#include "engine/platform/LocalGamesService.h"

namespace engine {
namespace {
GamesService* current = nullptr;
}  // namespace

GamesService& GamesService::Current() { return current ? *current : LocalGamesService::Get(); }

void GamesService::SetCurrent(GamesService* service) { current = service; }

}  // namespace engine
