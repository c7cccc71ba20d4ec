#pragma once

#include "base/Texture.h"
#include "match/Game.h"
#include "people/PersonList.h"
#include "people/PersonsFile.h"
#include "people/PlayerSounds.h"
#include "platform/Context.h"
#include "platform/EventQueue.h"
#include "platform/Sound.h"
#include "world/LevelList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Korvo {

namespace Gui {
class Button;
class CheckBox;
class Desktop;
class Label;
class ListBox;
class Spinner;
class TextBox;
} // namespace Gui

namespace Script {
class ScriptManager;
} // namespace Script

struct AppService;
class ControllerRow;
class Game;
class GameMode;
class PersonProfile;
struct MenuSettings;

// The first screen, where a match is prepared: the persons with their
// statistics, who plays with which controls, the game mode, the level and the
// screen mode. It keeps the persons file and plays the menu music.
class Menu : public Context
{
public:
    using ProfileMap = PersonList::ProfileMap;

    static constexpr int MAX_PLAYERS = 15;
    static constexpr const char* PERSONS_FILE = "data/persons.json";
    // The menu's choices, kept in the folder of the persons file.
    static constexpr const char* SETTINGS_NAME = "menu.json";
    static constexpr const char* PROFILES_FOLDER = "profiles";
    static constexpr const char* LEVELS_FOLDER = "levels/";
    static constexpr const char* BACKGROUNDS_FOLDER = "textures/backgrounds/";
    static constexpr const char* MENU_TEXTURES = "textures/menu/";
    static constexpr const char* MUSIC_FILE = "sound/undead.xm";
    // Visible width in blocks of a split-screen view.
    static constexpr std::int32_t SCREEN_ZOOM = 13;
    // The control area, centred in the window.
    static constexpr int AREA_WIDTH = 800;
    static constexpr int AREA_HEIGHT = 700;
    // What the menu draws of that area, from the help line at the bottom to
    // the version at the top: the rectangle that is scaled to fit the window.
    static constexpr int CONTENT_LEFT = 10;
    static constexpr int CONTENT_BOTTOM = -68;
    static constexpr int CONTENT_WIDTH = 800;
    static constexpr int CONTENT_HEIGHT = 764;
    // The top of the lists' labels: a window too short for the whole menu
    // at 1 (800 x 600) leaves out the logo and the version above it, and
    // the statistics table gives up rows until the controls between this
    // and the help line fit; the controls below the table move up as many.
    static constexpr int CONTROLS_TOP = 564;
    static constexpr int TABLE_ROWS = 12;
    static constexpr int TABLE_ROW_HEIGHT = 16;
    static constexpr int TABLE_ROWS_KEPT = 4;
    static int tableRowsGivenUp(int windowWidth, int windowHeight);
    static constexpr int NAME_LENGTH = 10;
    static constexpr const char* TABLE_HEADER =
        "    Name   | Games | Wins | Shots | Acc. | Kills | Assists | Pen | "
        "PTS | Alive | Dmg.|A.Dmg| Time";

    // events is where the menu reads keys and controllers while it waits for
    // an answer or for a player's control.
    Menu(const AppService& appService, EventQueue& events);
    ~Menu() override;

    // The match this menu starts; it saves the persons after every round.
    void setGame(Game& matchScreen);

    // Where the profiles get their scripts; without it they have none.
    void setScriptManager(Script::ScriptManager& manager) { scriptManager = &manager; }

    // Once, after the game resources are loaded.
    void initialize();
    bool isInitialized() const { return initialized; }

    // The switch is kept; while the menu is shown the music follows it at once.
    void enableMusic(bool on);
    bool isMusicEnabled() const { return musicEnabled; }

    PersonProfile* getPersonProfile(const std::string& name) const;
    ProfileMap& getPersonProfiles() { return profiles; }
    const ProfileMap& getPersonProfiles() const { return profiles; }
    PersonList& getPersons() { return persons; }
    const PersonList& getPersons() const { return persons; }

    void play();
    void addPerson();
    void deletePerson();
    void addPlayer(int index);
    void removePlayer(int index);
    void shufflePlayers();
    // Takes the control set of the next control pressed for the player; one
    // held since before the question does not count, so a player still holding
    // the key he answered with cannot answer for the next one. False when the
    // user gave up (Escape) or the program is to quit.
    bool detectControls(int playerIndex);
    // Asks every player in turn, until Escape; whatever was typed meanwhile
    // goes nowhere. False when it was given up.
    bool detectAllControls();
    // Lets the controls manager look for new controllers and offers every
    // control set in the controller spinners.
    void joyRescan();
    void rebuildTable();
    // One row of the statistics table.
    static std::string tableRow(const Person& person);
    void loadPersonData(const std::string& path);
    // Refuses, saying so, after the persons file could not be read: what is
    // in memory then is not everybody's statistics. A save that fails (a
    // read-only folder, a full disk, another game holding the file) never
    // ends the program: the statistics stay in memory for the next save and
    // the failure is told once (tellAboutSaving).
    void savePersonData();
    // The save at the end of a round.
    void saveAfterRound();
    // Asks, then zeroes everybody's statistics and saves them.
    void cleanPersonData();
    void loadPersonProfiles(const std::string& folder);
    void updatePlayerCount();
    void initializeGameModes();
    void showMessage(const std::string& text);
    // Yes for Y and A, no for N; other keys are ignored.
    bool question(const std::string& text);
    // Handles waiting system events (one, or all pending); true when one was read.
    bool processEvents(bool single);
    void consumeInputEvents() { processEvents(true); }
    void playPlayersSound(const std::string& name);

    // Names in the persons list (not playing) and the players list, in order.
    std::vector<std::string> getPersonNames() const;
    std::vector<std::string> getPlayerNames() const;
    // The control set index chosen for player i; -1 when none is offered.
    int getPlayerControls(int player) const;
    void setPlayerControls(int player, int controlSet);
    // The set a player gets when he joins: no keys for a person his script
    // steers, otherwise the first set with a device present that none of the
    // other players has; no keys again when every one is taken.
    int defaultControls(int player) const;

    // The table of every control set's keys, over the menu (F5, "Keys").
    void showKeyTable(bool show) { keyTableShown = show; }
    bool isKeyTableShown() const { return keyTableShown; }
    // Its lines: a header, then one row per set.
    std::vector<std::string> keyTableLines() const;

    // The choices of the last run from the settings file; a damaged file, or a
    // name in it the menu does not know, is left out with a notice.
    void loadSettings();
    // A failure is logged: the choices are only a convenience.
    void saveSettings();
    MenuSettings currentSettings() const;
    std::string settingsPath() const;
    const std::vector<std::unique_ptr<GameMode>>& getGameModes() const { return gameModes; }
    bool hasFailedPersonData() const { return personDataFailed; }
    const PersonsFile& getPersonsFile() const { return personsFile; }
    // A line of the console, and, when saving fails, a box in the menu or a
    // message to every fighter of the running match.
    void tellAboutSaving(const std::string& text);

    // The controls, for the tests and the key handling.
    Gui::ListBox& getTable() { return *table; }
    Gui::ListBox& getPersonsList() { return *personsList; }
    Gui::ListBox& getPlayersList() { return *playersList; }
    Gui::ListBox& getLevelsList() { return *levelsList; }
    Gui::ListBox& getScreenModeList() { return *screenModeList; }
    Gui::TextBox& getNameBox() { return *nameBox; }
    Gui::Spinner& getGameModeSpinner() { return *gameModeSpinner; }
    Gui::Spinner& getControllerSpinner(int player) { return *controllerSpinners.at(std::size_t(player)); }
    ControllerRow& getControllerRow(int player) { return *controllerRows.at(std::size_t(player)); }
    Gui::CheckBox& getAssistanceBox() { return *assistanceBox; }
    Gui::CheckBox& getQuickLiquidBox() { return *quickLiquidBox; }
    Gui::Label& getPlayerCountLabel() { return *playerCountLabel; }
    // The line at the bottom that explains what the mouse is over, or says
    // why the last thing typed or entered was refused.
    Gui::Label& getHelpLine() { return *helpLine; }
    Gui::Desktop& getDesktop() { return *desktop; }

    void keyEvent(const KeyPressEvent& event) override;
    void textInputEvent(const TextInputEvent& event) override;
    void mouseButtonEvent(const MouseButtonEvent& event) override;
    void mouseMotionEvent(const MouseMotionEvent& event) override;
    void mouseWheelEvent(const MouseWheelEvent& event) override;
    void joyDeviceAddedEvent(const JoyDeviceAddedEvent& event) override;
    void joyDeviceRemovedEvent(const JoyDeviceRemovedEvent& event) override;
    void update(float elapsedTime) override;
    void render() const override;
    void beforeStart(Context* previous) override;
    void beforeClose(Context* next) override;

private:
    void createControls();
    void createPlayerControls();
    // Gives every control its line of help.
    void explainControls();
    // The help of the control under the mouse, or the refusal while it stands.
    void updateHelpLine();
    void fillLevels();
    void applySettings(const MenuSettings& settings);
    // Takes a set a player kept from the last run once its controller is there.
    void applyPendingControls();
    void drawKeyTable() const;
    // The mode the spinner shows: its items carry the index of their mode in
    // gameModes.
    GameMode& chosenGameMode() const;
    // Team modes colour the players list by team.
    void setPlayersColorizer(const GameMode& mode);
    void resetStatistics();
    // Shows text until a key or a mouse button is pressed.
    void notice(const std::string& text);
    // Waits a little for one event and handles it; false when none came.
    bool waitEvent(EventQueue::Event& event);
    void handleEvent(const EventQueue::Event& event);
    std::vector<Game::PlayerDefinition> makePlayerDefinitions();
    // For every control set in order, whether each of the controls that pick
    // a set (left, right, up, down, shoot, pick) is pressed now.
    std::vector<bool> pressedControls() const;
    // held: the controls that are no answer because they were down already;
    // on return, those down at the answer.
    bool detectControls(int playerIndex, std::vector<bool>& held);

    const AppService& service;
    EventQueue& eventQueue;
    Game* game = nullptr;
    Script::ScriptManager* scriptManager = nullptr;

    PersonList persons;
    PersonsFile personsFile{PERSONS_FILE};
    ProfileMap profiles;
    PlayerSounds defaultSounds;
    std::vector<std::unique_ptr<GameMode>> gameModes;
    LevelList levels;
    std::uint64_t backgroundCount = 0;
    TextureList menuTextures;
    Sound::Track music;
    bool musicEnabled = false;
    bool personDataFailed = false;
    bool initialized = false;
    // Set when the system asked to quit while the menu waited.
    bool quitRequested = false;
    // Why the last match ended by itself, told once the menu is back on screen.
    std::string pendingNotice;
    // Why the statistics cannot be saved, told in the menu or, when the menu
    // closes for a match, to its fighters.
    std::string saveNotice;

    std::unique_ptr<Gui::Desktop> desktop;
    // How far the controls below the statistics table stand above their
    // place, and whether the logo and the version are on the screen.
    int lift = 0;
    bool titleShown = true;
    Gui::ListBox* table = nullptr;
    Gui::ListBox* personsList = nullptr;
    Gui::ListBox* playersList = nullptr;
    Gui::ListBox* levelsList = nullptr;
    Gui::ListBox* screenModeList = nullptr;
    Gui::TextBox* nameBox = nullptr;
    Gui::Label* playerCountLabel = nullptr;
    std::vector<Gui::Spinner*> controllerSpinners;
    std::vector<ControllerRow*> controllerRows;
    bool keyTableShown = false;
    // A controller set a player chose last time, waiting for its controller,
    // which is only seen once the main loop runs; it stands as long as the
    // player keeps the set he had meanwhile.
    struct PendingControls
    {
        std::string description;
        int meanwhile;
    };
    std::unordered_map<std::string, PendingControls> pendingControls;
    Gui::Spinner* gameModeSpinner = nullptr;
    Gui::CheckBox* assistanceBox = nullptr;
    Gui::CheckBox* quickLiquidBox = nullptr;
    Gui::Label* helpLine = nullptr;
    Gui::Label* tableHeader = nullptr;
    // Why the name just typed or entered was not taken; cleared by the next
    // change of the name.
    std::string refusal;
};

} // namespace Korvo
