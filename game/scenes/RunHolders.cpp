/*
 * Creates the singletons that a run needs, each as a component on a fresh object of its own that
 * carries the class's name. Presence is judged by each class's static instance pointer, read at
 * the moment its line is reached. Nothing is returned or kept here, so callers reach the holders
 * through those same pointers.
 */
#include "engine/core/World.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/data/ActorDatabase.h"
#include "game/data/PetHatDatabase.h"
#include "game/localisation/Language.h"
#include "game/services/AdColonyManager.h"
#include "game/services/AdmobScript.h"
#include "game/services/FacebookRewardedVideoAd.h"
#include "game/services/OvaroAdsScript.h"
#include "game/scenes/Scenes.h"

namespace dv {

void EnsureRunHolders() {
  // Each holder keeps itself across loads; a later twin would destroy itself, so
  // only the missing ones are made.
  if (!Language::instance) engine::GameObject::Create("Language")->AddComponent<Language>();
  if (!SaveDataMngr::instance) engine::GameObject::Create("SaveDataMngr")->AddComponent<SaveDataMngr>();
  if (!ActorDatabase::instance) engine::GameObject::Create("ActorDatabase")->AddComponent<ActorDatabase>();
  if (!PetHatDatabase::instance) engine::GameObject::Create("PetHatDatabase")->AddComponent<PetHatDatabase>();
  if (!OvaroAdsScript::instance) engine::GameObject::Create("OvaroAdsScript")->AddComponent<OvaroAdsScript>();
  // Each advertising class is tested on its own, so having one of them does not hold back the
  // others.
  if (!FacebookRewardedVideoAd::instance)
    engine::GameObject::Create("FacebookRewardedVideoAd")->AddComponent<FacebookRewardedVideoAd>();
  if (!AdmobScript::instance) engine::GameObject::Create("AdmobScript")->AddComponent<AdmobScript>();
  if (!AdColonyManager::instance) engine::GameObject::Create("AdColonyManager")->AddComponent<AdColonyManager>();
}

}  // namespace dv
