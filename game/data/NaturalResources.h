#pragma once
// Stand-in natural-object models: the original models are not ours, so
// "NaturalOBJ/" answers a simple shape by the object's kind (a tree a tall
// cylinder, a rock a box, a meteor a ball...).
namespace dv {

// Safe to call any number of times; the provider is added once per run.
void RegisterNaturalResources();

}  // namespace dv
