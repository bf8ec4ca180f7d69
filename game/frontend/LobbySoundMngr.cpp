/*
 * Plays the lobby's music and effects through engine audio sources, dropping each request whose
 * speaker is gone; the music switch and the effect switch are checked here, so callers just name
 * the sound.
 */
#include "game/frontend/LobbySoundMngr.h"

namespace dv {
namespace {

// Paused music goes on where it stopped; music never started begins.
void Resume(engine::AudioSource& music) {
  music.UnPause();
  if (!music.isPlaying()) music.Play();
}

}  // namespace

void LobbySoundMngr::Awake() {
  if (engine::AudioSource* music = speakerBGM.Get(); music && lobbyBGM) music->clip = lobbyBGM;
}

void LobbySoundMngr::OnBGM(bool on) {
  onMusic = on;
  engine::AudioSource* music = speakerBGM.Get();
  if (!music) return;
  if (on) Resume(*music);
  else music->Pause();
}

// `on` means the music may be heard: false pauses it for the advertisement, true resumes it.
void LobbySoundMngr::ShowAdBGMMute(bool on) {
  engine::AudioSource* music = speakerBGM.Get();
  if (!music) return;
  if (!on) music->Pause();
  else if (onMusic) Resume(*music);
}

void LobbySoundMngr::PlayOn(const engine::Ref<engine::AudioSource>& speaker, const engine::AudioClipPtr& clip) {
  if (!onFXSound) return;
  engine::AudioSource* source = speaker.Get();
  if (!source) return;
  source->clip = clip;
  source->Play();
}

}  // namespace dv
