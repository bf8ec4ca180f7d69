#pragma once
// Lights, the scene's ambient colour and fog, and the cameras.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

namespace engine {

class Light : public Component {
 public:
  enum class Type { Directional, Point, Spot };
  bool enabled = true;
  Type type = Type::Directional;
  Color color;
  float intensity = 1.0f;
  float range = 10.0f;
};

// Scene-wide drawing settings; a scene load does not reset them, as in the
// engines this stands in for: the scene's own set-up writes them.
struct RenderSettings {
  static inline Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
  static inline bool fog = false;
  static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  static inline float fogDensity = 0.01f;
  static void Reset() {
    ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    fogDensity = 0.01f;
  }
};

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;
  bool enabled = true;
  bool orthographic = false;
  float fieldOfView = 60.0f;  // vertical, degrees
  float orthographicSize = 5.0f;
  float nearClipPlane = 0.3f, farClipPlane = 1000.0f;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  float depth = 0;  // cameras draw in increasing depth
  int cullingMask = ~0;

  // The size of the picture in pixels; the app keeps it in step with the window.
  static inline int pixelWidth = 1280;
  static inline int pixelHeight = 720;

  // The first shown, enabled camera tagged "MainCamera".
  static Camera* main();
  // The first shown camera tagged "CullingView", enabled or not (a disabled one draws
  // nothing): the view that decides what counts as seen in place of the main camera's,
  // for a scene whose picture is framed otherwise than the view its play was made with.
  static Camera* cullingView();

  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;
  // x and y in [0, 1] across the view, z the distance in front of the camera.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  // Pixels from the bottom left, z the distance in front of the camera.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // z is the distance in front of the camera at which the point lies.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // A point in front of the camera and inside its view.
  bool IsInView(const Vector3& world) const;

 private:
  // Every camera there is, so that main() looks through a few cameras rather
  // than every object; it is asked for many times a frame.
  static std::vector<Camera*>& All();
  glm::mat4 Project() const;
  // Many objects ask each frame whether they are in view: the view matrix is
  // kept while the camera's transform and its parents' stand as they were, and
  // the projection while its settings and the picture size do.
  struct ViewKey {
    const Transform* transform;
    uint64_t version;
    bool operator==(const ViewKey&) const = default;
  };
  struct ProjectionKey {
    int width, height;
    bool orthographic;
    float size, fieldOfView, nearPlane, farPlane;
    bool operator==(const ProjectionKey&) const = default;
  };
  mutable std::vector<ViewKey> viewKey_;
  mutable glm::mat4 view_{1.0f};
  mutable std::optional<ProjectionKey> projectionKey_;
  mutable glm::mat4 projection_{1.0f};
};

}  // namespace engine
