#pragma once

#include <array>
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
    // What the player presses, as the key table shows it ("right Ctrl", "A").
    virtual std::string getName() const = 0;
};

// The control of a set that steers nothing: never pressed.
class NoControl : public Control
{
public:
    bool isPressed() const override { return false; }
    std::string getName() const override { return "-"; }
};

class KeyboardButton : public Control
{
public:
    KeyboardButton(const Input& keys, int keyCode) : input(keys), code(keyCode) {}
    bool isPressed() const override;
    std::string getName() const override;
    int getCode() const { return code; }

private:
    const Input& input;
    int code;
};

class JoypadButton : public Control
{
public:
    JoypadButton(const GameController& pad, std::int32_t index) : controller(pad), button(index) {}
    bool isPressed() const override;
    std::string getName() const override;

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
    std::string getName() const override;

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
    // A set of no keys at all, for a fighter his script alone steers.
    static std::unique_ptr<PlayerControls> noControls(const std::string& description);

    const std::string& getDescription() const { return description; }
    const Control& getLeft() const { return *left; }
    const Control& getRight() const { return *right; }
    const Control& getUp() const { return *up; }
    const Control& getDown() const { return *down; }
    const Control& getShoot() const { return *shoot; }
    const Control& getPick() const { return *pick; }
    const Control& getStatus() const { return *status; }
    // The seven controls in the order of the fighter's controller bits.
    std::array<const Control*, 7> getAll() const
    {
        return {left.get(), right.get(), up.get(), down.get(), shoot.get(), pick.get(), status.get()};
    }
    // False while the controller of a controller's set is unplugged.
    bool isConnected() const;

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
    // The controller of a controller's set; null for the others.
    const GameController* device = nullptr;
};

} // namespace Korvo
