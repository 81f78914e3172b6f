/*
 * Implements the widgets' state and behaviour: layout arithmetic, tints, clicks, value changes,
 * selection and simple effects. Loaded fields arrive through the members named in each Describe;
 * Slider and Toggle store such values raw until Awake sets ready_, after which their setters
 * enforce limits and raise events. Clicks pass through Selectable::Select to the current
 * EventSystem, which is the first live entry of the list kept by UIService. Setters store the new
 * state before invoking handlers, so a handler that reads the control back sees the new value.
 */
#include "engine/ui/ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/file_name.h"

namespace engine {

namespace {

// Creates the asset on first request from its name alone and returns the same object from then on.
// The map owns it through a unique_ptr, so the pointer stays good as the map grows. A name already
// in the map has passed the check, which is why the lookup comes first.
template <class T>
T* GetAsset(std::map<std::string, std::unique_ptr<T>, std::less<>>& assets, std::string_view name,
            const char* kind, std::string& error) {
  if (auto it = assets.find(name); it != assets.end()) return it->second.get();
  if (!IsSafeFileName(name)) {
    error = std::string(kind) + " name \"" + std::string(name) + "\" is not a valid name";
    return nullptr;
  }
  auto owned = std::make_unique<T>(std::string(name));
  T* raw = owned.get();
  assets.emplace(std::string(name), std::move(owned));
  return raw;
}

// The constant exists only so that its initialiser runs at program start and registers both kinds,
// without any call from elsewhere.
[[maybe_unused]] const bool kAssetKinds = [] {
  SceneManager::RegisterAssetKind(
      "sprite", [](World& w, std::string_view name, std::string& error) -> Object* {
        return w.Service<UIService>().GetSprite(name, error);
      });
  SceneManager::RegisterAssetKind(
      "texture", [](World& w, std::string_view name, std::string& error) -> Object* {
        return w.Service<UIService>().GetTexture(name, error);
      });
  return true;
}();

}  // namespace

// ----- UIService -----

Sprite* UIService::GetSprite(std::string_view name, std::string& error) {
  return GetAsset(sprites_, name, "sprite", error);
}
// For callers with nowhere to put an error: the same lookup, with a failure sent to the log.
Sprite* UIService::GetSprite(std::string_view name) {
  std::string error;
  Sprite* s = GetSprite(name, error);
  if (!s) Log::Error(error);
  return s;
}
Texture* UIService::GetTexture(std::string_view name, std::string& error) {
  return GetAsset(textures_, name, "texture", error);
}
Texture* UIService::GetTexture(std::string_view name) {
  std::string error;
  Texture* t = GetTexture(name, error);
  if (!t) Log::Error(error);
  return t;
}

EventSystem* UIService::eventSystem() const {
  for (const auto& e : event_systems_)
    if (e) return e.get();
  return nullptr;
}

// Moves `e` to the front, which makes it current, and keeps the others in order as fallbacks. Null
// only clears out dead entries.
void UIService::SetEventSystem(EventSystem* e) {
  std::erase_if(event_systems_, [e](const Ref<EventSystem>& r) { return !r || r == e; });
  if (e) event_systems_.insert(event_systems_.begin(), e);
}

// ----- layout -----

BOROUGH_REGISTER(Canvas);
void Canvas::Describe(TypeInfo<Canvas>& t) {
  t.field("renderMode", &Canvas::renderMode)
      .field("worldCamera", &Canvas::worldCamera)
      .field("planeDistance", &Canvas::planeDistance)
      .field("sortingOrder", &Canvas::sortingOrder);
}

// Places the canvas planeDistance in front of its camera and turns it the same way; other render
// modes, or no camera, leave it where it is.
void Canvas::FollowCamera() {
  if (renderMode != RenderMode::ScreenSpaceCamera || !worldCamera) return;
  const Transform& cam = worldCamera->transform();
  transform().set_position(cam.position() + cam.forward() * planeDistance);
  transform().set_rotation(cam.rotation());
}

BOROUGH_REGISTER(RectTransform);
void RectTransform::Describe(TypeInfo<RectTransform>& t) {
  t.field("sizeDelta", &RectTransform::sizeDelta)
      .field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .unique();
}

BOROUGH_REGISTER(GridLayoutGroup);
void GridLayoutGroup::Describe(TypeInfo<GridLayoutGroup>& t) {
  t.field("cellSize", &GridLayoutGroup::cellSize)
      .field("spacing", &GridLayoutGroup::spacing)
      .field("constraint", &GridLayoutGroup::constraint)
      .field("constraintCount", &GridLayoutGroup::constraintCount);
}

// Offset of a cell from the first one, filling row by row; y is negative because rows run
// downwards. With 100 by 100 cells, spacing 10 and 3 columns, index 4 is column 1, row 1, at (110,
// -110).
Vector2 GridLayoutGroup::CellOffset(int index) const {
  int columns = 1;
  int count = 0;
  // Inactive children take up no cell, so they must not widen the grid.
  for (Transform* c : transform().children())
    if (c->gameObject().activeSelf()) ++count;
  // Keeps a zero or negative constraintCount from becoming a divisor.
  int n = std::max(constraintCount, 1);
  if (constraint == GridConstraint::FixedColumnCount)
    columns = n;
  else if (constraint == GridConstraint::FixedRowCount)
    columns = std::max(1, (count + n - 1) / n);
  else if (auto* rt = GetComponent<RectTransform>()) {
    float step = cellSize.x + spacing.x;
    // One spacing is added to the width because the last column has no gap after it: width 320
    // gives (320 + 10) / 110 = 3 columns. At least one column is used even when a cell is wider
    // than the rectangle.
    columns = step > 0 ? std::max(1, static_cast<int>((rt->sizeDelta.x + spacing.x) / step)) : 1;
  } else {
    columns = std::max(count, 1);
  }
  int col = index % columns, row = index / columns;
  return {col * (cellSize.x + spacing.x), -row * (cellSize.y + spacing.y)};
}

// ----- graphics -----

BOROUGH_REGISTER(Graphic);
void Graphic::Describe(TypeInfo<Graphic>& t) {
  t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

BOROUGH_REGISTER(Text);
void Text::Describe(TypeInfo<Text>& t) {
  t.field("text", &Text::text).field("fontSize", &Text::fontSize);
}

BOROUGH_REGISTER(TextMesh);
void TextMesh::Describe(TypeInfo<TextMesh>& t) {
  t.field("text", &TextMesh::text)
      .field("color", &TextMesh::color)
      .field("fontSize", &TextMesh::fontSize)
      .field("characterSize", &TextMesh::characterSize);
}

BOROUGH_REGISTER(Image);
void Image::Describe(TypeInfo<Image>& t) {
  t.field("sprite", &Image::sprite)
      .field("imageType", &Image::imageType)
      .field("preserveAspect", &Image::preserveAspect)
      .property("fillAmount", &Image::fillAmount, &Image::set_fillAmount)
      .readonly("mainTextureName", &Image::mainTextureName);
}

void Image::set_fillAmount(float f) {
  // NaN is handled apart because std::clamp would let it through.
  fill_amount_ = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
}

BOROUGH_REGISTER(RawImage);
void RawImage::Describe(TypeInfo<RawImage>& t) {
  t.field("texture", &RawImage::texture).readonly("mainTextureName", &RawImage::mainTextureName);
}

BOROUGH_REGISTER(Renderer);
void Renderer::Describe(TypeInfo<Renderer>& t) {
  t.field("materials", &Renderer::materials);
}

// Adds a default material when there is none, so a caller can always write to the result. The
// reference points into the vector and does not survive its growth.
Material& Renderer::material() {
  if (materials.empty()) materials.emplace_back();
  return materials.front();
}

// ----- controls -----

BOROUGH_REGISTER(Selectable);
void Selectable::Describe(TypeInfo<Selectable>& t) {
  t.property("interactable", &Selectable::interactable, &Selectable::set_interactable)
      .field("colors", &Selectable::colors)
      .field("targetGraphic", &Selectable::targetGraphic)
      .op("Select", &Selectable::Select);
}

void Selectable::set_interactable(bool on) {
  interactable_ = on;
  ApplyTint();
}

// Overwrites the target graphic's colour, so a colour set there directly lasts only until the next
// tint.
void Selectable::ApplyTint() {
  if (Graphic* g = targetGraphic.get()) g->color = currentColor();
}

// A graphic assigned after the last change of interactable gets its tint here.
void Selectable::OnEnable() {
  ApplyTint();
}

void Selectable::Select() {
  if (EventSystem* e = EventSystem::current(world())) e->SetSelectedGameObject(&gameObject());
}

BOROUGH_REGISTER(Button);
void Button::Describe(TypeInfo<Button>& t) {
  t.field("onClick", &Button::onClick).op("Click", &Button::Click);
}

void Button::Awake() {
  CheckBindings(onClick.bindings, gameObject().path() + "#Button.onClick");
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  // Selected before onClick runs, so handlers already find this object selected.
  Select();
  onClick.Invoke(*this);
  return true;
}

BOROUGH_REGISTER(Slider);
void Slider::Describe(TypeInfo<Slider>& t) {
  t.field("onValueChanged", &Slider::onValueChanged)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .property("minValue", &Slider::minValue, &Slider::set_minValue)
      .property("maxValue", &Slider::maxValue, &Slider::set_maxValue)
      .property("value", &Slider::value, &Slider::set_value)
      .property("normalizedValue", &Slider::normalizedValue, &Slider::set_normalizedValue,
                Transient);
}

// Limits and value may be set in any order while loading: a value of 50 read before a maxValue of
// 100 must not be cut to the earlier limit. It is therefore clamped only here, and without an
// event.
void Slider::Awake() {
  CheckBindings(onValueChanged.bindings, gameObject().path() + "#Slider.onValueChanged");
  value_ = Clamp(value_);
  ready_ = true;
}

// Sorting the ends lets a slider run backwards (min above max) and meets std::clamp's need for
// ordered bounds. NaN becomes min_.
float Slider::Clamp(float v) const {
  if (std::isnan(v)) v = min_;
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::set_value(float v) {
  if (!ready_) {
    value_ = v;
    return;
  }
  float c = Clamp(v);
  // Compares after clamping, so pushing past an end the slider already sits at raises no event. It
  // also stops a handler that sets the same value from looping.
  if (c == value_) return;
  value_ = c;
  onValueChanged.Invoke(*this, value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = ready_ ? Clamp(v) : v;
}

// Moving a limit can move the value, and that counts as a change: raising the minimum to 5 with
// the value at 2 sets it to 5 and raises the event.
void Slider::set_minValue(float v) {
  min_ = v;
  if (ready_) set_value(value_);
}

void Slider::set_maxValue(float v) {
  max_ = v;
  if (ready_) set_value(value_);
}

// Works for a backwards range too: min 10, max 0 and value 7.5 give -2.5 / -10 = 0.25. Equal ends
// give 0 rather than a division by zero.
float Slider::normalizedValue() const {
  if (max_ == min_) return 0.0f;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

// Goes through set_value, so limits and rounding apply: 0.25 between 10 and 20 is 12.5, or 13 with
// wholeNumbers.
void Slider::set_normalizedValue(float t) {
  set_value(min_ + (max_ - min_) * t);
}

BOROUGH_REGISTER(ToggleGroup);
void ToggleGroup::Describe(TypeInfo<ToggleGroup>& t) {
  t.field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

// Toggles that are on but inactive or disabled do not count.
bool ToggleGroup::AnyTogglesOn() const {
  for (const auto& t : toggles_)
    if (t && t->isActiveAndEnabled() && t->isOn()) return true;
  return false;
}

// Switches the others off through set_isOn, so each raises its own event. It walks a copy because
// those handlers may change toggles_. `on` must already be on, or a group without allowSwitchOff
// would refuse to let the old one go.
void ToggleGroup::NotifyOn(Toggle& on) {
  auto list = toggles_;
  for (const auto& t : list)
    if (t && t != &on && t->isOn()) t->set_isOn(false);
}

BOROUGH_REGISTER(Toggle);
void Toggle::Describe(TypeInfo<Toggle>& t) {
  t.field("onValueChanged", &Toggle::onValueChanged)
      .field("group", &Toggle::group)
      .property("isOn", &Toggle::isOn, &Toggle::set_isOn)
      .op("Click", &Toggle::Click);
}

void Toggle::Awake() {
  CheckBindings(onValueChanged.bindings, gameObject().path() + "#Toggle.onValueChanged");
  ready_ = true;
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group.get()) {
    // Dead entries are dropped and the search below prevents a second entry when the toggle is
    // enabled again.
    std::erase_if(g->toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (std::find(g->toggles_.begin(), g->toggles_.end(), Ref<Toggle>(this)) == g->toggles_.end())
      g->toggles_.push_back(this);
    if (is_on_ && g->AnyTogglesOn()) {
      // Two toggles of one group switched on in a file: the later one wins, as it would at run
      // time.
      g->NotifyOn(*this);
    }
  }
}

void Toggle::set_isOn(bool on) {
  // Until Awake the value is only stored: no group rule, no event.
  if (!ready_) {
    is_on_ = on;
    return;
  }
  if (on == is_on_) return;
  ToggleGroup* g = group.get();
  // In a group that does not allow switching off, the last toggle that is on stays on and the call
  // has no effect.
  if (!on && g && g->isActiveAndEnabled() && !g->allowSwitchOff) {
    bool other_on = false;
    for (const auto& t : g->toggles_)
      if (t && t != this && t->isOn()) other_on = true;
    if (!other_on) return;
  }
  // Must precede NotifyOn: the toggle being replaced looks for another one that is on before it
  // agrees to go off. If A is on and B is clicked, A's event (false) comes first, then B's (true).
  is_on_ = on;
  if (on && g && g->isActiveAndEnabled()) g->NotifyOn(*this);
  onValueChanged.Invoke(*this, is_on_);
}

// True means the click was accepted; the group may still have kept the state as it was.
bool Toggle::Click() {
  if (!IsInteractable()) return false;
  Select();
  set_isOn(!is_on_);
  return true;
}

BOROUGH_REGISTER(EventSystem);
void EventSystem::Describe(TypeInfo<EventSystem>& t) {
  t.field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject)
      .property("currentSelectedGameObject", &EventSystem::currentSelectedRef,
                &EventSystem::SetSelectedRef, Transient)
      .op("SetSelectedGameObject", &EventSystem::SetSelectedRef);
}

void EventSystem::OnEnable() {
  UIService& ui = world().Service<UIService>();
  std::erase_if(ui.event_systems_, [](const Ref<EventSystem>& r) { return !r; });
  // Added at the back, so an event system enabled earlier stays current until it is disabled or
  // another is put in front.
  ui.event_systems_.push_back(this);
  // The first selection applies only when nothing is selected, so enabling again keeps an existing
  // choice.
  if (!selected_ && firstSelectedGameObject) selected_ = firstSelectedGameObject;
}

void EventSystem::OnDisable() {
  UIService& ui = world().Service<UIService>();
  std::erase_if(ui.event_systems_, [this](const Ref<EventSystem>& r) { return !r || r == this; });
}

// ----- effects -----

BOROUGH_REGISTER(ParticleSystem);
void ParticleSystem::Describe(TypeInfo<ParticleSystem>& t) {
  t.field("duration", &ParticleSystem::duration)
      .field("loop", &ParticleSystem::loop)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("startLifetime", &ParticleSystem::startLifetime)
      .readonly("isPlaying", &ParticleSystem::isPlaying)
      .readonly("isStopped", &ParticleSystem::isStopped)
      .readonly("playCount", &ParticleSystem::playCount)
      .op("Play", &ParticleSystem::Play)
      .op("Stop", &ParticleSystem::Stop)
      .op("Pause", &ParticleSystem::Pause)
      .op("Clear", &ParticleSystem::Clear)
      .op("Emit", &ParticleSystem::Emit);
}

// Play, Stop, Pause and Clear all go through here, so an effect made of several systems under one
// object acts as one.
template <class F>
void ParticleSystem::ForTree(F f) {
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play() {
  ForTree([](ParticleSystem& p) {
    // A paused system resumes where it was: time_ and play_count_ stay as they are. One that is
    // already playing is left alone, so a repeated Play does not restart it.
    if (p.paused_) {
      p.paused_ = false;
      return;
    }
    if (p.playing_) return;
    p.playing_ = true;
    p.time_ = 0.0f;
    p.alive_for_ = 0.0f;
    ++p.play_count_;
  });
}

void ParticleSystem::Stop() {
  ForTree([](ParticleSystem& p) {
    // Emission ends but existing particles get a full startLifetime to fade. A system that was not
    // playing keeps its running countdown.
    if (p.playing_) p.alive_for_ = p.startLifetime;
    p.playing_ = false;
    p.paused_ = false;
  });
}

void ParticleSystem::Pause() {
  ForTree([](ParticleSystem& p) {
    if (p.playing_) p.paused_ = true;
  });
}

void ParticleSystem::Clear() {
  // Removes the particles without stopping playback.
  ForTree([](ParticleSystem& p) { p.alive_for_ = 0.0f; });
}

// Acts on this system alone and does not start it playing. The lifetime left is only ever
// extended, not shortened.
void ParticleSystem::Emit(int32_t count) {
  if (count <= 0) return;
  emitted_ += count;
  alive_for_ = std::max(alive_for_, startLifetime);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

// Unlike Stop, this leaves no particles to fade out.
void ParticleSystem::OnDisable() {
  playing_ = paused_ = false;
  alive_for_ = 0.0f;
}

void ParticleSystem::Update() {
  float dt = world().time.deltaTime;
  // Once playback is over, only the countdown of the remaining particles runs, down to zero.
  if (!playing_) {
    alive_for_ = std::max(0.0f, alive_for_ - dt);
    return;
  }
  if (paused_) return;
  time_ += dt;
  if (!loop && time_ >= duration) {
    playing_ = false;
    alive_for_ = startLifetime;
  } else if (loop && duration > 0 && time_ >= duration) {
    // Carries the overshoot into the next loop, even over several loops: duration 5 and time 5.2
    // continue at 0.2. The test for a positive duration above keeps fmod from dividing by zero.
    time_ = std::fmod(time_, duration);
  }
}

BOROUGH_REGISTER(LineRenderer);
void LineRenderer::Describe(TypeInfo<LineRenderer>& t) {
  t.field("positions", &LineRenderer::positions)
      .field("useWorldSpace", &LineRenderer::useWorldSpace)
      .field("startWidth", &LineRenderer::startWidth)
      .field("endWidth", &LineRenderer::endWidth)
      .field("startColor", &LineRenderer::startColor)
      .field("endColor", &LineRenderer::endColor)
      .property("positionCount", &LineRenderer::positionCount, &LineRenderer::set_positionCount,
                Transient);
}

// Growing appends default points and shrinking drops the last ones; a negative count empties the
// line.
void LineRenderer::set_positionCount(int32_t n) {
  positions.resize(static_cast<size_t>(std::max(n, 0)));
}

// Does not grow the line: positionCount has to be set first, and an index outside it is logged and
// ignored.
void LineRenderer::SetPosition(int32_t index, const Vector3& p) {
  if (index < 0 || index >= positionCount()) {
    Log::Errorf("LineRenderer.SetPosition index {} out of bounds (positionCount {}) on {}", index,
                positionCount(), gameObject().path());
    return;
  }
  positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int32_t index) const {
  if (index < 0 || index >= positionCount()) {
    Log::Errorf("LineRenderer.GetPosition index {} out of bounds (positionCount {}) on {}", index,
                positionCount(), gameObject().path());
    // A default vector stands for the missing point, so the caller can carry on after the logged
    // error.
    return {};
  }
  return positions[static_cast<size_t>(index)];
}

BOROUGH_REGISTER(MinimapMarker);
void MinimapMarker::Describe(TypeInfo<MinimapMarker>& t) {
  t.field("shown", &MinimapMarker::shown)
      .field("icon", &MinimapMarker::icon)
      .field("iconColor", &MinimapMarker::iconColor)
      .readonly("visible", &MinimapMarker::visible)
      .op("Show", &MinimapMarker::Show)
      .op("Hide", &MinimapMarker::Hide)
      .op("Remove", &MinimapMarker::Remove);
}

void MinimapMarker::Remove() {
  // Cleared ahead of Destroy, so `shown` already reads false whenever the destruction takes
  // effect.
  shown = false;
  world().Destroy(this);
}

BOROUGH_REGISTER(Outline);
void Outline::Describe(TypeInfo<Outline>& t) {
  t.field("outlineMode", &Outline::outlineMode)
      .field("outlineColor", &Outline::outlineColor)
      .field("outlineWidth", &Outline::outlineWidth);
}

}  // namespace engine
