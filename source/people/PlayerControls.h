#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Korvo {

class GameController;
class Input;

// One button of a fighter's controls: a key, a controller button or one
// direction of a controller stick.
class Control
{
public:
    virtual ~Control() = default;
    virtual bool isPressed() const = 0;
    virtual bool isJoyPadAxis() const { return false; }
};

class KeyboardButton : public Control
{
public:
    KeyboardButton(const Input& keys, int keyCode) : input(keys), code(keyCode) {}
    bool isPressed() const override;

private:
    const Input& input;
    int code;
};

class JoypadButton : public Control
{
public:
    JoypadButton(const GameController& pad, std::int32_t index) : controller(pad), button(index) {}
    bool isPressed() const override;

private:
    const GameController& controller;
    std::int32_t button;
};

class JoypadAxis : public Control
{
public:
    enum Axis
    {
        HORIZONTAL = 0,
        VERTICAL = 1
    };
    enum Direction
    {
        MINUS = 0,
        PLUS = 1
    };

    // Deflections up to this value either way count as the stick at rest.
    static constexpr int THRESHOLD = 1000;

    JoypadAxis(const GameController& pad, Axis which, Direction towards)
        : controller(pad), axis(which), direction(towards)
    {
    }
    bool isPressed() const override;
    bool isJoyPadAxis() const override { return true; }

private:
    const GameController& controller;
    Axis axis;
    Direction direction;
};

// The seven controls of one fighter, with the text the menu shows for them.
class PlayerControls
{
public:
    static std::unique_ptr<PlayerControls> keyboardControls(const std::string& description,
                                                            const Input& input, int left, int right, int up,
                                                            int down, int shoot, int pick, int status);
    static std::unique_ptr<PlayerControls> joypadControls(const std::string& description,
                                                          const GameController& controller);

    const std::string& getDescription() const { return description; }
    const Control& getLeft() const { return *left; }
    const Control& getRight() const { return *right; }
    const Control& getUp() const { return *up; }
    const Control& getDown() const { return *down; }
    const Control& getShoot() const { return *shoot; }
    const Control& getPick() const { return *pick; }
    const Control& getStatus() const { return *status; }

private:
    explicit PlayerControls(const std::string& text) : description(text) {}

    std::string description;
    std::unique_ptr<Control> left;
    std::unique_ptr<Control> right;
    std::unique_ptr<Control> up;
    std::unique_ptr<Control> down;
    std::unique_ptr<Control> shoot;
    std::unique_ptr<Control> pick;
    std::unique_ptr<Control> status;
};

} // namespace Korvo
