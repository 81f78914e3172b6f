#pragma once
// What every side job shares: its pay of 500 dollars, the test for the car the player drives, and
// the switching off of a job car only once the player has stepped out of it.
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui.h"

class main_car_ai_script;

namespace side_jobs {

inline constexpr int32_t kPay = 500;  // dollars, every job
inline constexpr const char* kCarTag = "AI_Cars";
inline constexpr const char* kPlayerTag = "Player";

// The car a collider belongs to: the first traffic driver from its object up to its root.
main_car_ai_script* CarOf(const engine::Collider& c);
// A car arriving with the player at the wheel; a job trigger ignores every other car, so passing
// traffic neither picks up a fare nor ends the player's job somewhere else.
main_car_ai_script* PlayersCar(const engine::Collider& c);
// The player's character: on the controller, while it sits in `car` or is still parented to it.
bool PlayerInside(const engine::GameObject& car);
// The player's controller leaves the car, when there is one.
void LeaveCar();

// Pays `amount` (the money is read, raised and stored at once), shows `get_money` with "+",
// the amount and "$" in its first child's text, redraws the player's money and gems, writes "$"
// and the balance into `total_score_gameplay` when given, frees the player for the next job or
// mission (`MN`) and books the pay on the job's round (the `JobRound` above `source`). Returns
// the new balance.
int32_t Pay(engine::Component& source, int32_t amount,
            const engine::Ref<engine::GameObject>& get_money,
            const engine::Ref<engine::Text>& total_score_gameplay);
// Books `amount` on the round of the job `source` belongs to, if it has one.
void Book(engine::Component& source, int32_t amount);

}  // namespace side_jobs
