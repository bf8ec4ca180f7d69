#pragma once
// Natural-object models: "NaturalOBJ/<name>" is drawn from its model file
// (assets/models/NaturalOBJ/<name>.json); a name without a good file keeps a
// simple shape by the object's kind (a tree a tall cylinder, a rock a box, a
// meteor a ball...). The collider, tag, layer and behaviours come from the kind
// and the row, never from the file.
namespace dv {

// Safe to call any number of times; the provider is added once per run.
void RegisterNaturalResources();

}  // namespace dv
