// Starting a match, and the notices and questions the menu waits on.
#include "menu/Menu.h"

#include "base/Format.h"
#include "base/math/Matrix.h"
#include "console/Console.h"
#include "gui/CheckBox.h"
#include "gui/Desktop.h"
#include "gui/ListBox.h"
#include "gui/Spinner.h"
#include "gui/Utf8.h"
#include "match/Game.h"
#include "match/MatchTuning.h"
#include "match/modes/GameMode.h"
#include "people/PersonProfile.h"
#include "people/PlayerControlsManager.h"
#include "platform/AppService.h"
#include "platform/EventQueue.h"
#include "platform/Font.h"
#include "platform/Input.h"
#include "platform/Video.h"
#include "renderer/Renderer.h"
#include "world/GameSettings.h"

#include <cmath>

namespace Korvo {

namespace {

// How long one wait for an event blocks before the menu looks at the
// controllers' state again.
const int WAIT_MILLIS = 50;

const Color MESSAGE_BACKGROUND(255, 204, 204, 255);

} // namespace

void Menu::play()
{
    quitRequested = false;
    if (game == nullptr || !initialized) {
        return;
    }
    if (playersList->size() < 2) {
        notice("Can't play alone ...");
        return;
    }
    if (levels.getCount() == 0) {
        notice(Format("No levels in {0} ...") << LEVELS_FOLDER);
        return;
    }
    GameSettings& settings = game->getSettings();
    settings.setQuickLiquid(quickLiquidBox->isChecked());
    settings.setGlobalAssistances(assistanceBox->isChecked());

    const std::int32_t maxRounds = settings.getMaxRounds();
    const std::int32_t played = game->getRoundCounter();
    bool newMatch = true;
    if (maxRounds > 0 && played > 0 && played < maxRounds) {
        newMatch = !question("Resume previous game? (Y/N)");
        if (quitRequested) {
            return;
        }
    }
    if (newMatch) {
        // Only a yes to this question wipes the all-time statistics: declining
        // to resume asks it too instead of taking the no for a wipe.
        const bool clear = question("Clear statistics? (Y/N)");
        if (quitRequested) {
            return;
        }
        if (clear) {
            resetStatistics();
            game->setRoundCounter(0);
        } else if (maxRounds > 0 && played > 0) {
            // A match that was not resumed or was played to its end: the
            // statistics go on, the new match gets its full number of rounds.
            game->setRoundCounter(0);
        }
    }

    std::vector<Game::PlayerDefinition> definitions = makePlayerDefinitions();
    GameMode& mode = chosenGameMode();
    mode.initializePlayers(definitions);

    std::vector<std::string> levelPaths;
    const int level = levelsList->selectedIndex();
    if (level <= 0) {
        for (std::uint64_t i = 0; i < levels.getCount(); ++i) {
            levelPaths.push_back(levels.getPath(i));
        }
    } else {
        levelPaths.push_back(levels.getPath(std::uint64_t(level - 1)));
    }
    std::vector<std::int32_t> backgrounds;
    for (std::uint64_t i = 0; i < backgroundCount; ++i) {
        backgrounds.push_back(std::int32_t(i));
    }
    const bool split = static_cast<std::size_t>(playersList->size()) <= MatchTuning::MAX_SPLIT_PLAYERS &&
                       screenModeList->selectedIndex() == 1;

    Context::push(*game);
    game->start(definitions, levelPaths, backgrounds,
                split ? ScreenMode::SplitScreen : ScreenMode::FullScreen, SCREEN_ZOOM, mode);
    // The menu saved as it closed; a failure then is for the fighters to see.
    if (!saveNotice.empty()) {
        game->tellPlayers(saveNotice);
        saveNotice.clear();
    }
}

std::vector<Game::PlayerDefinition> Menu::makePlayerDefinitions()
{
    const PlayerControlsManager& manager = service.controlsManager;
    std::vector<Game::PlayerDefinition> definitions;
    for (int i = 0; i < playersList->size(); ++i) {
        Person& person = persons.getByName(playersList->getItem(i));
        Game::PlayerDefinition definition{&person, PlayerSkinColors(), &defaultSounds, nullptr};
        if (person.profile != nullptr) {
            definition.colors = person.profile->getSkinColors();
            definition.sounds = &person.profile->getSounds();
        } else {
            definition.colors.makeFromName(person.name);
        }
        // The keyboard sets are always there, so a player has at least the first.
        definition.controls = &manager.get(std::max(0, getPlayerControls(i)));
        definitions.push_back(definition);
    }
    return definitions;
}

void Menu::showMessage(const std::string& text)
{
    const ScreenParameters& screen = service.video.getScreen();
    // In the menu's scale, around the middle of the window.
    const float scale = desktop ? desktop->getScale() : 1.0f;
    const int width = 8 * int(Gui::Utf8::length(text)) + 60;
    const Vector corner(std::floor(float(screen.clientWidth) / 2.0f - scale * float(width / 2)),
                        std::floor(float(screen.clientHeight) / 2.0f - scale * 10.0f), 0.0f);
    const Vector size(float(width), 20.0f, 0.0f);
    service.video.setMode(Video::Mode::Orthogonal);
    globRenderer->setViewMatrix(Matrix::translate(corner.x, corner.y, 0.0f) *
                                Matrix::scale(scale, scale, 1.0f));
    globRenderer->quadXY(Vector::ZERO, size, MESSAGE_BACKGROUND);
    globRenderer->frame(Vector::ZERO, size, 2.0f * scale, Color::BLACK);
    Gui::Control::drawText(service.font, 30, 2, Color::RED, text);
    globRenderer->setViewMatrix(Matrix::IDENTITY);
    service.video.screenUpdate(ConsoleOverlay(service.console, service.font));
}

void Menu::notice(const std::string& text)
{
    render();
    showMessage(text);
    for (;;) {
        EventQueue::Event event;
        if (!waitEvent(event)) {
            continue;
        }
        // Mouse motion alone does not take the notice away, a key or a click does.
        if (event.type == EventQueue::Event::Type::Quit ||
            ((event.type == EventQueue::Event::Type::Key ||
              event.type == EventQueue::Event::Type::MouseButton) &&
             !event.released)) {
            break;
        }
    }
    consumeInputEvents();
}

bool Menu::question(const std::string& text)
{
    render();
    showMessage(text);
    for (;;) {
        EventQueue::Event event;
        if (!waitEvent(event)) {
            continue;
        }
        if (event.type == EventQueue::Event::Type::Quit) {
            return false;
        }
        if (event.type != EventQueue::Event::Type::Key || event.released) {
            continue;
        }
        if (event.keyCode == 'y' || event.keyCode == 'a' || event.keyCode == 'n') {
            // The letter's text event must not reach the name field.
            consumeInputEvents();
            return event.keyCode != 'n';
        }
    }
}

bool Menu::processEvents(bool single)
{
    bool read = false;
    EventQueue::Event event;
    while (eventQueue.next(event, 0)) {
        read = true;
        handleEvent(event);
        if (single || event.type == EventQueue::Event::Type::Quit) {
            break;
        }
    }
    return read;
}

bool Menu::waitEvent(EventQueue::Event& event)
{
    if (!eventQueue.next(event, WAIT_MILLIS)) {
        return false;
    }
    handleEvent(event);
    return true;
}

void Menu::handleEvent(const EventQueue::Event& event)
{
    Console& console = service.console;
    switch (event.type) {
    case EventQueue::Event::Type::Key:
        service.input.setPressed(event.keyCode, !event.released);
        break;
    case EventQueue::Event::Type::JoyAdded: {
        console.printLine("Device added");
        const Joystick joystick = service.input.openJoystick(event.device);
        if (joystick != nullptr) {
            service.input.joyAttached(joystick);
        }
        joyRescan();
        break;
    }
    case EventQueue::Event::Type::JoyRemoved:
        console.printLine("Device removed");
        service.input.joyDetached(event.device);
        joyRescan();
        break;
    case EventQueue::Event::Type::Quit:
        // The main loop ends the program once the wait is over.
        quitRequested = true;
        eventQueue.postQuit();
        break;
    default:
        break;
    }
}

} // namespace Korvo
