#pragma once
// The game scene's sound player, on the object tagged "SoundManager": the named
// sources and the one-shot sources, every clip of the scene, the music of the
// moment with its stepwise fade, the named play routines, forced and positional
// one-shots, and the three sound switches the rest of the game reads. Rebuilt
// with every game scene.
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"

namespace dv {

class MapMngr;

class SoundMngr : public engine::Behaviour {
 public:
  using Clip = engine::AudioClipPtr;

  struct AudioSpeakers {
    engine::AudioSource* BGM = nullptr;
    engine::AudioSource* Weather = nullptr;
    engine::AudioSource* Loop = nullptr;
    engine::AudioSource* UI = nullptr;
    engine::AudioSource* popUp = nullptr;
    engine::AudioSource* gameEvent = nullptr;
    engine::AudioSource* action = nullptr;
    engine::AudioSource* playerA = nullptr;
    engine::AudioSource* playerB = nullptr;
  };

  static inline SoundMngr* instance = nullptr;

  MapMngr* mapMngr = nullptr;
  engine::Transform* playerTr = nullptr;
  static constexpr float maxBGVolum = 0.5f;
  static constexpr float maxDistance = 16;
  float volumePerDis = 0;
  bool onMusic = true;
  bool onFXSound = true;
  bool onVibrate = true;
  bool raining = false;
  AudioSpeakers speakers;                       // set in the scene
  std::vector<engine::AudioSource*> sfxSpeakers;  // set in the scene; element 0 is the fallback

  Clip nightSound, feverSound, caveSound, bossBGSound, caveBossBGSound, rainingSound, gameOver, onWindow, onAddActBtn,
      seletSolt, endDragSlot, buttonDown, success, error, warning, bigWarning, cameraChange, supplyBoxUnfold,
      supplyBoxDrop, weaponBreak, upgrade, getCoin, getNewMode, wolfHowl, wolfHowl_fullMoon, drilling, naturalHurt,
      specialRockHurt, treeDeath, rockDeath, specialRockDeath, grassDeath, finishBuild, waterBurst, inWater, outWater,
      whiteAnts, whiteAntsAttack, openDoor, rustDoor, campfireSmoke, toilet, waterPurifier, anvil, bankOpen, bankClose,
      hpUp, fishingBrake, spell, callBossSpell, throwShuriken, nuclearStart, nuclearFire, boneExtract, dynamiteSpark,
      dynamiteBomb, towerBulletA, towerBulletB, cannonBulletA, cannonBulletB, taslaElectric, mortarFire, mortarBomb,
      skill_SpeedNerf, skill_PowerNerf, openPortal, warpZone, openRedBox, caveShake, caveShakeLoud, caveCollapse;

  static constexpr float fadeWaitSecond = 0.1f;
  float fadeCount = 0;

  // The 71 clip fields by name, in declaration order, for the scene to fill.
  static const std::array<std::pair<std::string_view, Clip SoundMngr::*>, 71>& ClipFields();
  // The 27 named play routines by name, for callers that name the sound they want.
  static const std::array<std::pair<std::string_view, void (SoundMngr::*)()>, 27>& NamedRoutines();
  // The clip of that field name, or nullptr.
  Clip ClipNamed(std::string_view name) const;

  void Awake() override;
  // The scene start: the level's music holder, the player, the rain loop.
  void Start() override;

  // Switches.
  void OnBGM(bool on);
  void OnFXSound(bool on);
  void OnVibrate(bool on);

  // Loops.
  void OnRainingSound(bool on);
  void FishingBrakeSound(bool on);

  // Music changes.
  void ChangeBGMDayAndNight();
  void ChangeBGMEvent(float fadeSpeed);
  engine::Routine FadeBGM(float fadeSpeed);
  // The music for the game state now; the switch's form counts a day count below 1 as day.
  Clip ChooseBGM(bool withDayCount) const;

  // One-shots.
  void PlayForceSound(const Clip& sound);
  void Play3DSound(const Clip& sound, const engine::Vector3& pos);

  // Named play routines: each sets its source's clip and plays it from the start.
  void OpenWindowSound();
  void OnAddActBtnSound();
  void SelectSlotSound();
  void EndDragSlotSound();
  void ButtonDownSound();
  void SuccessSound();
  void ErrorSound();
  void WarningSound();
  void UpgradeSound();
  void GetCoinSound();
  void GetNewModeSound();
  void NaturalHurt();
  void TreeDeath();
  void RockDeath();
  void GrassDeath();
  void FinishBuild();
  void WaterBrust();
  void PutInWater();
  void PutOutWater();
  void OpenDoorSound();
  void CampfireSmoke();
  void FlushToilet();
  void WaterPurifier();
  void HpUpSound();
  void SpellStart();
  void CallBossSpellSound();
  void GameOverSound();

 private:
  void PlayOn(engine::AudioSource* source, const Clip& clip);
  engine::AudioSource* FreeSfxSpeaker() const;
};

}  // namespace dv
