#include "people/PlayerControls.h"

#include "platform/GameController.h"
#include "platform/Input.h"

namespace Korvo {

bool KeyboardButton::isPressed() const
{
    return input.isPressed(code);
}

bool JoypadButton::isPressed() const
{
    return controller.isPressed(button);
}

bool JoypadAxis::isPressed() const
{
    const int value = controller.getAxis(axis == HORIZONTAL ? 0 : 1);
    return direction == PLUS ? value > THRESHOLD : value < -THRESHOLD;
}

std::unique_ptr<PlayerControls> PlayerControls::keyboardControls(const std::string& description,
                                                                 const Input& input, int left, int right,
                                                                 int up, int down, int shoot, int pick,
                                                                 int status)
{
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
    controls->up = std::make_unique<JoypadButton>(controller, 0);
    controls->down = std::make_unique<JoypadAxis>(controller, JoypadAxis::VERTICAL, JoypadAxis::PLUS);
    controls->shoot = std::make_unique<JoypadButton>(controller, 1);
    controls->pick = std::make_unique<JoypadButton>(controller, 2);
    controls->status = std::make_unique<JoypadButton>(controller, 3);
    return controls;
}

} // namespace Korvo
