#pragma once

#include <vector>

namespace Korvo {

class KeyPressEvent;
class TextInputEvent;
class MouseButtonEvent;
class MouseMotionEvent;
class MouseWheelEvent;
class JoyDeviceAddedEvent;
class JoyDeviceRemovedEvent;

// A screen of the program. Screens live on one stack shared by the whole
// program: the top one receives the events, is drawn and advanced; every
// change of the top is announced to the screen that leaves and the one that
// comes.
class Context
{
public:
    Context() = default;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // A screen that goes away while on the stack leaves it silently.
    virtual ~Context();

    virtual bool isCurrent() const;
    virtual bool is(const Context& other) const;

    virtual void keyEvent(const KeyPressEvent& event) = 0;
    virtual void textInputEvent(const TextInputEvent& event) = 0;
    virtual void mouseButtonEvent(const MouseButtonEvent& event) = 0;
    virtual void mouseMotionEvent(const MouseMotionEvent& event) = 0;
    virtual void mouseWheelEvent(const MouseWheelEvent& event) = 0;
    virtual void joyDeviceAddedEvent(const JoyDeviceAddedEvent& event) = 0;
    virtual void joyDeviceRemovedEvent(const JoyDeviceRemovedEvent& event) = 0;
    // Always called with 1/90 s.
    virtual void update(float elapsedTime) = 0;
    virtual void render() const = 0;

    virtual bool isClosed() const;
    // The main loop pops the screen at the end of the pass.
    virtual void close();

    // This screen becomes the top; previous was the top before, or null.
    virtual void beforeStart(Context* previous) = 0;
    // This screen stops being the top; next becomes the top, or null.
    virtual void beforeClose(Context* next) = 0;

    static void push(Context& context);
    // Does nothing on an empty stack.
    static void pop();
    // The top of the stack; the stack must not be empty.
    static Context& getCurrent();
    static bool isEmpty();

private:
    bool closed = false;

    static std::vector<Context*> contextStack;
};

} // namespace Korvo
