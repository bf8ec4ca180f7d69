#pragma once
// Resources by path ("ItemOBJ/Wood", "Pet/Pet_Chick_Y", a sprite of the sheet
// "Item_Icon"...). The original assets are not ours: the game registers, per path
// prefix, a provider that makes simple shapes and icons from its tables. A path no
// provider knows answers nothing, so callers take their own fallbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// A model: the mesh it shows and how to build an instance of it.
struct Model {
  std::string path;
  MeshPtr mesh;
  // Shared by the model's instances until one of them changes its own copy.
  MaterialPtr material;
  // Builds one instance; when empty, the default: an object named after the path's
  // last part with a MeshFilter and a MeshRenderer of `mesh`.
  Template build;
};
using ModelPtr = std::shared_ptr<const Model>;

// Pixels of a picture: RGBA, 8 bits each, rows from the top, not premultiplied.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};
using PicturePtr = std::shared_ptr<const Picture>;

// A picture painted the first time it is asked for and kept from then on, so a sheet
// can hand out many sprites without painting the ones never shown. The painter may
// answer nothing; the sprite then shows as its colour and shape. Painting can take
// milliseconds: a drawing that must not wait looks with Peek() and leaves the
// painting to someone with time for it.
class LazyPicture {
 public:
  using Painter = std::function<PicturePtr()>;
  explicit LazyPicture(Painter painter) : painter_(std::move(painter)) {}
  // The picture, painted now if it was not yet.
  const PicturePtr& Get() const {
    if (painter_) {
      picture_ = painter_();
      painter_ = nullptr;
    }
    return picture_;
  }
  // The picture if it was painted (nullptr before, or when it has none); never paints.
  const PicturePtr& Peek() const { return picture_; }
  bool Painted() const { return !painter_; }

 private:
  mutable Painter painter_;
  mutable PicturePtr picture_;
};

// An icon or picture: a name, a colour and a shape the app draws it with, and, when
// there is one, a picture drawn in place of the shape (the colour still tints it).
struct Sprite {
  std::string name;
  Color color;
  PrimitiveShape shape = PrimitiveShape::Quad;
  std::shared_ptr<const LazyPicture> picture = nullptr;
};
using SpritePtr = std::shared_ptr<const Sprite>;

namespace Resources {
// Answers the model at `prefix + name`, or nullptr when it does not know `name`.
using ModelProvider = std::function<ModelPtr(std::string_view name)>;
void AddModelProvider(std::string prefix, ModelProvider provider);
// Whether a provider for exactly this prefix is there (Clear forgets them all).
bool HasModelProvider(std::string_view prefix);
void RegisterModel(std::string path, Model model);
// The model at a path, or nullptr. Answers are kept, so a path always gives the same model.
ModelPtr LoadModel(std::string_view path);
// Builds an instance of a model (nullptr for no model).
GameObject* Instantiate(const ModelPtr& model, Transform* parent = nullptr);
GameObject* Instantiate(const ModelPtr& model, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// An instance of a model shown only for its look (a picture, a backdrop): built
// under a hidden holder, so its behaviours never wake, then every behaviour but
// its clip player is switched off. It stands at `parent`'s origin, or the world's.
GameObject* InstantiateStill(const ModelPtr& model, Transform* parent = nullptr);

// Sprite sheets: every named sprite of a sheet.
using SpriteProvider = std::function<SpritePtr(std::string_view name)>;
void AddSpriteProvider(std::string sheet, SpriteProvider provider);
void RegisterSprite(std::string sheet, Sprite sprite);
SpritePtr LoadSprite(std::string_view sheet, std::string_view name);

// Makes a simple model of one shape, its centre `offset` from the object's origin.
ModelPtr MakeShapeModel(std::string path, PrimitiveShape shape, const Vector3& size, const Color& color,
                        const Vector3& offset = Vector3(0.0f));

// Forgets every provider and every kept answer.
void Clear();
}  // namespace Resources

}  // namespace engine
