#pragma once
// How the field looks as a whole, on the level scene's object tagged "MapMngr".
// Rebuilt with every level scene.
//
// So far only the scene reference the music reads: the level's day music. The
// map blocks, the background colour and the light come with the light's work.
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

namespace dv {

class MapMngr : public engine::Behaviour {
 public:
  engine::AudioClipPtr dayTimeSound;  // set in the scene
};

}  // namespace dv
