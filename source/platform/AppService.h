#pragma once

namespace Korvo {

class Console;
class Font;
class Input;
class PlayerControlsManager;
class Sound;
class TextureManager;
class Video;

// The services of the application, handed to the screens and everything
// below them so that they reach the services without knowing Application.
struct AppService
{
    Font& font;
    Console& console;
    TextureManager& textureManager;
    Video& video;
    Input& input;
    PlayerControlsManager& controlsManager;
    Sound& sound;
    // The script manager joins here with the person scripts.
};

} // namespace Korvo
