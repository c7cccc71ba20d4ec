/*
 * Gives each kind of water its effect on a fighter: entering adds a splash sprite and plays a
 * sound, and staying under drains air. Water handles are plain pointers to shared kinds, of which
 * the registry owns the real ones. The named constants refer to slots of the handles array, so
 * they turn from the none kind into real kinds when initialize fills those slots.
 */
#include "world/Water.h"

#include "platform/TextureManager.h"
#include "world/BonusType.h"
#include "world/Player.h"
#include "world/Sprite.h"
#include "world/SpriteList.h"
#include "world/World.h"

#include <memory>

namespace Korvo {

namespace {

// Inherits the empty onEnter and onUnder, so callers can use a handle without first asking whether
// there is water.
class NoneWater : public WaterImpl
{
public:
    // Constant-initialised, so handles may be used from other static objects.
    constexpr NoneWater() = default;
    std::string getName() const override { return "none"; }
};

const NoneWater noneWater;

// Ten pictures of five ticks each.
const std::int16_t wtAnim[] = {0, 5, 1, 5, 2, 5, 3, 5, 4, 5, 5, 5, 6, 5, 7, 5, 8, 5, 9, 5, ANIMATION_END};

std::vector<std::unique_ptr<WaterBase>>& registry()
{
    // Each kind sits in its own allocation, so its address holds while the vector grows; the raw
    // pointers in Water handles depend on that.
    static std::vector<std::unique_ptr<WaterBase>> kinds;
    return kinds;
}

} // namespace

void WaterImpl::onEnter(Player&, const Vector&, World&) const {}

void WaterImpl::onUnder(Player&, float) const {}

WaterBase::WaterBase(const std::string& kindName, float airLossPerSecond, const Color& colour)
    : name(kindName), airHit(airLossPerSecond), splashColor(colour)
{
}

void WaterBase::onEnter(Player&, const Vector& location, World& world) const
{
    splash(world.getSpriteList(), location);
}

void WaterBase::onUnder(Player& player, float elapsedTime) const
{
    if (player.getBonus() != BonusType::SNORKEL) {
        // The loss scales with the step: blue water at 60 per second asks for 30 in half a second.
        player.airHit(airHit * elapsedTime);
    }
}

void WaterBase::setSplash(const Sound::Sample& sample, const TextureList& textures)
{
    splashSample = sample;
    splashTextures = textures;
}

void WaterBase::splash(SpriteList& sprites, const Vector& location) const
{
    // The sprite keeps a pointer to this kind's texture list, not a copy, so the kind must outlive
    // the sprite.
    Sprite sprite(wtAnim, &splashTextures);
    // SpriteList::update drops the sprite after its last picture, so the handle from addSprite can
    // be ignored.
    sprite.setLooping(AnimationLooping::OnceAndRemove);
    // Half a unit left centres the sprite, 1 wide by default, on the feet: x 3 gives a quad from
    // 2.5 to 3.5.
    sprite.setPosition(Vector(location.x - 0.5f, location.y, location.z));
    sprite.setZ(0.5f);
    sprites.addSprite(sprite);
    splashSample.play();
}

const Water::Definition Water::DEFINITIONS[3] = {
    {"blue", 60.0f, Color(0, 182, 255, 255), "sound/game/water-blue.wav"},
    {"red", 120.0f, Color(197, 0, 0, 255), "sound/game/water-red.wav"},
    {"green", 180.0f, Color(0, 197, 0, 255), "sound/game/water-green.wav"},
};

// Constant-initialised like the none kind they point to.
Water Water::handles[4] = {Water(&noneWater), Water(&noneWater), Water(&noneWater), Water(&noneWater)};

const Water& Water::NONE = handles[0];
const Water& Water::BLUE = handles[1];
const Water& Water::RED = handles[2];
const Water& Water::GREEN = handles[3];

Water::Water() : impl(&noneWater) {}

void Water::initialize(Sound& sound, TextureManager& textures)
{
    std::vector<Splash> splashes;
    for (const Definition& definition : DEFINITIONS) {
        // For blue the marker and the splash colour are equal, so its map replaces the colour by
        // itself.
        const TextureManager::ColorMap recolour = {{SPLASH_MARKER, definition.splashColor}};
        Splash splash;
        splash.sample = sound.loadSample(definition.samplePath);
        splash.textures = textures.loadList(SPLASH_TEXTURES, TextureFilter::Nearest, true, recolour);
        splashes.push_back(splash);
    }
    initialize(splashes);
}

void Water::initialize(const std::vector<Splash>& splashes)
{
    auto& kinds = registry();
    if (kinds.empty()) {
        for (const Definition& definition : DEFINITIONS) {
            kinds.push_back(
                std::make_unique<WaterBase>(definition.name, definition.airHit, definition.splashColor));
        }
    }
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Kinds without a matching entry get an empty splash, so a short vector still leaves every
        // kind usable.
        const Splash splash = i < splashes.size() ? splashes[i] : Splash();
        kinds[i]->setSplash(splash.sample, splash.textures);
        // Slot 0 stays the none kind, hence i + 1. Copies of BLUE, RED or GREEN taken before the
        // first run keep pointing at the none kind.
        handles[i + 1] = Water(kinds[i].get());
    }
}

std::vector<Water> Water::values()
{
    std::vector<Water> result;
    for (const auto& kind : registry()) {
        result.push_back(Water(kind.get()));
    }
    return result;
}

const WaterBase* Water::getKind() const
{
    // The none kind does not derive from WaterBase, so the cast yields null for it.
    return dynamic_cast<const WaterBase*>(impl);
}

} // namespace Korvo
