/*
 * Runs whole matches of the game in tests, one fixed step at a time. Each step turns the fighters'
 * button masks into pressed keys, updates the game, advances the clock and then compares the
 * game's current round with what was seen before, so the round records grow as the match plays.
 * The keys are the ones the fighters' keyboard controls were built on in the constructor, and
 * those controls and the persons are handed to the game by pointer at the start of a match. A
 * match has to be started before stepping, since the accessors for the round throw while the game
 * has none.
 */
#include "support/MatchFixture.h"

#include "base/Image.h"
#include "base/Util.h"
#include "base/math/Math.h"
#include "match/Round.h"
#include "match/modes/GameMode.h"
#include "platform/Event.h"
#include "renderer/Renderer.h"
#include "support/ConsoleLog.h"
#include "view/WorldRenderer.h"
#include "world/BonusType.h"
#include "world/InfoMessageQueue.h"
#include "world/Player.h"
#include "world/Water.h"
#include "world/Weapon.h"
#include "world/World.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace Korvo::Testing {

namespace {

// Frames of a fighter's skin: every animation of the player stays within them.
constexpr int SKIN_FRAMES = 26;

// The key codes of fighter i's seven controls: left, right, up, down, shoot,
// pick, status. Far from every real key, so that nothing else reads them.
constexpr int KEY_BASE = 100000;

// Fighters are ten codes apart, so their seven controls cannot overlap: control 4 of fighter 1 is
// 100000 + 10 + 4 = 100014.
int controlKey(std::size_t fighter, int control)
{
    return KEY_BASE + static_cast<int>(fighter) * 10 + control;
}

// The width comes from the first row alone, so all rows must be equally long for the block list to
// match width times height. The rows "#." and "b#" give width 2, height 2 and blocks 1, 0, 4, 1.
// The background goes into the JSON unescaped, so it must not contain quotes or backslashes.
std::string levelJson(const std::vector<std::string>& rows, const std::string& background)
{
    std::string blocks;
    for (const std::string& row : rows) {
        for (char c : row) {
            // Any character without a code of its own becomes an empty block, not only the dot.
            const char* code = c == '#' ? "1" : c == 'b' ? "4" : c == 'r' ? "16" : c == 'g' ? "33" : "0";
            blocks += (blocks.empty() ? "" : ", ") + std::string(code);
        }
    }
    std::string json = "{\"width\": " + std::to_string(rows.empty() ? 0 : rows[0].size()) +
                       ", \"height\": " + std::to_string(rows.size());
    if (!background.empty()) {
        json += ", \"background\": \"" + background + "\"";
    }
    return json + ", \"blocks\": [" + blocks + "], \"elevators\": []}";
}

bool sameMessage(const InfoMessageQueue::Message& a, const InfoMessageQueue::Message& b)
{
    return a.player == b.player && a.text == b.text;
}

} // namespace

// The returned pilot keeps its own copy of isTarget, but whatever that function refers to must
// live as long as the pilot is used.
MatchFixture::Pilot MatchFixture::fighter(std::function<bool(std::size_t, std::size_t)> isTarget)
{
    return [isTarget](std::size_t self, Player& me, Game& game) -> std::uint32_t {
        if (!me.isAlive()) {
            return 0;
        }
        const std::vector<Player>& players = game.getPlayers();
        const Player* target = nullptr;
        float distance = 0.0f;
        for (std::size_t i = 0; i < players.size(); ++i) {
            if (i == self || !players[i].isAlive() || (isTarget && !isTarget(self, i))) {
                continue;
            }
            // Horizontal plus vertical distance: 3 across and 4 up counts as 7, not 5.
            const float d = std::abs(players[i].getCentre().x - me.getCentre().x) +
                            std::abs(players[i].getCentre().y - me.getCentre().y);
            // The strict comparison leaves a tie with the fighter of the lower index, which keeps
            // the choice repeatable.
            if (target == nullptr || d < distance) {
                target = &players[i];
                distance = d;
            }
        }
        if (target == nullptr) {
            return 0;
        }
        const bool right = target->getCentre().x > me.getCentre().x;
        const Orientation facing = right ? Orientation::Right : Orientation::Left;
        const std::uint32_t towards = right ? Player::CONTROL_RIGHT : Player::CONTROL_LEFT;
        // Turning comes before firing: while he faces the wrong way only the direction is pressed,
        // so no shot goes off away from the target.
        if (me.getOrientation() != facing) {
            return towards;
        }
        // Up a floor or down one: walking on finds the way in the small arenas.
        const bool far = std::abs(target->getCentre().x - me.getCentre().x) > 3.0f ||
                         std::abs(target->getCentre().y - me.getCentre().y) > 0.5f;
        // A target 2 away on the same level is shot at standing still; one 5 away, or 1 higher, is
        // shot at while walking.
        return Player::CONTROL_SHOOT | (far ? towards : 0u);
    };
}

MatchFixture::MatchFixture(std::size_t fighters, unsigned seed)
    : here(directory.dir().path()), console(Console::EXPAND_VARIABLES), textureManager(".tga"),
      video(ScreenParameters{SCREEN_WIDTH, SCREEN_HEIGHT, 32, 0, false}), input(console),
      controlsManager(input),
      sound(20, console), service{font, console, textureManager, video, input, controlsManager, sound}
{
    // Seeded before anything is loaded or started, so every later draw from this engine follows
    // from the seed.
    Math::randomEngine.seed(seed);
    font.load(TEST_FONT_FILE, console);
    std::filesystem::create_directories(Game::SKIN_FOLDER);
    for (int frame = 0; frame < SKIN_FRAMES; ++frame) {
        Image picture;
        picture.width = 2;
        picture.height = 2;
        // The frame number in the blue channel makes each picture different, so a drawn frame can
        // be told from its pixels.
        picture.data.assign(4, Color(200, 100, static_cast<std::uint8_t>(frame), 255));
        Util::saveTarga(std::string(Game::SKIN_FOLDER) + std::to_string(100 + frame) + ".tga", picture);
    }
    resources.load(service);
    for (const Weapon& weapon : Weapon::values()) {
        settings.enableWeapon(weapon, true);
    }
    for (std::size_t i = 0; i < fighters; ++i) {
        persons.emplace_back("fighter " + std::to_string(i + 1));
        controls.push_back(PlayerControls::keyboardControls(
            "test keys " + std::to_string(i + 1), input, controlKey(i, 0), controlKey(i, 1), controlKey(i, 2),
            controlKey(i, 3), controlKey(i, 4), controlKey(i, 5), controlKey(i, 6)));
    }
    held.assign(fighters, 0);
    chosenControls.assign(fighters, nullptr);
    game = std::make_unique<Game>(service, resources, settings);
    game->setClock([this] { return clock; });
    game->setPersonSaver([this] { ++saves; });
}

// The game goes first, while the services, persons and controls it was given still exist, and
// before the water kinds are emptied.
MatchFixture::~MatchFixture()
{
    game.reset();
    // The water kinds outlive the test; they must not keep its samples.
    Water::initialize({});
}

std::string MatchFixture::addLevel(const std::string& name, const std::vector<std::string>& rows,
                                   const std::string& background)
{
    return writeFile("levels/" + name + ".json", levelJson(rows, background));
}

std::string MatchFixture::writeFile(const std::string& name, const std::string& content)
{
    directory.write(name, content);
    return name;
}

// An empty name counts as found from the start, so it disables everything without an error. An
// unknown name throws only after the loop, when all weapons are already off.
void MatchFixture::useOnlyWeapon(const std::string& name)
{
    bool found = name.empty();
    for (const Weapon& weapon : Weapon::values()) {
        const bool keep = weapon.getName() == name;
        settings.enableWeapon(weapon, keep);
        found = found || keep;
    }
    if (!found) {
        throw std::invalid_argument("No weapon " + name);
    }
}

void MatchFixture::start(GameMode& mode, const std::vector<std::string>& levels)
{
    std::vector<Game::PlayerDefinition> definitions;
    for (std::size_t i = 0; i < persons.size(); ++i) {
        // A chosen set replaces the fighter's keyboard controls in the definition. It is kept as a
        // pointer, so it must outlive the match.
        const PlayerControls* set = chosenControls[i] != nullptr ? chosenControls[i] : controls[i].get();
        definitions.push_back({&persons[i], PlayerSkinColors(Color::WHITE), &sounds, set});
    }
    mode.initializePlayers(definitions);
    game->start(definitions, levels, {}, settings.getScreenMode(), settings.getScreenZoom(), mode);
    // Even a match that starts again from round 0 is a new round to record.
    lastCounter = -1;
    // Records the opening round at once, so that the first step is counted for it.
    observe();
}

void MatchFixture::newMatch()
{
    game->setRoundCounter(0);
    for (Person& person : persons) {
        person.reset();
    }
}

void MatchFixture::hold(std::size_t index, std::uint32_t buttons)
{
    held.at(index) = buttons;
}

// Bit n of the mask is the fighter's key n: mask 17 presses keys 0 and 4. All seven keys are set
// each time, so a button missing from the mask is released. While a pilot is set, the held masks
// are ignored.
void MatchFixture::pressControls()
{
    std::vector<Player>& players = game->getPlayers();
    for (std::size_t i = 0; i < players.size() && i < persons.size(); ++i) {
        const std::uint32_t buttons = pilot ? pilot(i, players[i], *game) : held[i];
        for (int control = 0; control < 7; ++control) {
            input.setPressed(controlKey(i, control), (buttons & (1u << control)) != 0);
        }
    }
}

// Works by comparison with the last call, so it must run after everything that can change the
// round or its messages.
void MatchFixture::observe()
{
    const Round* current = game->getRound();
    if (current == nullptr) {
        return;
    }
    // The counter is compared as well as the number, because a following round may carry the same
    // number.
    if (rounds.empty() || rounds.back().number != current->getRoundNumber() ||
        game->getRoundCounter() != lastCounter) {
        rounds.emplace_back();
        rounds.back().number = current->getRoundNumber();
        lastCounter = game->getRoundCounter();
        lastMessages.clear();
    }
    RoundRecord& record = rounds.back();
    // Once seen, sudden death stays recorded for the round.
    record.suddenDeath = record.suddenDeath || current->isSuddenDeath();
    if (record.decidedAfter < 0 && current->isRoundOver()) {
        record.decidedAfter = record.steps;
    }
    // Messages leave the queue at the front and join it at the back: the new
    // ones follow the longest tail of the last queue that still leads it.
    const std::deque<InfoMessageQueue::Message>& queue = current->getWorld().getMessageQueue().getMessages();
    // If the last queue was A, B, C and this one is B, C, D, skip 0 fails on A against B and skip
    // 1 matches B, C; kept is 2 and only D is recorded. With nothing in common the search ends at
    // kept 0, and the whole queue is new.
    std::size_t kept = lastMessages.size();
    for (std::size_t skip = 0; skip <= lastMessages.size(); ++skip) {
        kept = lastMessages.size() - skip;
        bool leads = kept <= queue.size();
        for (std::size_t i = 0; leads && i < kept; ++i) {
            leads = sameMessage(lastMessages[skip + i], queue[i]);
        }
        if (leads) {
            break;
        }
    }
    for (std::size_t i = kept; i < queue.size(); ++i) {
        record.messages.push_back(queue[i].player->getPerson().name + ": " + queue[i].text);
    }
    lastMessages.assign(queue.begin(), queue.end());
}

void MatchFixture::step(int count)
{
    for (int i = 0; i < count; ++i) {
        pressControls();
        game->update(STEP);
        ++steps;
        // Computed from the total step count, so the rounding down never adds up: step 1 is 11 ms
        // after the start, step 90 exactly 1000 ms. A clock value set by a test lasts only until
        // the next step.
        clock = START_TIME + steps * 1000 / 90;
        if (!rounds.empty()) {
            // Counted before observing, so a step that brings in a new round belongs to the old
            // one, and decidedAfter includes the deciding step.
            ++rounds.back().steps;
        }
        observe();
    }
}

void MatchFixture::runFor(float seconds)
{
    // Rounds to the nearest step: 0.1 seconds are 9 steps.
    step(static_cast<int>(seconds / STEP + 0.5f));
}

// The condition is tested before each step and once more after the last, so one that already holds
// costs no step.
bool MatchFixture::runUntil(const std::function<bool()>& condition, float maxSeconds)
{
    const int limit = static_cast<int>(maxSeconds / STEP + 0.5f);
    for (int i = 0; i < limit; ++i) {
        if (condition()) {
            return true;
        }
        step();
    }
    return condition();
}

bool MatchFixture::runUntilDecided(float maxSeconds)
{
    return runUntil([this] { return game->getRound() != nullptr && game->getRound()->isRoundOver(); },
                    maxSeconds);
}

void MatchFixture::kill(std::size_t index)
{
    Player& victim = player(index);
    // Any bonus is taken away first, so that none is in effect when the hit lands.
    victim.setBonus(BonusType::NONE, 0.0f);
    if (!victim.hit(1000.0f)) {
        throw std::logic_error("The fighter did not die");
    }
}

void MatchFixture::press(std::int32_t key, std::uint16_t modifiers)
{
    game->keyEvent(KeyPressEvent(key, false, modifiers));
    // A key can change the round or its messages outside a step; this records it without counting
    // one.
    observe();
}

void MatchFixture::render()
{
    // Drawn on whatever renderer the test has installed at the time.
    if (drawnOn != globRenderer) {
        // The match renderer is bound to the renderer it was built with, so it is built anew on
        // the first frame and whenever another one has been installed.
        game->setMatchRenderer(std::make_unique<WorldRenderer>(*globRenderer, font, video, *game));
        drawnOn = globRenderer;
    }
    game->render();
}

Round& MatchFixture::round()
{
    Round* current = game->getRound();
    if (current == nullptr) {
        throw std::logic_error("The game has no round");
    }
    return *current;
}

const RoundState& MatchFixture::roundState()
{
    const RoundState* state = round().getModeState();
    if (state == nullptr) {
        throw std::logic_error("The round has not started");
    }
    return *state;
}

Player& MatchFixture::player(std::size_t index)
{
    return game->getPlayers().at(index);
}

std::vector<std::string> MatchFixture::messagesOf(std::size_t index)
{
    std::vector<std::string> texts;
    const Player& wanted = player(index);
    for (const InfoMessageQueue::Message& message : round().getWorld().getMessageQueue().getMessages()) {
        // Messages are matched by the player's address, so two fighters with the same name stay
        // apart.
        if (message.player == &wanted) {
            texts.push_back(message.text);
        }
    }
    return texts;
}

std::string MatchFixture::log() const
{
    return consoleLog(console);
}

} // namespace Korvo::Testing
