#pragma once

#include "platform/Context.h"

namespace Korvo {

class Font;
class Video;

// The bottom screen until the menu takes its place: a background with the
// program's name; Escape closes it, which ends the program.
class PlainScreen : public Context
{
public:
    PlainScreen(const Video& screenVideo, const Font& textFont);

    void keyEvent(const KeyPressEvent& event) override;
    void textInputEvent(const TextInputEvent&) override {}
    void mouseButtonEvent(const MouseButtonEvent&) override {}
    void mouseMotionEvent(const MouseMotionEvent&) override {}
    void mouseWheelEvent(const MouseWheelEvent&) override {}
    void joyDeviceAddedEvent(const JoyDeviceAddedEvent&) override {}
    void joyDeviceRemovedEvent(const JoyDeviceRemovedEvent&) override {}
    void update(float) override {}
    void render() const override;
    void beforeStart(Context*) override {}
    void beforeClose(Context*) override {}

private:
    const Video& video;
    const Font& font;
};

} // namespace Korvo
