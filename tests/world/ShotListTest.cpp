/*
 * Checks how a ShotList updates, drops and visits its shots. CountingShot takes the place of a
 * real shot and writes into a journal shared by the test's shots: one line for each update, with
 * the number of shots it found in the list, and one when it is destroyed. The order of these lines
 * shows when a shot left the list.
 */
#include "world/ShotList.h"
#include "support/ShotWorld.h"
#include "world/Shot.h"
#include "world/Weapon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::ShotWorld;

namespace {

// A shot that flies for a set number of steps and writes down when it moves.
class CountingShot : public Shot
{
public:
    // The journal and the shooter are kept by reference and must outlive the shot.
    CountingShot(std::string shotName, int life, std::vector<std::string>& journal, Player& shooter)
        : name(std::move(shotName)), steps(life), log(journal), owner(shooter)
    {
    }
    ~CountingShot() override { log.push_back(name + " gone"); }

    Vector getDimensions() const override { return Vector(); }
    Vector getCentre() const override { return Vector(); }
    Vector getVelocity() const override { return Vector(); }
    bool isPowerful() const override { return false; }
    const Weapon& getWeapon() const override { return weapon; }
    Player& getPlayer() override { return owner; }
    const Player& getPlayer() const override { return owner; }
    // Returns true while steps are left, so a shot with life 1 ends in its first update and one
    // with life 2 in its second.
    bool update(float, World& world) override
    {
        // Every shot sees the whole list while it moves.
        std::size_t seen = 0;
        // This walk runs inside ShotList::update, so the list has to allow visits while it is
        // updating; the moving shot counts itself.
        world.getShotList().forEach([&seen](Shot&) {
            ++seen;
            return true;
        });
        log.push_back(name + " " + std::to_string(seen));
        return --steps > 0;
    }
    Rectangle getCollisionRect() const override { return Rectangle(); }
    bool requestCollision(Shot&) override { return false; }
    void onHitPlayer(Player&, bool, const Vector&, World&) override {}
    void onKillPlayer(Player&, bool, const Vector&, World&) override {}
    ShotHit getShotHit() const override { return ShotHit(); }
    void onExplode(const Vector&, float, World&) override {}

    std::string name;

private:
    int steps;
    std::vector<std::string>& log;
    Player& owner;
    Weapon weapon;
};

} // namespace

TEST(ShotListTest, UpdatesInOrderAndDropsEachEndedShotInTheSameStep)
{
    // Before the round, which destroys the shots that are left.
    std::vector<std::string> journal;
    ShotWorld round({"....", "####"}, 1);
    ShotList& shots = round.world->getShotList();
    shots.addShot(std::make_unique<CountingShot>("a", 2, journal, round.players[0]));
    shots.addShot(std::make_unique<CountingShot>("b", 1, journal, round.players[0]));
    shots.addShot(std::make_unique<CountingShot>("c", 3, journal, round.players[0]));
    // A null shot is not taken in, so the size stays 3.
    shots.addShot(nullptr);
    ASSERT_EQ(shots.size(), 3u);

    shots.update(*round.world, ShotWorld::STEP);
    shots.update(*round.world, ShotWorld::STEP);
    // In the first update b ends at once and c, coming after it, sees 2 shots, not 3. In the
    // second a ends and c sees itself alone; it has used two of its three steps and stays.
    EXPECT_EQ(journal, (std::vector<std::string>{"a 3", "b 3", "b gone", "c 2", "a 2", "a gone", "c 1"}));
    ASSERT_EQ(shots.size(), 1u);

    std::vector<std::string> left;
    const ShotList& view = shots;
    view.forEach([&left](const Shot& shot) {
        left.push_back(dynamic_cast<const CountingShot&>(shot).name);
        return true;
    });
    EXPECT_EQ(left, std::vector<std::string>{"c"});
}

TEST(ShotListTest, AVisitStopsWhenTheVisitorSaysSo)
{
    // Before the round, which destroys the shots that are left.
    std::vector<std::string> journal;
    ShotWorld round({"....", "####"}, 1);
    ShotList& shots = round.world->getShotList();
    for (const char* name : {"a", "b", "c"}) {
        shots.addShot(std::make_unique<CountingShot>(name, 1, journal, round.players[0]));
    }
    std::vector<std::string> visited;
    shots.forEach([&visited](Shot& shot) {
        visited.push_back(dynamic_cast<CountingShot&>(shot).name);
        // Gives 1 < 2 after a and 2 < 2 after b, so c is not reached.
        return visited.size() < 2;
    });
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "b"}));
}
