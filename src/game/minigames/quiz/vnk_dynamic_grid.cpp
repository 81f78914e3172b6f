/*
 * Picks one of two grid layouts from the screen size, on Awake and again on every Update, so a
 * change of screen size is followed.
 */
#include "game/minigames/quiz/vnk_dynamic_grid.h"

#include "engine/ui/ui.h"

BOROUGH_REGISTER(VNKDynamicGrid);

void VNKDynamicGrid::Apply() {
  const int w = world().app.screenWidth, h = world().app.screenHeight;
  // Integer division: 1920 by 1080 gives 1, 1080 by 1920 gives 0. A height of 0 also gives 0 and
  // so takes the vertical layout.
  const int ratio = h > 0 ? w / h : 0;
  currentAspectRatio = static_cast<float>(ratio);
  auto* grid = GetComponent<engine::GridLayoutGroup>();
  if (!grid) return;
  const bool portrait = ratio == 0;
  grid->cellSize = portrait ? verticalCellSize : horizontalCellSize;
  grid->constraintCount = portrait ? verticalGridSize : horizontalGridSize;
}

void VNKDynamicGrid::Describe(engine::TypeInfo<VNKDynamicGrid>& t) {
  using C = VNKDynamicGrid;
  t.field("horizontalCellSize", &C::horizontalCellSize)
      .field("horizontalGridSize", &C::horizontalGridSize)
      .field("verticalCellSize", &C::verticalCellSize)
      .field("verticalGridSize", &C::verticalGridSize)
      .field("currentAspectRatio", &C::currentAspectRatio);
}
