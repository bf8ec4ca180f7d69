/*
 * Looks up sounds by name and forwards effects and speech lines to their managers, doing nothing
 * when the manager is absent. Sound matches a table of play routines, while ForceSound and Sound3D
 * resolve a clip through ClipOf, which logs an unknown name and returns an empty clip that they
 * then skip.
 */
#include "game/world/NaturalFeedback.h"

#include <string>

#include "engine/core/Log.h"
#include "game/interface/EffectMngr.h"
#include "game/interface/SoundMngr.h"
#include "game/interface/SpeechBubble.h"

namespace dv::NaturalFeedback {
namespace {

SoundMngr::Clip ClipOf(SoundMngr& sound, std::string_view clip) {
  SoundMngr::Clip found = sound.ClipNamed(clip);
  if (!found) engine::Log::Error("sound: no clip '" + std::string(clip) + "'");
  return found;
}

}  // namespace

void Sound(std::string_view routine) {
  SoundMngr* sound = SoundMngr::instance;
  if (!sound) return;
  // Pairs a name with a pointer to a SoundMngr member function; the first match is called and ends
  // the search, so the error below means that no name fitted.
  for (const auto& [name, play] : SoundMngr::NamedRoutines())
    if (name == routine) return (sound->*play)();
  engine::Log::Error("sound: no play routine '" + std::string(routine) + "'");
}

void ForceSound(std::string_view clip) {
  if (SoundMngr* sound = SoundMngr::instance)
    if (SoundMngr::Clip found = ClipOf(*sound, clip)) sound->PlayForceSound(found);
}

void Sound3D(std::string_view clip, const engine::Vector3& at) {
  if (SoundMngr* sound = SoundMngr::instance)
    if (SoundMngr::Clip found = ClipOf(*sound, clip)) sound->Play3DSound(found, at);
}

void Effect(int effectID, const engine::Vector3& at) {
  if (EffectMngr* effects = EffectMngr::instance) effects->SetActiveObject(effectID, at);
}

void Speech(int line) {
  if (SpeechBubble* speech = SpeechBubble::instance) speech->OnSpeechBubble(line);
}

}  // namespace dv::NaturalFeedback
