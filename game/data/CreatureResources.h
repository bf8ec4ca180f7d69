#pragma once
// Stand-in creature models: the original models are not ours, so "CreatureOBJ/"
// answers a capsule sized and coloured by the creature's kind.
namespace dv {

// Safe to call any number of times; the provider is added once per run.
void RegisterCreatureResources();

}  // namespace dv
