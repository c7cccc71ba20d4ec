#pragma once

#include "base/Color.h"
#include "base/Texture.h"
#include "base/math/Vector.h"
#include "platform/Sound.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Korvo {

class Player;
class SpriteList;
class TextureManager;
class World;

// What one kind of water does to a fighter.
class WaterImpl
{
public:
    virtual ~WaterImpl() = default;
    virtual std::string getName() const = 0;
    // By default water does nothing at all, as the none kind.
    // The feet have just entered the water at location.
    virtual void onEnter(Player& player, const Vector& location, World& world) const;
    // The head is under water for elapsedTime seconds.
    virtual void onUnder(Player& player, float elapsedTime) const;
};

// Blue, red and green water: they take air and splash.
class WaterBase : public WaterImpl
{
public:
    WaterBase(const std::string& kindName, float airLossPerSecond, const Color& colour);

    std::string getName() const override { return name; }
    // Splashes.
    void onEnter(Player& player, const Vector& location, World& world) const override;
    // Takes air, except from a fighter with a snorkel.
    void onUnder(Player& player, float elapsedTime) const override;
    // Air lost per second with the head under water.
    float getAirHit() const { return airHit; }
    const Color& getSplashColor() const { return splashColor; }
    const Sound::Sample& getSplashSample() const { return splashSample; }
    const TextureList& getSplashTextures() const { return splashTextures; }

    void setSplash(const Sound::Sample& sample, const TextureList& textures);
    // Adds the splash animation for feet entering at location and plays the splash sound.
    void splash(SpriteList& sprites, const Vector& location) const;

private:
    std::string name;
    float airHit;
    Color splashColor;
    Sound::Sample splashSample;
    TextureList splashTextures;
};

// A kind of water, compared by identity. The real kinds exist once
// initialize has run; until then every handle is the none kind.
class Water
{
public:
    // The sample and the recoloured splash pictures of one real kind.
    struct Splash
    {
        Sound::Sample sample;
        TextureList textures;
    };

    // Name, air loss and splash colour of the real kinds, in the order of values().
    struct Definition
    {
        const char* name;
        float airHit;
        Color splashColor;
        const char* samplePath;
    };
    static const Definition DEFINITIONS[3];
    // The colour of the splash pictures that each kind replaces by its own.
    static constexpr Color SPLASH_MARKER = Color(0, 182, 255, 255);
    static constexpr const char* SPLASH_TEXTURES = "textures/water/";

    static const Water& NONE;
    static const Water& BLUE;
    static const Water& RED;
    static const Water& GREEN;

    Water();

    // Loads each real kind's splash sound and its recoloured copy of the
    // splash pictures, then makes the kinds.
    static void initialize(Sound& sound, TextureManager& textures);
    // Makes the real kinds with one splash each, in the order of DEFINITIONS.
    // Running it again gives the existing kinds the new splashes, so that
    // handles taken before stay valid.
    static void initialize(const std::vector<Splash>& splashes);
    // The real kinds in registration order; empty before initialize.
    static std::vector<Water> values();

    std::string getName() const { return impl->getName(); }
    void onEnter(Player& player, const Vector& location, World& world) const
    {
        impl->onEnter(player, location, world);
    }
    void onUnder(Player& player, float elapsedTime) const { impl->onUnder(player, elapsedTime); }

    // The real kind behind this handle, or null for the none kind.
    const WaterBase* getKind() const;

    bool operator==(const Water& other) const { return impl == other.impl; }
    bool operator!=(const Water& other) const { return impl != other.impl; }
    std::size_t hash() const { return std::hash<const WaterImpl*>()(impl); }

private:
    constexpr explicit Water(const WaterImpl* kind) : impl(kind) {}

    // NONE, then the real kinds in the order of DEFINITIONS.
    static Water handles[4];

    const WaterImpl* impl;
};

} // namespace Korvo

template <> struct std::hash<Korvo::Water>
{
    std::size_t operator()(const Korvo::Water& water) const { return water.hash(); }
};
