/*
 * Builds a wheel, a grid or both from one template and passes the chosen category's questions to
 * the quiz controller. Start finds the scene objects, shuffles, builds the entries and then calls
 * SetCategory. StartGame starts the round, retires the category played and moves currentCategory
 * on. That move changes only the index: the next category's questions are handed over when
 * SetCategory runs, from OnEnable or a grid button.
 */
#include "game/minigames/quiz/vnk_category_selector.h"

#include <cmath>

#include "engine/anim/anim.h"
#include "game/minigames/quiz/category.h"
#include "game/minigames/quiz/category_math.h"
#include "game/minigames/quiz/quiz_widgets.h"
#include "game/minigames/quiz/vnk_game_controller.h"

namespace Vennick {

BOROUGH_REGISTER(VNKCategorySelector);

using namespace quiz_widgets;

namespace {

// What the menu needs of a category, whichever kind it is.
struct View {
  std::string name;
  engine::Sprite* icon = nullptr;
  engine::Color color;
  // The pointers from here on reach into the component itself, so writing through them changes the
  // category.
  const std::vector<Types::Question>* questions = nullptr;
  bool* alreadyUsed = nullptr;
  engine::Ref<engine::GameObject>* object = nullptr;
  int32_t* index = nullptr;
};

// A component that is neither kind gives a View with null pointers, which is why callers test a
// pointer before using it.
View Of(engine::Behaviour* b) {
  View v;
  if (auto* c = dynamic_cast<Types::Category*>(b)) {
    v = {c->categoryName, c->categoryIcon.get(), c->categoryColor, &c->questions,
         &c->alreadyUsed, &c->categoryObject,    &c->categoryIndex};
  } else if (auto* m = dynamic_cast<CategoryMath*>(b)) {
    v = {m->categoryName, m->categoryIcon.get(), m->categoryColor, &m->questions,
         &m->alreadyUsed, &m->categoryObject,    &m->categoryIndex};
  }
  return v;
}

// Placement and size are taken from the template after parenting. The copy is switched on
// explicitly because BuildWheel leaves the shared template inactive before BuildGrid copies it.
engine::GameObject* CopyOf(engine::World& world, const engine::RectTransform& templ,
                           engine::Transform& parent) {
  engine::GameObject* copy = world.Instantiate(templ.gameObject(), &parent);
  copy->transform().set_localPosition(templ.transform().localPosition());
  copy->transform().set_localScale(templ.transform().localScale());
  if (auto* r = copy->GetComponent<engine::RectTransform>()) r->sizeDelta = templ.sizeDelta;
  copy->SetActive(true);
  return copy;
}

}  // namespace

void VNKCategorySelector::Start() {
  if (!categoryWheelObject)
    if (engine::GameObject* go = world().Find("CategoryWheel"))
      categoryWheelObject = &go->transform();
  if (!categoryGridObject)
    if (engine::GameObject* go = world().Find("CategoryGrid"))
      categoryGridObject = &go->transform();
  if (!wheelPointer && categoryWheelObject)
    if (engine::Transform* t = categoryWheelObject->Find("Pointer"))
      wheelPointer = &t->gameObject();
  // The wheel's template is preferred; the grid's is used only when there is no wheel or it has
  // none. Both builders copy this one object.
  if (!categoryObject) {
    if (categoryWheelObject)
      categoryObject =
          Get<engine::RectTransform>(categoryWheelObject.get(), "WheelHolder/Wheel/Category");
    if (!categoryObject && categoryGridObject)
      categoryObject = Get<engine::RectTransform>(categoryGridObject.get(), "Category");
  }
  if (!gameController) gameController = world().FindWithTag("GameController");
  // Swaps each place with a random one from i to n - 1. This has to come before the builders,
  // because a grid button remembers its position in the list.
  if (randomize) {
    const int n = static_cast<int>(categories.size());
    for (int i = 0; i < n; ++i) std::swap(categories[i], categories[world().random.Range(i, n)]);
  }
  if (categoryWheelObject && categoryObject) BuildWheel();
  if (categoryGridObject && categoryObject) BuildGrid();
  started_ = true;
  SetCategory(currentCategory);
}

// An enable before Start has run is ignored, since Start makes the first selection itself once the
// entries are built.
void VNKCategorySelector::OnEnable() {
  if (started_) SetCategory(currentCategory);
}

void VNKCategorySelector::BuildWheel() {
  const int n = static_cast<int>(categories.size());
  if (n == 0) return;
  // Eight categories give a fill of 0.125 and an angle of 45 degrees for each slice.
  sliceSize = 1.0f / static_cast<float>(n);
  sliceAngle = std::round(static_cast<float>(360 / n));
  engine::Transform* wheel = categoryWheelObject->Find("WheelHolder/Wheel");
  if (!wheel) return;
  for (int i = 0; i < n; ++i) {
    View v = Of(categories[static_cast<size_t>(i)].get());
    if (!v.object) continue;
    engine::GameObject* slice = CopyOf(world(), *categoryObject, *wheel);
    slice->set_name(v.name);
    slice->transform().set_localEulerAngles({0, 0, sliceAngle * static_cast<float>(i)});
    if (auto* image = Get<engine::Image>(&slice->transform(), "Slice")) {
      image->color = v.color;
      image->set_fillAmount(sliceSize);
    }
    SetText(&slice->transform(), "Text", v.name);
    if (engine::Transform* icon = slice->transform().Find("Icon")) {
      if (auto* image = icon->gameObject().GetComponent<engine::Image>()) image->sprite = v.icon;
      icon->set_localEulerAngles({0, 0, sliceAngle / 2.0f});
    }
    *v.object = slice;
  }
  categoryObject->gameObject().SetActive(false);
}

// Runs after BuildWheel, so with both layouts present the category's object ends up as the grid
// button, and that is what StartGame hides.
void VNKCategorySelector::BuildGrid() {
  for (size_t i = 0; i < categories.size(); ++i) {
    View v = Of(categories[i].get());
    if (!v.object) continue;
    engine::GameObject* button = CopyOf(world(), *categoryObject, *categoryGridObject);
    button->set_name(v.name);
    SetText(&button->transform(), "Text", v.name);
    if (auto* icon = Get<engine::Image>(&button->transform(), "Icon")) icon->sprite = v.icon;
    *v.object = button;
    *v.index = static_cast<int32_t>(i);
    if (auto* b = button->GetComponent<engine::Button>()) {
      // Captured by value, because the loop is long over when the button is clicked.
      const int32_t k = static_cast<int32_t>(i);
      b->onClick.AddListener([this, k] { SetCategory(k); });
    }
  }
  categoryObject->gameObject().SetActive(false);
}

void VNKCategorySelector::SetCategory(int32_t setValue) {
  // An out-of-range value leaves the current choice as it is; with no categories every value ends
  // here.
  if (setValue < 0 || setValue >= static_cast<int32_t>(categories.size())) return;
  // The category chosen is the one played and put aside by the next start.
  currentCategory = setValue;
  if (categoryWheelObject) {
    // Turning the wheel back by the slice's own angle brings that slice to 0: at 45 degrees a
    // slice, category 3 sits at 135 and the wheel goes to -135.
    if (engine::Transform* wheel = categoryWheelObject->Find("WheelHolder/Wheel"))
      wheel->set_localEulerAngles({0, 0, -sliceAngle * static_cast<float>(currentCategory)});
    if (auto* anim = categoryWheelObject->gameObject().GetComponent<engine::Animation>())
      anim->Play();
  }
  View v = Of(categories[static_cast<size_t>(setValue)].get());
  if (!gameController || !v.questions) return;
  if (auto* quiz = gameController->GetComponent<VNKGameController>()) {
    // SetQuestions takes its list by value, so the quiz works on a copy and the category keeps its
    // own questions unchanged.
    quiz->SetQuestions(*v.questions);
    quiz->SetCategoryName(v.name);
  }
}

void VNKCategorySelector::StartGame() {
  if (gameController) gameController->SendMessage("StartGame");
  const int32_t n = static_cast<int32_t>(categories.size());
  if (n == 0) return;
  if (currentCategory >= 0 && currentCategory < n) {
    View v = Of(categories[static_cast<size_t>(currentCategory)].get());
    if (v.object && *v.object) (*v.object)->SetActive(false);
    if (v.alreadyUsed) *v.alreadyUsed = true;
  }
  // Counts starts and is not reset when the categories are offered again. With categoriesToVictory
  // at 3, the third start is the first to pass this menu's victory canvas and sound to the
  // controller.
  ++played_;
  if (played_ >= categoriesToVictory && gameController)
    if (auto* quiz = gameController->GetComponent<VNKGameController>()) {
      if (victoryCanvas) quiz->victoryCanvas = victoryCanvas;
      if (soundVictory) quiz->soundVictory = soundVictory;
    }
  // On to the next category not played yet; once every one has been played, all are offered
  // again from the first.
  for (int32_t k = 1; k <= n; ++k) {
    // Wraps round the list: with 4 categories, 3 + 1 gives 0. The second modulo keeps the index
    // valid for a negative currentCategory. k runs up to n, so the category just played is tested
    // last, when it is already marked as used.
    const int32_t i = ((currentCategory + k) % n + n) % n;
    View v = Of(categories[static_cast<size_t>(i)].get());
    if (v.alreadyUsed && !*v.alreadyUsed) {
      currentCategory = i;
      return;
    }
  }
  currentCategory = 0;
  for (const auto& c : categories) {
    View v = Of(c.get());
    if (v.alreadyUsed) *v.alreadyUsed = false;
    if (v.object && *v.object) (*v.object)->SetActive(true);
  }
}

void VNKCategorySelector::Describe(engine::TypeInfo<VNKCategorySelector>& t) {
  using C = VNKCategorySelector;
  t.field("categoryWheelObject", &C::categoryWheelObject)
      .field("categoryGridObject", &C::categoryGridObject)
      .field("wheelPointer", &C::wheelPointer)
      .field("categoryObject", &C::categoryObject)
      .field("gameController", &C::gameController)
      .field("categories", &C::categories)
      .field("currentCategory", &C::currentCategory)
      .field("sliceSize", &C::sliceSize)
      .field("sliceAngle", &C::sliceAngle)
      .field("categoriesToVictory", &C::categoriesToVictory)
      .field("victoryCanvas", &C::victoryCanvas)
      .field("soundVictory", &C::soundVictory)
      .field("randomize", &C::randomize)
      .op("SetCategory", &C::SetCategory)
      .op("StartGame", &C::StartGame);
}

}  // namespace Vennick
