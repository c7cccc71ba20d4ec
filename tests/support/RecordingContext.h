/*
 * Each event or lifecycle call is turned into one text entry and appended to a vector owned by the
 * caller, so several screens writing to the same vector leave one interleaved history. The
 * overrides format their arguments and pass them to a single private helper that adds the screen's
 * name. Frame updates take a separate path: they change two public fields and leave no entry.
 */
#pragma once

#include "platform/Context.h"
#include "platform/Event.h"

#include <functional>
#include <string>
#include <vector>

namespace Korvo::Testing {

// A screen that writes every call it receives into a log shared with other
// screens, as "name.operation(argument)", so a test can check their order.
class RecordingContext : public Context
{
public:
    RecordingContext(std::string screenName, std::vector<std::string>& sharedLog)
        : name(std::move(screenName)), log(sharedLog)
    {
    }

    // A release is told from a press only by the suffix, so code 13 going down on a screen named
    // menu gives "menu.key(13 down)".
    void keyEvent(const KeyPressEvent& event) override
    {
        record("key", std::to_string(event.code) + (event.released ? " up" : " down"));
    }
    void textInputEvent(const TextInputEvent& event) override { record("text", event.text); }
    void mouseButtonEvent(const MouseButtonEvent& event) override
    {
        record("mouseButton", std::to_string(event.x) + "," + std::to_string(event.y) + " " +
                                  std::to_string(int(event.button)) + (event.released ? " up" : " down") +
                                  (event.doubleClick ? " double" : ""));
    }
    void mouseMotionEvent(const MouseMotionEvent& event) override
    {
        record("mouseMotion", std::to_string(event.x) + "," + std::to_string(event.y) + " " +
                                  std::to_string(event.xrel) + "," + std::to_string(event.yrel) + " " +
                                  std::to_string(event.buttonState));
    }
    void mouseWheelEvent(const MouseWheelEvent& event) override
    {
        record("mouseWheel", std::to_string(event.amountX) + "," + std::to_string(event.amountY));
    }
    void joyDeviceAddedEvent(const JoyDeviceAddedEvent&) override { record("joyAdded", ""); }
    void joyDeviceRemovedEvent(const JoyDeviceRemovedEvent& event) override
    {
        record("joyRemoved", std::to_string(event.instanceId));
    }
    void update(float elapsedTime) override
    {
        // Counted rather than logged, so tests comparing the whole log need not allow for the
        // number of frames run.
        ++updates;
        lastElapsed = elapsedTime;
    }
    void render() const override { record("render", ""); }
    void beforeStart(Context* previous) override { record("beforeStart", nameOf(previous)); }
    void beforeClose(Context* next) override { record("beforeClose", nameOf(next)); }

    const std::string& getName() const { return name; }

    int updates = 0;
    float lastElapsed = 0;

private:
    static std::string nameOf(Context* context)
    {
        // The cast gives null both for a null pointer and for a context of another type, so the
        // log shows "null" in either case.
        auto* recording = dynamic_cast<RecordingContext*>(context);
        return recording == nullptr ? "null" : recording->name;
    }

    // Can be const, and so serve render(), because the log is a reference: constness of the screen
    // does not extend to the vector it refers to.
    void record(const std::string& operation, const std::string& argument) const
    {
        log.push_back(name + "." + operation + "(" + argument + ")");
    }

    std::string name;
    // Not owned: the vector must outlive every screen that writes to it.
    std::vector<std::string>& log;
};

} // namespace Korvo::Testing
