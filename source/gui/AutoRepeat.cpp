#include "gui/AutoRepeat.h"

namespace Korvo::Gui {

namespace {

// Steps of 1/90 s summed in floats fall a hair short of 0.3 s; without the
// slack the step due at 0.3 s would come one update late.
constexpr float SLACK = 1e-4f;

} // namespace

bool AutoRepeat::update(bool held, float elapsed)
{
    if (!held) {
        timer = 0.0f;
        return false;
    }
    timer -= elapsed;
    if (timer > SLACK) {
        return false;
    }
    // Restarted rather than added to, so a long step gives one step, not a burst.
    timer = interval;
    return true;
}

} // namespace Korvo::Gui
