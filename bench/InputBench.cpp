/*
 * Measures what reading the players' controls costs in one update step. Each benchmark builds a
 * Console, an Input on it and a PlayerControlsManager on that, then asks seven controls of a set
 * whether they are pressed and folds the answers into a bit mask. The keyboard case sets its keys
 * before the timed loop; the controller case first attaches a virtual SDL pad, which has to be
 * opened and announced to Input before the manager looks for pads.
 */
#include "console/Console.h"
#include "people/PlayerControls.h"
#include "people/PlayerControlsManager.h"
#include "platform/Input.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

using namespace Korvo;

namespace {

// One update step's polling: 15 players, each folding its seven controls into
// a bit mask, on the six keyboard sets with a few keys held.
void pollFifteenPlayers(benchmark::State& state)
{
    Console console(Console::EXPAND_VARIABLES);
    Input input(console);
    PlayerControlsManager manager(input);
    for (int key : {'a', 'w', 'j', 'q'}) {
        input.setPressed(key, true);
    }
    for (auto _ : state) {
        int pressed = 0;
        for (int player = 0; player < 15; ++player) {
            // The remainder shares the sets out again when there are fewer than players: with six
            // sets, player 6 gets set 0 and player 14 gets set 2.
            const PlayerControls& controls = manager.get(player % manager.getNumAvailable());
            const Control* buttons[] = {&controls.getLeft(),  &controls.getRight(), &controls.getUp(),
                                        &controls.getDown(),  &controls.getShoot(), &controls.getPick(),
                                        &controls.getStatus()};
            for (int bit = 0; bit < 7; ++bit) {
                pressed |= buttons[bit]->isPressed() ? (1 << bit) : 0;
            }
        }
        benchmark::DoNotOptimize(pressed);
    }
    // One iteration counts as 15 * 7 = 105 items, so the rate is per control read.
    state.SetItemsProcessed(state.iterations() * 15 * 7);
}
BENCHMARK(pollFifteenPlayers);

// The same for a controller set, which asks the device every time.
void pollControllerSet(benchmark::State& state)
{
    Console console(Console::EXPAND_VARIABLES);
    Input input(console);
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = 2;
    desc.nbuttons = 4;
    desc.name = "Bench Pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    input.joyAttached(input.openJoystick(index));
    PlayerControlsManager manager(input);
    manager.detectJoypads();
    // Takes the last available set as the pad's, so detectJoypads has to run before this.
    const PlayerControls& controls = manager.get(manager.getNumAvailable() - 1);
    for (auto _ : state) {
        int pressed = 0;
        const Control* buttons[] = {&controls.getLeft(),  &controls.getRight(), &controls.getUp(),
                                    &controls.getDown(),  &controls.getShoot(), &controls.getPick(),
                                    &controls.getStatus()};
        for (int bit = 0; bit < 7; ++bit) {
            pressed |= buttons[bit]->isPressed() ? (1 << bit) : 0;
        }
        benchmark::DoNotOptimize(pressed);
    }
    state.SetItemsProcessed(state.iterations() * 7);
    SDL_JoystickDetachVirtual(index);
}
BENCHMARK(pollControllerSet);

} // namespace
