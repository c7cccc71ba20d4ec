/*
 * Answers whether a key, controller button or stick direction is pressed and what it is called,
 * and builds the sets of seven such controls. Each of the three factories fills all seven
 * pointers, because the getters dereference them unchecked. The controls hold references and ask
 * the input or controller anew on each query, so both must outlive the set.
 */
#include "people/PlayerControls.h"

#include "platform/GameController.h"
#include "platform/Input.h"
#include "platform/KeyName.h"

#include <initializer_list>

namespace Korvo {

bool KeyboardButton::isPressed() const
{
    return input.isPressed(code);
}

std::string KeyboardButton::getName() const
{
    return keyName(code);
}

bool JoypadButton::isPressed() const
{
    return controller.isPressed(button);
}

std::string JoypadButton::getName() const
{
    static const char* const LETTERS[] = {"A", "B", "X", "Y"};
    // Only indices 0 to 3 of a known layout have a letter: index 2 gives "X", index 4 "button 4".
    if (controller.hasKnownLayout() && button >= 0 && button < 4) {
        return LETTERS[button];
    }
    return "button " + std::to_string(button);
}

bool JoypadAxis::isPressed() const
{
    const int value = controller.getAxis(axis == HORIZONTAL ? 0 : 1);
    // Both comparisons are strict: 1000 is still rest, 1001 presses PLUS and -1001 presses MINUS,
    // so one reading never presses both directions.
    return direction == PLUS ? value > THRESHOLD : value < -THRESHOLD;
}

std::string JoypadAxis::getName() const
{
    if (controller.hasKnownLayout()) {
        if (axis == HORIZONTAL) {
            return direction == PLUS ? "stick right" : "stick left";
        }
        return direction == PLUS ? "stick down" : "stick up";
    }
    // VERTICAL with MINUS gives "axis 1 -".
    return std::string("axis ") + (axis == HORIZONTAL ? "0" : "1") + (direction == PLUS ? " +" : " -");
}

bool PlayerControls::isConnected() const
{
    // Sets without a device, those of keys and of no keys, count as connected at all times.
    return device == nullptr || device->isOpen();
}

std::unique_ptr<PlayerControls> PlayerControls::keyboardControls(const std::string& description,
                                                                 const Input& input, int left, int right,
                                                                 int up, int down, int shoot, int pick,
                                                                 int status)
{
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<PlayerControls> controls(new PlayerControls(description));
    controls->left = std::make_unique<KeyboardButton>(input, left);
    controls->right = std::make_unique<KeyboardButton>(input, right);
    controls->up = std::make_unique<KeyboardButton>(input, up);
    controls->down = std::make_unique<KeyboardButton>(input, down);
    controls->shoot = std::make_unique<KeyboardButton>(input, shoot);
    controls->pick = std::make_unique<KeyboardButton>(input, pick);
    controls->status = std::make_unique<KeyboardButton>(input, status);
    return controls;
}

std::unique_ptr<PlayerControls> PlayerControls::joypadControls(const std::string& description,
                                                               const GameController& controller)
{
    std::unique_ptr<PlayerControls> controls(new PlayerControls(description));
    controls->left = std::make_unique<JoypadAxis>(controller, JoypadAxis::HORIZONTAL, JoypadAxis::MINUS);
    controls->right = std::make_unique<JoypadAxis>(controller, JoypadAxis::HORIZONTAL, JoypadAxis::PLUS);
    // Up is a button, not the stick's MINUS direction, so pushing the stick up presses nothing in
    // this set.
    controls->up = std::make_unique<JoypadButton>(controller, 0);
    controls->down = std::make_unique<JoypadAxis>(controller, JoypadAxis::VERTICAL, JoypadAxis::PLUS);
    controls->shoot = std::make_unique<JoypadButton>(controller, 1);
    controls->pick = std::make_unique<JoypadButton>(controller, 2);
    controls->status = std::make_unique<JoypadButton>(controller, 3);
    // Without this, isConnected() would go on returning true after the controller is unplugged.
    controls->device = &controller;
    return controls;
}

std::unique_ptr<PlayerControls> PlayerControls::noControls(const std::string& description)
{
    std::unique_ptr<PlayerControls> controls(new PlayerControls(description));
    // The list holds addresses because unique_ptrs cannot be copied into it; assigning through
    // them fills the set's own members.
    for (std::unique_ptr<Control>* control :
         {&controls->left, &controls->right, &controls->up, &controls->down, &controls->shoot,
          &controls->pick, &controls->status}) {
        *control = std::make_unique<NoControl>();
    }
    return controls;
}

} // namespace Korvo
