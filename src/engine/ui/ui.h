#pragma once
// Interface widgets as components holding state: canvases, rectangles, texts, images, buttons,
// sliders, toggles, grids, the event system, renderers with their materials, particle effects,
// line renderers, minimap markers and outlines. Nothing is drawn here; the viewer reads the state.
// A button's Click() does exactly what a tap does.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui_event.h"

namespace engine {

// ----- assets -----

// An image asset, "sprite:NAME". Its own name is what game code compares.
class Sprite final : public Object {
 public:
  explicit Sprite(std::string name) : name_(std::move(name)) {}
  std::string name() const override { return "sprite:" + name_; }
  const std::string& assetName() const { return name_; }

 private:
  std::string name_;
};

// A texture asset, "texture:NAME".
class Texture final : public Object {
 public:
  explicit Texture(std::string name) : name_(std::move(name)) {}
  std::string name() const override { return "texture:" + name_; }
  const std::string& assetName() const { return name_; }

 private:
  std::string name_;
};

class EventSystem;

// Owns the image assets and knows the current event system.
class UIService final : public WorldService {
 public:
  explicit UIService(World& world) : WorldService(world) {}
  int order() const override { return 40; }

  // Created on first use; null with `error` set for a name that cannot be a file name.
  Sprite* GetSprite(std::string_view name, std::string& error);
  Sprite* GetSprite(std::string_view name);
  Texture* GetTexture(std::string_view name, std::string& error);
  Texture* GetTexture(std::string_view name);

  EventSystem* eventSystem() const;
  void SetEventSystem(EventSystem* e);

 private:
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
  std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures_;
  std::vector<Ref<EventSystem>> event_systems_;  // enabled ones, first is current
  friend class EventSystem;
};

// ----- layout -----

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// A canvas in ScreenSpaceCamera mode keeps itself `planeDistance` in front of `worldCamera`,
// facing the way it looks, at its enable, its start and in every frame's update and late update:
// what it holds stays at the same place on the screen however the camera moves.
class Canvas : public Behaviour {
  BOROUGH_TYPE(Canvas, Behaviour)
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<GameObject> worldCamera;  // the camera's object, for camera rendering
  float planeDistance = 100.0f;
  int32_t sortingOrder = 0;
  void OnEnable() override { FollowCamera(); }
  void Start() override { FollowCamera(); }
  void Update() override { FollowCamera(); }
  void LateUpdate() override { FollowCamera(); }
  static void Describe(TypeInfo<Canvas>& t);

 private:
  void FollowCamera();
};

class RectTransform : public Component {
  BOROUGH_TYPE(RectTransform, Component)
 public:
  Vector2 sizeDelta{100, 100};
  Vector2 anchoredPosition;
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  // The rectangle around the pivot; stretched anchors are not resolved against the parent.
  Rect rect() const {
    return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
  }
  static void Describe(TypeInfo<RectTransform>& t);
};

enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup : public Behaviour {
  BOROUGH_TYPE(GridLayoutGroup, Behaviour)
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  GridConstraint constraint = GridConstraint::Flexible;
  int32_t constraintCount = 2;
  // Top-left origin, left to right then down: the offset of the i-th active child's cell.
  Vector2 CellOffset(int index) const;
  static void Describe(TypeInfo<GridLayoutGroup>& t);
};

// ----- graphics -----

class Graphic : public Behaviour {
  BOROUGH_TYPE(Graphic, Behaviour)
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  static void Describe(TypeInfo<Graphic>& t);
};

class Text : public Graphic {
  BOROUGH_TYPE(Text, Graphic)
 public:
  std::string text;
  int32_t fontSize = 14;
  static void Describe(TypeInfo<Text>& t);
};

// A text placed in the world (labels over objects).
class TextMesh : public Behaviour {
  BOROUGH_TYPE(TextMesh, Behaviour)
 public:
  std::string text;
  Color color = Color::white();
  int32_t fontSize = 0;
  float characterSize = 1.0f;
  static void Describe(TypeInfo<TextMesh>& t);
};

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

class Image : public Graphic {
  BOROUGH_TYPE(Image, Graphic)
 public:
  Ref<Sprite> sprite;
  ImageType imageType = ImageType::Simple;
  bool preserveAspect = false;
  float fillAmount() const { return fill_amount_; }
  void set_fillAmount(float f);  // clamped to 0..1
  // The sprite's own name; empty without a sprite.
  std::string mainTextureName() const { return sprite ? sprite->assetName() : std::string(); }
  static void Describe(TypeInfo<Image>& t);

 private:
  float fill_amount_ = 1.0f;
};

class RawImage : public Graphic {
  BOROUGH_TYPE(RawImage, Graphic)
 public:
  Ref<Texture> texture;
  std::string mainTextureName() const { return texture ? texture->assetName() : std::string(); }
  static void Describe(TypeInfo<RawImage>& t);
};

struct Material {
  BOROUGH_RECORD(Material)
  std::string name;
  Ref<Texture> mainTexture;
  Color color = Color::white();
  std::string mainTextureName() const {
    return mainTexture ? mainTexture->assetName() : std::string();
  }
  static void Describe(RecordInfo<Material>& r) {
    r.field("name", &Material::name)
        .field("mainTexture", &Material::mainTexture)
        .field("color", &Material::color);
  }
};

// A mesh's renderer: shown or not, and its material slots.
class Renderer : public Behaviour {
  BOROUGH_TYPE(Renderer, Behaviour)
 public:
  std::vector<Material> materials;
  // The first slot, made when there is none.
  Material& material();
  static void Describe(TypeInfo<Renderer>& t);
};

// ----- controls -----

struct ColorBlock {
  BOROUGH_RECORD(ColorBlock)
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
  static void Describe(RecordInfo<ColorBlock>& r) {
    r.field("normalColor", &ColorBlock::normalColor)
        .field("highlightedColor", &ColorBlock::highlightedColor)
        .field("pressedColor", &ColorBlock::pressedColor)
        .field("selectedColor", &ColorBlock::selectedColor)
        .field("disabledColor", &ColorBlock::disabledColor)
        .field("colorMultiplier", &ColorBlock::colorMultiplier)
        .field("fadeDuration", &ColorBlock::fadeDuration);
  }
};

// What buttons, sliders and toggles share: whether they take taps, and their tint colours.
class Selectable : public Behaviour {
  BOROUGH_TYPE(Selectable, Behaviour)
 public:
  ColorBlock colors;
  Ref<Graphic> targetGraphic;
  bool interactable() const { return interactable_; }
  void set_interactable(bool on);
  // Active, enabled and interactable: a tap would reach it.
  bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
  // The tint the target graphic shows now.
  Color currentColor() const { return interactable_ ? colors.normalColor : colors.disabledColor; }
  void Select();
  void OnEnable() override;
  static void Describe(TypeInfo<Selectable>& t);

 protected:
  void ApplyTint();
  bool interactable_ = true;
};

class Button : public Selectable {
  BOROUGH_TYPE(Button, Selectable)
 public:
  UIEvent<> onClick;
  // A tap: runs onClick when the button is active, enabled and interactable. True if it ran.
  bool Click();
  void Awake() override;
  static void Describe(TypeInfo<Button>& t);
};

class Slider : public Selectable {
  BOROUGH_TYPE(Slider, Selectable)
 public:
  UIEvent<float> onValueChanged;
  bool wholeNumbers = false;
  float minValue() const { return min_; }
  void set_minValue(float v);
  float maxValue() const { return max_; }
  void set_maxValue(float v);
  float value() const { return value_; }
  // Clamped (and rounded for whole numbers); onValueChanged runs when the value changes.
  void set_value(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void set_normalizedValue(float t);
  void Awake() override;
  static void Describe(TypeInfo<Slider>& t);

 private:
  float Clamp(float v) const;
  float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
  bool ready_ = false;  // values read from a file are taken as they are, without callbacks
};

class Toggle;

class ToggleGroup : public Behaviour {
  BOROUGH_TYPE(ToggleGroup, Behaviour)
 public:
  bool allowSwitchOff = false;
  bool AnyTogglesOn() const;
  static void Describe(TypeInfo<ToggleGroup>& t);

 private:
  friend class Toggle;
  void NotifyOn(Toggle& on);
  std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable {
  BOROUGH_TYPE(Toggle, Selectable)
 public:
  UIEvent<bool> onValueChanged;
  Ref<ToggleGroup> group;
  bool isOn() const { return is_on_; }
  // onValueChanged runs when the state changes; in a group that forbids switching off, the last
  // toggle on stays on.
  void set_isOn(bool on);
  void SetIsOnWithoutNotify(bool on) { is_on_ = on; }
  // A tap: flips the state when active, enabled and interactable. True if it reached the toggle.
  bool Click();
  void Awake() override;
  void OnEnable() override;
  static void Describe(TypeInfo<Toggle>& t);

 private:
  friend class ToggleGroup;
  bool is_on_ = true;
  bool ready_ = false;
};

class EventSystem : public Behaviour {
  BOROUGH_TYPE(EventSystem, Behaviour)
 public:
  Ref<GameObject> firstSelectedGameObject;
  // The one the interface uses: the first enabled event system of the World; null when none.
  static EventSystem* current(World& world) { return world.Service<UIService>().eventSystem(); }
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go) { selected_ = go; }
  Ref<GameObject> currentSelectedRef() const { return selected_; }
  void SetSelectedRef(Ref<GameObject> go) { selected_ = go; }
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeInfo<EventSystem>& t);

 private:
  Ref<GameObject> selected_;
};

// ----- effects -----

class ParticleSystem : public Behaviour {
  BOROUGH_TYPE(ParticleSystem, Behaviour)
 public:
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 1.0f;  // a stopped or finished effect fades for this long

  // Each applies to the child effects too, as the game expects of one effect object.
  void Play();
  void Stop();
  void Pause();
  void Clear();
  void Emit(int32_t count);
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  // Nothing emitting and nothing left alive.
  bool isStopped() const { return !playing_ && alive_for_ <= 0.0f; }
  float time() const { return time_; }
  int32_t playCount() const { return play_count_; }
  int32_t emitted() const { return emitted_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  static void Describe(TypeInfo<ParticleSystem>& t);

 private:
  template <class F>
  void ForTree(F f);
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  float alive_for_ = 0.0f;
  int32_t play_count_ = 0;
  int32_t emitted_ = 0;
};

class LineRenderer : public Behaviour {
  BOROUGH_TYPE(LineRenderer, Behaviour)
 public:
  std::vector<Vector3> positions;
  bool useWorldSpace = true;
  float startWidth = 1.0f, endWidth = 1.0f;
  Color startColor = Color::white(), endColor = Color::white();

  int32_t positionCount() const { return static_cast<int32_t>(positions.size()); }
  void set_positionCount(int32_t n);  // new points start at the origin
  // Out of range: logged, nothing changes (Vector3 zero for GetPosition).
  void SetPosition(int32_t index, const Vector3& p);
  Vector3 GetPosition(int32_t index) const;
  void SetPositions(const std::vector<Vector3>& ps) { positions = ps; }
  static void Describe(TypeInfo<LineRenderer>& t);
};

// An object's marker on the minimap.
class MinimapMarker : public Behaviour {
  BOROUGH_TYPE(MinimapMarker, Behaviour)
 public:
  bool shown = true;
  Ref<Sprite> icon;
  Color iconColor = Color::white();
  void Show() { shown = true; }
  void Hide() { shown = false; }
  // Takes the marker off the map for good.
  void Remove();
  // What the minimap draws: shown, and the component live.
  bool visible() const { return shown && isActiveAndEnabled(); }
  static void Describe(TypeInfo<MinimapMarker>& t);
};

enum class OutlineMode {
  OutlineAll = 0,
  OutlineVisible = 1,
  OutlineHidden = 2,
  OutlineAndSilhouette = 3,
  SilhouetteOnly = 4
};

// The highlight drawn around an object; on while enabled.
class Outline : public Behaviour {
  BOROUGH_TYPE(Outline, Behaviour)
 public:
  OutlineMode outlineMode = OutlineMode::OutlineAll;
  Color outlineColor = Color::white();
  float outlineWidth = 2.0f;
  static void Describe(TypeInfo<Outline>& t);
};

}  // namespace engine

BOROUGH_ENUM(engine::RenderMode, {engine::RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
             {engine::RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
             {engine::RenderMode::WorldSpace, "WorldSpace"});
BOROUGH_ENUM(engine::GridConstraint, {engine::GridConstraint::Flexible, "Flexible"},
             {engine::GridConstraint::FixedColumnCount, "FixedColumnCount"},
             {engine::GridConstraint::FixedRowCount, "FixedRowCount"});
BOROUGH_ENUM(engine::ImageType, {engine::ImageType::Simple, "Simple"},
             {engine::ImageType::Sliced, "Sliced"}, {engine::ImageType::Tiled, "Tiled"},
             {engine::ImageType::Filled, "Filled"});
BOROUGH_ENUM(engine::OutlineMode, {engine::OutlineMode::OutlineAll, "OutlineAll"},
             {engine::OutlineMode::OutlineVisible, "OutlineVisible"},
             {engine::OutlineMode::OutlineHidden, "OutlineHidden"},
             {engine::OutlineMode::OutlineAndSilhouette, "OutlineAndSilhouette"},
             {engine::OutlineMode::SilhouetteOnly, "SilhouetteOnly"});
