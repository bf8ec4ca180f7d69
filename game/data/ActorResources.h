#pragma once
// Stand-ins for the character, hat and pet assets, which are not ours: simple
// shapes sized and coloured by each row's kind for "Actor/", "Actor_Lobby/Lobby_",
// "Hat/" and "Pet/" (the fallbacks "Hat/Hat_Deco_CapB" and "Pet/Pet_Chick_Y" are
// rows too), the empty collection entries "Hat/NonSelectBox" and "Pet/NonSelectBox",
// and the character pictures of the sprite sheet "ActorImage". Names that are no
// row's answer nothing, so callers take their own fallbacks.
namespace dv {

// Safe to call any number of times; the providers are added once per run.
void RegisterActorResources();

}  // namespace dv
