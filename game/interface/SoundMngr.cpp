/*
 * Plays the scene's music, loops and effects through a fixed set of sources, with onMusic and
 * onFXSound deciding what may start. Music goes through ChooseBGM, which reads the zone, boss,
 * night and moon state; FadeBGM lowers the old clip and asks for the new one only when silent.
 * Effects take one of two ways: a named routine puts its clip on a fixed source, while the forced
 * and positional one-shots look for an idle source in sfxSpeakers. Start must run before
 * positional sounds, as it finds the player and works out the volume lost per unit of distance.
 */
#include "game/interface/SoundMngr.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/GameMngr.h"
#include "game/core/MapMngr.h"
#include "game/world/BossSystem.h"

namespace dv {

// Builds the text name and the member pointer from one token, so the two cannot drift apart.
#define DV_CLIP(name) std::pair<std::string_view, SoundMngr::Clip SoundMngr::*>{#name, &SoundMngr::name}
// Built at the first call and shared afterwards. The array size must match the entries: too many
// do not compile, but too few leave pairs with an empty name and a null member pointer at the end.
// A new clip field therefore needs an entry here and a larger size, in the header as well.
const std::array<std::pair<std::string_view, SoundMngr::Clip SoundMngr::*>, 71>& SoundMngr::ClipFields() {
  static const std::array<std::pair<std::string_view, Clip SoundMngr::*>, 71> fields{
      DV_CLIP(nightSound),      DV_CLIP(feverSound),        DV_CLIP(caveSound),        DV_CLIP(bossBGSound),
      DV_CLIP(caveBossBGSound), DV_CLIP(rainingSound),      DV_CLIP(gameOver),         DV_CLIP(onWindow),
      DV_CLIP(onAddActBtn),     DV_CLIP(seletSolt),         DV_CLIP(endDragSlot),      DV_CLIP(buttonDown),
      DV_CLIP(success),         DV_CLIP(error),             DV_CLIP(warning),          DV_CLIP(bigWarning),
      DV_CLIP(cameraChange),    DV_CLIP(supplyBoxUnfold),   DV_CLIP(supplyBoxDrop),    DV_CLIP(weaponBreak),
      DV_CLIP(upgrade),         DV_CLIP(getCoin),           DV_CLIP(getNewMode),       DV_CLIP(wolfHowl),
      DV_CLIP(wolfHowl_fullMoon), DV_CLIP(drilling),        DV_CLIP(naturalHurt),      DV_CLIP(specialRockHurt),
      DV_CLIP(treeDeath),       DV_CLIP(rockDeath),         DV_CLIP(specialRockDeath), DV_CLIP(grassDeath),
      DV_CLIP(finishBuild),     DV_CLIP(waterBurst),        DV_CLIP(inWater),          DV_CLIP(outWater),
      DV_CLIP(whiteAnts),       DV_CLIP(whiteAntsAttack),   DV_CLIP(openDoor),         DV_CLIP(rustDoor),
      DV_CLIP(campfireSmoke),   DV_CLIP(toilet),            DV_CLIP(waterPurifier),    DV_CLIP(anvil),
      DV_CLIP(bankOpen),        DV_CLIP(bankClose),         DV_CLIP(hpUp),             DV_CLIP(fishingBrake),
      DV_CLIP(spell),           DV_CLIP(callBossSpell),     DV_CLIP(throwShuriken),    DV_CLIP(nuclearStart),
      DV_CLIP(nuclearFire),     DV_CLIP(boneExtract),       DV_CLIP(dynamiteSpark),    DV_CLIP(dynamiteBomb),
      DV_CLIP(towerBulletA),    DV_CLIP(towerBulletB),      DV_CLIP(cannonBulletA),    DV_CLIP(cannonBulletB),
      DV_CLIP(taslaElectric),   DV_CLIP(mortarFire),        DV_CLIP(mortarBomb),       DV_CLIP(skill_SpeedNerf),
      DV_CLIP(skill_PowerNerf), DV_CLIP(openPortal),        DV_CLIP(warpZone),         DV_CLIP(openRedBox),
      DV_CLIP(caveShake),       DV_CLIP(caveShakeLoud),     DV_CLIP(caveCollapse),
  };
  return fields;
}
#undef DV_CLIP

#define DV_ROUTINE(name) std::pair<std::string_view, void (SoundMngr::*)()>{#name, &SoundMngr::name}
// The same size rule holds here. The names are those of the methods, not of the clips, and must be
// spelled exactly: "WaterBrust" is the routine that plays waterBurst.
const std::array<std::pair<std::string_view, void (SoundMngr::*)()>, 27>& SoundMngr::NamedRoutines() {
  static const std::array<std::pair<std::string_view, void (SoundMngr::*)()>, 27> routines{
      DV_ROUTINE(OpenWindowSound), DV_ROUTINE(OnAddActBtnSound), DV_ROUTINE(SelectSlotSound),
      DV_ROUTINE(EndDragSlotSound), DV_ROUTINE(ButtonDownSound),  DV_ROUTINE(SuccessSound),
      DV_ROUTINE(ErrorSound),      DV_ROUTINE(WarningSound),      DV_ROUTINE(UpgradeSound),
      DV_ROUTINE(GetCoinSound),    DV_ROUTINE(GetNewModeSound),   DV_ROUTINE(NaturalHurt),
      DV_ROUTINE(TreeDeath),       DV_ROUTINE(RockDeath),         DV_ROUTINE(GrassDeath),
      DV_ROUTINE(FinishBuild),     DV_ROUTINE(WaterBrust),        DV_ROUTINE(PutInWater),
      DV_ROUTINE(PutOutWater),     DV_ROUTINE(OpenDoorSound),     DV_ROUTINE(CampfireSmoke),
      DV_ROUTINE(FlushToilet),     DV_ROUTINE(WaterPurifier),     DV_ROUTINE(HpUpSound),
      DV_ROUTINE(SpellStart),      DV_ROUTINE(CallBossSpellSound), DV_ROUTINE(GameOverSound),
  };
  return routines;
}
#undef DV_ROUTINE

// An exact, case-sensitive search through the table. A clip field that is still empty gives the
// same null result as an unknown name.
SoundMngr::Clip SoundMngr::ClipNamed(std::string_view name) const {
  for (const auto& [field, member] : ClipFields())
    if (field == name) return this->*member;
  return nullptr;
}

// The first player to wake takes the slot; a second one does not replace it.
void SoundMngr::Awake() {
  if (!instance) BindInstance(instance);
}

void SoundMngr::Start() {
  mapMngr = engine::OnTagged<MapMngr>("MapMngr");
  if (engine::GameObject* player = engine::FindWithTag("Player")) playerTr = &player->transform();
  // Set once here, so the rain switches only have to play, pause or stop the source.
  if (speakers.Weather) speakers.Weather->clip = rainingSound;
  // With a range of 16, each unit of distance costs 0.0625 of the volume.
  volumePerDis = 1.0f / maxDistance;
}

// The switch is stored even when there is no music source. Turning it on chooses the clip afresh,
// since the zone or the time of day may have changed while the music was off.
void SoundMngr::OnBGM(bool on) {
  onMusic = on;
  engine::AudioSource* bgm = speakers.BGM;
  if (!bgm) return;
  if (on) {
    bgm->clip = ChooseBGM(true);
    bgm->Play();
  } else {
    bgm->Pause();
  }
}

// Loops are paused, not stopped, and only when in use: raining marks the weather source, and a
// non-null clip marks the loop source. The same two tests decide what starts again when the switch
// returns.
void SoundMngr::OnFXSound(bool on) {
  onFXSound = on;
  engine::AudioSource* weather = speakers.Weather;
  engine::AudioSource* loop = speakers.Loop;
  if (on) {
    if (raining && weather) weather->Play();
    if (loop && loop->clip) loop->Play();
  } else {
    if (raining && weather) weather->Pause();
    if (loop && loop->clip) loop->Pause();
  }
}

void SoundMngr::OnVibrate(bool on) { onVibrate = on; }

// Stopping works whatever the effects switch says, so rain that ends while paused is not brought
// back by OnFXSound.
void SoundMngr::OnRainingSound(bool on) {
  if (!on) {
    raining = false;
    if (speakers.Weather) speakers.Weather->Stop();
  } else if (onFXSound) {
    raining = true;
    if (speakers.Weather) speakers.Weather->Play();
  }
}

void SoundMngr::FishingBrakeSound(bool on) {
  engine::AudioSource* loop = speakers.Loop;
  if (!loop) return;
  if (!on) {
    // The empty clip is what tells OnFXSound that this loop is idle and must not be played again.
    loop->clip = nullptr;
    loop->Stop();
  } else if (onFXSound) {
    loop->clip = fishingBrake;
    loop->Play();
  }
}

// Caves, the fever zone and a called boss have their own music, so a change between day and night
// leaves them alone. From a volume of 0.5, steps of 0.03 leave 0.02 after 16 steps and end on the
// 17th; with 0.1 seconds a step and the final 0.4, the new clip starts after about 2 seconds.
void SoundMngr::ChangeBGMDayAndNight() {
  const GameMngr* game = GameMngr::instance;
  const bool bossCalled = BossSystem::instance && BossSystem::instance->calledBoss;
  if (onMusic && game && game->curZone == GameMngr::Zone::Field && !bossCalled)
    StartRoutine("FadeBGM", FadeBGM(0.03f));
}

void SoundMngr::ChangeBGMEvent(float fadeSpeed) {
  if (gameObject().activeInHierarchy() && onMusic) StartRoutine("FadeBGM", FadeBGM(fadeSpeed));
}

// The order of the tests is the priority: fever, then any other zone outside the field, then a
// called boss, then day or night. A full moon night keeps the day music. For an ordinary field
// night with dayCount 0, the switch's form gives the day music and the fade's form gives
// nightSound.
SoundMngr::Clip SoundMngr::ChooseBGM(bool withDayCount) const {
  const GameMngr* game = GameMngr::instance;
  const Clip dayMusic = mapMngr ? mapMngr->dayTimeSound : nullptr;
  if (!game) return dayMusic;
  if (game->curZone == GameMngr::Zone::Fever) return feverSound;
  if (game->curZone != GameMngr::Zone::Field) return game->caveBossFighting ? caveBossBGSound : caveSound;
  if (BossSystem::instance && BossSystem::instance->calledBoss) return bossBGSound;
  if (!game->isNight || (withDayCount && game->dayCount < 1)) return dayMusic;
  if (game->fullMoon) return dayMusic;
  return nightSound;
}

// Starts from the source's present volume, so a quieter source fades in fewer steps. fadeSpeed
// must be above 0, or the loop never reaches its end.
engine::Routine SoundMngr::FadeBGM(float fadeSpeed) {
  engine::AudioSource* bgm = speakers.BGM;
  if (!bgm) co_return;
  fadeCount = bgm->volume;
  while (true) {
    fadeCount -= fadeSpeed;
    if (fadeCount > 0) {
      bgm->volume = fadeCount;
      co_await engine::Seconds{fadeWaitSecond};
    } else {
      bgm->volume = 0;
      bgm->Stop();
      co_await engine::Seconds{0.4f};
      break;
    }
  }
  // Chosen after the fade, so a zone or boss change during those steps is taken into account.
  bgm->clip = ChooseBGM(false);
  bgm->volume = maxBGVolum;
  bgm->Play();
}

// When every source is busy, the first one is returned, so a sound is not dropped for want of an
// idle source. The result can be null, and both callers check for it.
engine::AudioSource* SoundMngr::FreeSfxSpeaker() const {
  if (sfxSpeakers.empty()) return nullptr;
  for (engine::AudioSource* source : sfxSpeakers)
    if (source && !source->isPlaying()) return source;
  return sfxSpeakers.front();
}

void SoundMngr::PlayForceSound(const Clip& sound) {
  if (!onFXSound) return;
  if (engine::AudioSource* source = FreeSfxSpeaker()) source->PlayOneShot(sound, 1.0f);
}

// The volume falls in a straight line: 1 at the player, 0.75 at 4 units, 0.5 at 8 and 0 at 16.
// Without the range test, a sound further away would get a negative volume.
void SoundMngr::Play3DSound(const Clip& sound, const engine::Vector3& pos) {
  if (!onFXSound || !playerTr) return;
  const float d = engine::Distance(playerTr->position(), pos);
  if (d > maxDistance) return;
  if (engine::AudioSource* source = FreeSfxSpeaker()) source->PlayOneShot(sound, 1.0f - d * volumePerDis);
}

// A source holds one clip at a time, so a later sound on the same source replaces the earlier one.
// Routines that may overlap need different sources.
void SoundMngr::PlayOn(engine::AudioSource* source, const Clip& clip) {
  if (!onFXSound || !source) return;
  source->clip = clip;
  source->Play();
}

// These routines take no arguments because NamedRoutines stores them all under one pointer type. A
// new one needs an entry in that table to be found by name.
void SoundMngr::OpenWindowSound() { PlayOn(speakers.UI, onWindow); }
void SoundMngr::OnAddActBtnSound() { PlayOn(speakers.popUp, onAddActBtn); }
void SoundMngr::SelectSlotSound() { PlayOn(speakers.UI, seletSolt); }
void SoundMngr::EndDragSlotSound() { PlayOn(speakers.UI, endDragSlot); }
void SoundMngr::ButtonDownSound() { PlayOn(speakers.UI, buttonDown); }
void SoundMngr::SuccessSound() { PlayOn(speakers.popUp, success); }
// Errors use the UI source, so they do not replace a success or warning clip on popUp.
void SoundMngr::ErrorSound() { PlayOn(speakers.UI, error); }
void SoundMngr::WarningSound() { PlayOn(speakers.popUp, warning); }
void SoundMngr::UpgradeSound() { PlayOn(speakers.gameEvent, upgrade); }
void SoundMngr::GetCoinSound() { PlayOn(speakers.popUp, getCoin); }
void SoundMngr::GetNewModeSound() { PlayOn(speakers.gameEvent, getNewMode); }
void SoundMngr::NaturalHurt() { PlayOn(speakers.action, naturalHurt); }
void SoundMngr::TreeDeath() { PlayOn(speakers.action, treeDeath); }
void SoundMngr::RockDeath() { PlayOn(speakers.action, rockDeath); }
void SoundMngr::GrassDeath() { PlayOn(speakers.action, grassDeath); }
void SoundMngr::FinishBuild() { PlayOn(speakers.action, finishBuild); }
void SoundMngr::WaterBrust() { PlayOn(speakers.action, waterBurst); }
void SoundMngr::PutInWater() { PlayOn(speakers.action, inWater); }
void SoundMngr::PutOutWater() { PlayOn(speakers.action, outWater); }
void SoundMngr::OpenDoorSound() { PlayOn(speakers.action, openDoor); }
void SoundMngr::CampfireSmoke() { PlayOn(speakers.action, campfireSmoke); }
void SoundMngr::FlushToilet() { PlayOn(speakers.action, toilet); }
void SoundMngr::WaterPurifier() { PlayOn(speakers.action, waterPurifier); }
void SoundMngr::HpUpSound() { PlayOn(speakers.popUp, hpUp); }
void SoundMngr::SpellStart() { PlayOn(speakers.action, spell); }
void SoundMngr::CallBossSpellSound() { PlayOn(speakers.action, callBossSpell); }
void SoundMngr::GameOverSound() { PlayOn(speakers.gameEvent, gameOver); }

}  // namespace dv
