#include "people/PlayerControlsManager.h"

#include "base/Format.h"
#include "platform/Input.h"
#include "platform/Key.h"

#include <algorithm>
#include <string>

namespace Korvo {

PlayerControlsManager::PlayerControlsManager(const Input& devices) : input(devices)
{
    controls.push_back(PlayerControls::keyboardControls("K1: Arrows", input, Key::LEFT, Key::RIGHT, Key::UP,
                                                        Key::DOWN, Key::RCTRL, Key::RSHIFT, Key::RETURN));
    controls.push_back(
        PlayerControls::keyboardControls("K2: WSAD", input, 'a', 'd', 'w', 's', 'q', '1', '2'));
    controls.push_back(
        PlayerControls::keyboardControls("K3: IKJL", input, 'j', 'l', 'i', 'k', 'u', '7', '8'));
    controls.push_back(PlayerControls::keyboardControls("K4: 5213", input, Key::KP_1, Key::KP_3, Key::KP_5,
                                                        Key::KP_2, Key::KP_PERIOD, Key::KP_0, Key::KP_ENTER));
    controls.push_back(
        PlayerControls::keyboardControls("K5: TGFH", input, 'f', 'h', 't', 'g', 'r', '4', '5'));
    controls.push_back(PlayerControls::keyboardControls("K6: /879", input, Key::KP_7, Key::KP_9,
                                                        Key::KP_DIVIDE, Key::KP_8, Key::PAGE_DOWN,
                                                        Key::PAGE_UP, Key::END));
}

void PlayerControlsManager::detectJoypads()
{
    int index = 0;
    for (const GameController& controller : input.getJoypads()) {
        std::string description = Format("J{0}: {1}") << index << controller.getName();
        if (description.size() > MAX_DESCRIPTION) {
            description.resize(MAX_DESCRIPTION);
        }
        const bool known = std::any_of(controls.begin(), controls.end(),
                                       [&](const auto& set) { return set->getDescription() == description; });
        if (!known) {
            controls.push_back(PlayerControls::joypadControls(description, controller));
        }
        ++index;
    }
}

} // namespace Korvo
