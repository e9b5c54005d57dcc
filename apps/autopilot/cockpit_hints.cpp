/*
 * Gives the cockpit a factory for per-display end watches, each a Sight reading that display's
 * drawing, which report an end once a Game Over or Level Clear banner is drawn.
 */
#include "apps/autopilot/cockpit_hints.h"

#include "apps/autopilot/autopilot.h"

namespace autopilot {
namespace {

class BannerWatch final : public play::EndWatch {
 public:
  standin::DrawTarget &Target() override { return sight_; }
  bool Ended() const override { return sight_.Seen().gameOver || sight_.Seen().levelClear; }

 private:
  Sight sight_;
};

}  // namespace

play::GameHints CockpitHints() {
  return {[] { return std::make_unique<BannerWatch>(); }, "Shift+S or NEW: a new game"};
}

}  // namespace autopilot
