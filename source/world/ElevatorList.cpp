/*
 * Loads the elevators of a level, advances them and finds the one that carries a body. load
 * converts file rows and columns to world coordinates and hands each path to add, which starts the
 * stored copy. checkCollider compares the feet with a narrow band around each platform top, before
 * and after the step, so that a fast fall cannot skip the band.
 */
#include "world/ElevatorList.h"

#include "base/DataFile.h"
#include "base/Exception.h"
#include "base/Format.h"
#include "base/json/JsonParser.h"
#include "world/CollidingEntity.h"

#include <cstdint>

namespace Korvo {

// Only a reference is kept, so the caller's texture list must outlive this object.
ElevatorList::ElevatorList(const TextureList& elevatorTextures) : textures(elevatorTextures) {}

void ElevatorList::load(const std::string& path, bool mirror)
{
    // The elevators are collected in a local list first, so an exception while reading leaves the
    // existing ones unchanged.
    const std::vector<Elevator> loaded = DataFile::read(path, [&] {
        const Json::Value document = Json::Parser().parse(path);
        // 64 bits, so that no number in the file can overflow the conversion.
        const std::int64_t width = document.get("width").asInt();
        const std::int64_t height = document.get("height").asInt();
        const Json::Value entries = document.get("elevators");
        std::vector<Elevator> result;
        for (std::uint64_t i = 0; i < entries.getLength(); ++i) {
            const Json::Value entry = entries.get(i);
            Elevator elevator(entry.getOrDefault("circular", Json::Value::makeBoolean(false)).asBoolean());
            const Json::Value points = entry.get("controlPoints");
            if (points.getLength() == 0) {
                KORVO_THROW(DataException, Format("Elevator {0} has no control points") << i);
            }
            for (std::uint64_t j = 0; j < points.getLength(); ++j) {
                const Json::Value point = points.get(j);
                std::int64_t x = point.get("x").asInt();
                const std::int64_t y = point.get("y").asInt();
                const std::int32_t wait = point.getOrDefault("wait", Json::Value::makeNumber(0)).asInt();
                if (mirror) {
                    // x is the platform's left end and the platform is one block wide, hence the
                    // 1: at width 20, column 3 becomes 16.
                    x = width - 1 - x;
                }
                elevator.addControlPoint(Vector(static_cast<float>(x), static_cast<float>(height - y), 0.0f),
                                         static_cast<float>(wait));
            }
            result.push_back(elevator);
        }
        return result;
    });
    for (const Elevator& elevator : loaded) {
        add(elevator);
    }
}

void ElevatorList::add(const Elevator& elevator)
{
    elevators.push_back(elevator);
    elevators.back().start();
}

void ElevatorList::update(float elapsedTime)
{
    for (Elevator& elevator : elevators) {
        elevator.update(elapsedTime);
    }
}

const Elevator* ElevatorList::checkCollider(const CollidingEntity& entity, float displacement) const
{
    const Vector& position = entity.getPosition();
    const float feet = position.y;
    const float verticalSpeed = entity.getVelocity().y;
    // How far the body itself moves up (or down) in this step.
    const float ownStep = displacement * verticalSpeed;
    const float centre = position.x + BODY_CENTRE;
    // A body one block wide at x = 3 has its footing from 3.25 to 3.75. A platform starting at 2.3
    // ends at 3.3 and still holds it; one starting at 2.2 does not.
    const float footing = entity.getDimensions().x * FOOTING_SHARE;

    // When several platforms qualify, the first in list order wins.
    for (const Elevator& elevator : elevators) {
        const Vector motion = elevator.getMotion();
        // A platform on its way down does not catch a body on its way up.
        if (motion.y < 0.0f && verticalSpeed > 0.0f) {
            continue;
        }
        const Vector& top = elevator.getPosition();
        if (!(top.x <= centre + footing && centre - footing <= top.x + Elevator::WIDTH)) {
            continue;
        }
        const float topY = top.y;
        const float platformStep = motion.y * displacement;
        // The catching band around the top, now and as it was before this step.
        const float lowest = topY - SNAP_DISTANCE;
        const float lowestBefore = lowest - platformStep;
        const float highestBefore = topY - platformStep + SNAP_DISTANCE;
        // The feet are not under the earlier band, and one step back at the present speed they
        // were not above it. This keeps a standing body on its platform.
        const bool between = lowestBefore <= feet && feet - ownStep <= highestBefore;
        const float next = feet + ownStep;
        if (next >= lowest && next <= topY + SNAP_DISTANCE) {
            // With a resting top at 5, the band is 4.95 to 5.05. Feet at 4.9 rising 0.06 are
            // caught, as a further step reaches only 5.02; rising 0.08 they would reach 5.06 and
            // pass through.
            if ((feet <= lowestBefore && next + ownStep < topY + SNAP_DISTANCE) || highestBefore <= feet ||
                between) {
                // Feet falling from 5.2 to 4.7 past the same top never land in the band, but they
                // crossed it, so they are caught too.
                return &elevator;
            }
        } else if ((highestBefore <= feet || between) && next <= lowest) {
            return &elevator;
        }
    }
    return nullptr;
}

} // namespace Korvo
