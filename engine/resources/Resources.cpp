/*
 * Answers models and sprites by path from one registry that lives as long as the program, and
 * builds objects from models. A lookup tries the kept answers first, then the providers, and keeps
 * what comes back, even nullptr, so an unknown path costs one provider search. Adding a provider
 * drops the kept nullptrs, which gives those paths another chance. Instances come from a model's
 * own build function or, without one, from a default made on the spot.
 */
#include "engine/resources/Resources.h"

#include "engine/anim/Animation.h"
#include "engine/core/World.h"

#include <map>

namespace engine {
namespace {

struct Registry {
  std::vector<std::pair<std::string, Resources::ModelProvider>> modelProviders;
  std::map<std::string, ModelPtr, std::less<>> models;  // kept answers, nullptr included
  std::vector<std::pair<std::string, Resources::SpriteProvider>> spriteProviders;
  std::map<std::string, SpritePtr, std::less<>> sprites;  // key: sheet + '\n' + name
};

Registry& R() {
  static Registry r;
  return r;
}

// The line break keeps pairs apart that would otherwise run together, such as "ab" with "c" and
// "a" with "bc".
std::string SpriteKey(std::string_view sheet, std::string_view name) {
  std::string key(sheet);
  key += '\n';
  key += name;
  return key;
}

// "ItemOBJ/Wood" gives "Wood"; a path without a slash is returned whole.
std::string LastPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
}  // namespace

void Resources::AddModelProvider(std::string prefix, ModelProvider provider) {
  R().modelProviders.emplace_back(std::move(prefix), std::move(provider));
  // Models already found stay, even where the new prefix would fit them better.
  std::erase_if(R().models, [](auto& entry) { return entry.second == nullptr; });
}

bool Resources::HasModelProvider(std::string_view prefix) {
  for (auto& [p, provider] : R().modelProviders)
    if (p == prefix) return true;
  return false;
}

void Resources::RegisterModel(std::string path, Model model) {
  model.path = path;
  // Replaces a kept answer for the path. Instances built earlier are not touched.
  R().models[std::move(path)] = std::make_shared<const Model>(std::move(model));
}

ModelPtr Resources::LoadModel(std::string_view path) {
  auto& r = R();
  if (auto it = r.models.find(path); it != r.models.end()) return it->second;
  ModelPtr found;
  // The longest matching prefix decides.
  size_t best = 0;
  const ModelProvider* provider = nullptr;
  // With the prefixes "Pet/" and "Pet/Big", "Pet/BigCat" goes to the second, which is asked for
  // "Cat". Of two equal prefixes the one added later wins.
  for (auto& [prefix, p] : r.modelProviders)
    if (path.starts_with(prefix) && (prefix.size() >= best || !provider)) {
      best = prefix.size();
      provider = &p;
    }
  // Only the chosen provider is asked: if it answers nullptr, a shorter prefix gets no turn.
  if (provider) found = (*provider)(path.substr(best));
  r.models.emplace(std::string(path), found);
  return found;
}

GameObject* Resources::Instantiate(const ModelPtr& model, Transform* parent) {
  return Instantiate(model, Vector3(0.0f), QuaternionIdentity(), parent);
}

GameObject* Resources::Instantiate(const ModelPtr& model, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) {
  if (!model) return nullptr;
  Template build = model->build;
  if (!build) {
    MaterialPtr material = model->material;
    // A model without a material gets a new one on each call, so its instances do not share a tint
    // as those of a model with a material do.
    if (!material) {
      material = std::make_shared<Material>();
      material->name = LastPart(model->path);
      if (model->mesh) material->color = model->mesh->color;
    }
    // Captures the shared pointers by value, so the model and material live as long as the
    // builder.
    build = [model, material] {
      GameObject* go = GameObject::Create(LastPart(model->path));
      go->AddComponent<MeshFilter>()->mesh = model->mesh;
      auto* renderer = go->AddComponent<MeshRenderer>();
      renderer->sharedMaterial = material;
      return go;
    };
  }
  return engine::Instantiate(build, position, rotation, parent);
}

GameObject* Resources::InstantiateStill(const ModelPtr& model, Transform* parent) {
  if (!model) return nullptr;
  GameObject* holder = GameObject::Create("Still");
  // The holder has to be hidden before anything is built under it, or the behaviours could wake.
  holder->SetActive(false);
  GameObject* instance = Instantiate(model, &holder->transform());
  for (Behaviour* b : instance->GetComponentsInChildren<Behaviour>(true))
    if (!dynamic_cast<Animation*>(b)) b->SetEnabled(false);
  // Moved out only after the behaviours are off, and before the holder is destroyed, which would
  // otherwise take the instance with it.
  instance->transform().SetParent(parent, false);
  instance->transform().SetLocalPosition(Vector3(0.0f));
  instance->transform().SetLocalRotation(QuaternionIdentity());
  Destroy(holder);
  return instance;
}

void Resources::AddSpriteProvider(std::string sheet, SpriteProvider provider) {
  R().spriteProviders.emplace_back(std::move(sheet), std::move(provider));
  std::erase_if(R().sprites, [](auto& entry) { return entry.second == nullptr; });
}

void Resources::RegisterSprite(std::string sheet, Sprite sprite) {
  // The key needs the sprite's name, so it is made before the sprite is moved away.
  const std::string key = SpriteKey(sheet, sprite.name);
  R().sprites[key] = std::make_shared<const Sprite>(std::move(sprite));
}

SpritePtr Resources::LoadSprite(std::string_view sheet, std::string_view name) {
  auto& r = R();
  const std::string key = SpriteKey(sheet, name);
  if (auto it = r.sprites.find(key); it != r.sprites.end()) return it->second;
  SpritePtr found;
  // Unlike models, several providers may serve one sheet: they are asked in the order added until
  // one answers.
  for (auto& [s, provider] : r.spriteProviders)
    if (s == sheet && (found = provider(name))) break;
  r.sprites.emplace(key, found);
  return found;
}

// The model is only returned, not registered. The path is moved last because the mesh's name is
// cut from it.
ModelPtr Resources::MakeShapeModel(std::string path, PrimitiveShape shape, const Vector3& size, const Color& color,
                                   const Vector3& offset) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = LastPart(path);
  mesh->shape = shape;
  mesh->size = size;
  mesh->offset = offset;
  mesh->color = color;
  auto model = std::make_shared<Model>();
  model->material = std::make_shared<Material>();
  model->material->name = mesh->name;
  model->material->color = color;
  model->path = std::move(path);
  model->mesh = std::move(mesh);
  return model;
}

// Models and sprites already handed out stay valid, since their holders share ownership.
void Resources::Clear() {
  auto& r = R();
  r.modelProviders.clear();
  r.models.clear();
  r.spriteProviders.clear();
  r.sprites.clear();
}

}  // namespace engine
