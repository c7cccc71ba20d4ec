/*
 * Builds the menu screen, routes its input, draws it and handles its opening and closing.
 * initialize lays out the window, creates the controls and loads persons, levels, modes and
 * settings; until it is done, keyEvent answers only Escape. Afterwards events go to the desktop,
 * whose listeners call back into the menu, while shortcut keys call the same methods directly. The
 * key table, while shown, keeps keys, text and clicks from the desktop. Notices that must wait for
 * the screen are stored as text and told by update, and beforeClose saves settings and persons.
 */
#include "menu/Menu.h"

#include "base/Version.h"

#include "base/File.h"
#include "base/Format.h"
#include "base/math/Matrix.h"
#include "console/Console.h"
#include "gui/Button.h"
#include "gui/CheckBox.h"
#include "gui/Desktop.h"
#include "gui/Label.h"
#include "gui/ListBox.h"
#include "gui/Spinner.h"
#include "gui/TextBox.h"
#include "match/modes/GameMode.h"
#include "menu/ControllerRow.h"
#include "people/PersonProfile.h"
#include "people/PlayerControlsManager.h"
#include "platform/AppService.h"
#include "platform/EventQueue.h"
#include "platform/Font.h"
#include "platform/Key.h"
#include "platform/TextureManager.h"
#include "platform/Video.h"
#include "renderer/Renderer.h"

#include <algorithm>
#include <cmath>

namespace Korvo {

namespace {

const char* const NAME_CHARACTERS =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890 -=\\~!@#$%^&*()_+|[];',./<>?:{}";

} // namespace

Menu::Menu(const AppService& appService, EventQueue& events) : service(appService), eventQueue(events) {}

// Defined here because the header only declares Gui::Desktop and GameMode, and the unique_ptr
// members need the complete types to delete them.
Menu::~Menu() = default;

// The match is kept as a plain pointer and not owned. The saver it receives captures this menu, so
// the menu must still exist whenever the match calls it.
void Menu::setGame(Game& matchScreen)
{
    game = &matchScreen;
    game->setPersonSaver([this] { saveAfterRound(); });
}

// The order matters: the lists exist before createControls hangs listeners on them, gameModes is
// filled before its spinner gets items, and the settings are loaded last, when there are controls
// and entries to apply them to. The desktop owns the controls, so the menu's pointers to them are
// valid only as long as it lives.
void Menu::initialize()
{
    Console& console = service.console;
    console.printLine("\n===Menu initialization===");
    menuTextures = service.textureManager.loadList(MENU_TEXTURES, TextureFilter::Linear, true);
    console.printLine("...Starting GUI library");

    desktop = std::make_unique<Gui::Desktop>();
    const ScreenParameters& screen = service.video.getScreen();
    const int givenUp = tableRowsGivenUp(screen.clientWidth, screen.clientHeight);
    // The title needs the whole content height. At a scale of 1 that is 764, so a window 700 high
    // loses the logo and the version but keeps every table row, because the controls alone need
    // only 564 + 68 = 632.
    titleShown =
        Gui::Desktop::fitScale(screen.clientWidth, screen.clientHeight, CONTENT_WIDTH, CONTENT_HEIGHT) *
            float(CONTENT_HEIGHT) <=
        float(screen.clientHeight);
    lift = TABLE_ROW_HEIGHT * givenUp;
    if (titleShown) {
        desktop->layout(screen.clientWidth, screen.clientHeight, CONTENT_LEFT, CONTENT_BOTTOM, CONTENT_WIDTH,
                        CONTENT_HEIGHT);
    } else {
        // The top edge stays at CONTROLS_TOP whatever the lift is: with a lift of 32 the rectangle
        // starts at -36, is 600 high and ends at 564.
        desktop->layout(screen.clientWidth, screen.clientHeight, CONTENT_LEFT, CONTENT_BOTTOM + lift,
                        CONTENT_WIDTH, CONTROLS_TOP - CONTENT_BOTTOM - lift);
    }
    // The logo is pixel art: scaled, it keeps square pixels instead of blurring.
    if (desktop->getScale() != 1.0f && !menuTextures.empty()) {
        service.textureManager.setFilter(menuTextures.front(), TextureFilter::Nearest);
    }
    table = &desktop->add<Gui::ListBox>(true);
    table->setPosition(10, 199, 97, TABLE_ROWS - givenUp, TABLE_ROW_HEIGHT);
    personsList = &desktop->add<Gui::ListBox>(true);
    personsList->setPosition(10, 539, 20, 15, 18);
    playersList = &desktop->add<Gui::ListBox>(false);
    playersList->setPosition(200, 541, 15, 15, 18);
    levelsList = &desktop->add<Gui::ListBox>(true);
    levelsList->setPosition(654, 475, 17, 15, 16);
    screenModeList = &desktop->add<Gui::ListBox>(false);
    screenModeList->setPosition(654, 541, 19, 2, 16);
    screenModeList->addItem("Fullscreen");
    screenModeList->addItem("Split screen");
    screenModeList->selectItem(0);

    loadPersonProfiles(PROFILES_FOLDER);
    defaultSounds = PlayerSounds::makeDefault(service.sound);
    loadPersonData(PERSONS_FILE);

    createControls();
    initializeGameModes();
    for (std::size_t i = 0; i < gameModes.size(); ++i) {
        // Each item carries its index in gameModes, so reordering that vector later would make the
        // spinner choose the wrong mode.
        gameModeSpinner->addItem(gameModes[i]->getName(), int(i), true);
    }
    assistanceBox = &desktop->add<Gui::CheckBox>();
    assistanceBox->setLabel("Assistance").setPosition(11, lift - 21, 130, 20);
    quickLiquidBox = &desktop->add<Gui::CheckBox>();
    quickLiquidBox->setLabel("Quick Liquid").setPosition(151, lift - 21, 150, 20);
    helpLine = &desktop->add<Gui::Label>();
    helpLine->setPosition(CONTENT_LEFT, lift + CONTENT_BOTTOM + 17, CONTENT_WIDTH, 18);
    // Must follow the creation of the last control: it uses the check boxes without testing them
    // and walks the desktop's controls once, so a button added later would get no help.
    explainControls();

    backgroundCount = File::countFiles(BACKGROUNDS_FOLDER, ".tga");
    fillLevels();
    music = service.sound.loadModule(MUSIC_FILE);
    updatePlayerCount();
    rebuildTable();
    joyRescan();
    // In playing order, as if they had joined one by one.
    for (int i = 0; i < playersList->size(); ++i) {
        setPlayerControls(i, PlayerControlsManager::NO_KEYS);
    }
    for (int i = 0; i < playersList->size(); ++i) {
        setPlayerControls(i, defaultControls(i));
    }
    loadSettings();
    // Set last, because keyEvent uses nameBox without a null check and relies on this flag.
    initialized = true;
}

int Menu::tableRowsGivenUp(int windowWidth, int windowHeight)
{
    const float scale = Gui::Desktop::fitScale(windowWidth, windowHeight, CONTENT_WIDTH, CONTENT_HEIGHT);
    // The window height in menu units, rounded down so that a unit cut off at the edge does not
    // count as room.
    const int rows = int(std::floor(float(windowHeight) / scale));
    const int missing = CONTROLS_TOP - CONTENT_BOTTOM - rows;
    if (rows >= CONTENT_HEIGHT || missing <= 0) {
        return 0;
    }
    // Rounds up to whole rows. With a scale of 1 and a height of 600, missing is 564 + 68 - 600 =
    // 32 and (32 + 15) / 16 gives 2 rows; 33 missing would take 3. The cap is 12 - 4 = 8 rows, so
    // in a very short window the table still keeps TABLE_ROWS_KEPT.
    return std::min((missing + TABLE_ROW_HEIGHT - 1) / TABLE_ROW_HEIGHT, TABLE_ROWS - TABLE_ROWS_KEPT);
}

// Needs lift and the lists from initialize. The controls placed by lift stand below the statistics
// table and move up by the rows it gave up; those with fixed positions stay where they are.
void Menu::createControls()
{
    desktop->add<Gui::Button>()
        .setCaption(">>")
        .setPosition(200, 253, 80, 25)
        .addClickListener([this](Gui::Button&) { addPlayer(personsList->selectedIndex()); });
    desktop->add<Gui::Button>()
        .setCaption("<<")
        .setPosition(105, 253, 85, 25)
        .addClickListener([this](Gui::Button&) { removePlayer(playersList->selectedIndex()); });
    desktop->add<Gui::Button>()
        .setCaption("Remove")
        .setPosition(10, 253, 90, 25)
        .addClickListener([this](Gui::Button&) { deletePerson(); });
    desktop->add<Gui::Button>()
        .setCaption("Add")
        .setPosition(284, 253, 80, 25)
        .addClickListener([this](Gui::Button&) { addPerson(); });
    desktop->add<Gui::Button>()
        .setCaption("Play (F1)")
        .setPosition(350, lift, 150, 50)
        .addClickListener([this](Gui::Button&) { play(); });
    desktop->add<Gui::Button>()
        .setCaption("Clear (F3)")
        .setPosition(505, lift, 150, 50)
        .addClickListener([this](Gui::Button&) { cleanPersonData(); });
    desktop->add<Gui::Button>()
        .setCaption("Quit (ESC)")
        .setPosition(660, lift, 150, 50)
        .addClickListener([this](Gui::Button&) { close(); });

    tableHeader = &desktop->add<Gui::Label>();
    tableHeader->setCaption(TABLE_HEADER).setPosition(10, 219, 800, 18);
    desktop->add<Gui::Label>().setCaption("Level").setPosition(654, 494, 155, 18);
    desktop->add<Gui::Label>().setCaption("Screen mode").setPosition(654, 560, 155, 18);
    desktop->add<Gui::Label>().setCaption("Persons").setPosition(10, 560, 181, 18);
    playerCountLabel = &desktop->add<Gui::Label>();
    playerCountLabel->setPosition(200, 560, 105, 18);
    desktop->add<Gui::Button>()
        .setCaption("S")
        .setPosition(307, 560, 17, 17)
        .addClickListener([this](Gui::Button&) { shufflePlayers(); });
    desktop->add<Gui::Label>().setCaption("Controller").setPosition(330, 560, 192, 18);

    nameBox = &desktop->add<Gui::TextBox>();
    nameBox->setPosition(370, 252, 14, NAME_LENGTH, NAME_CHARACTERS);
    // The reason is kept in refusal, not just written to the label, because the next mouse
    // movement refreshes the help line and would overwrite it.
    nameBox->addRefusalListener([this](const std::string&) {
        refusal = Format("A name has at most {0} characters: that one is too long") << NAME_LENGTH;
        updateHelpLine();
    });

    createPlayerControls();

    gameModeSpinner = &desktop->add<Gui::Spinner>();
    gameModeSpinner->setPosition(10, lift, 330);
    // The colours of the players list depend on the mode, so they are set anew at each change.
    gameModeSpinner->addChangeListener([this](int) { setPlayersColorizer(chosenGameMode()); });

    personsList->addDoubleClickListener([this](int index, const std::string&) { addPlayer(index); });
    playersList->addDoubleClickListener([this](int index, const std::string&) { removePlayer(index); });
}

void Menu::createPlayerControls()
{
    for (int i = 0; i < MAX_PLAYERS; ++i) {
        ControllerRow& row = desktop->add<ControllerRow>();
        // Rows go down in steps of 18: row 0 stands at 539 and row 14 at 287, which clears the
        // buttons below, whose top is at 253 + 25 = 278.
        row.setPosition(330, 539 - 18 * i);
        // The index is captured by value; a reference to the loop variable would dangle by the
        // time of a click.
        row.getDetectButton().addClickListener([this, i](Gui::Button&) { detectControls(i); });
        // Both vectors are indexed by player and point into the same row, so they must grow
        // together.
        controllerRows.push_back(&row);
        controllerSpinners.push_back(&row.getSpinner());
    }
    // Lines the heading buttons up with the column: 330 + 290 + 4 = 624 for D, and 624 - 4 - 90 =
    // 530 for Keys, which leaves the same gap of 4 between them.
    const int detectX = 330 + ControllerRow::SPINNER_WIDTH + ControllerRow::GAP;
    desktop->add<Gui::Button>()
        .setCaption("D")
        .setPosition(detectX, 558, ControllerRow::DETECT_SIZE, ControllerRow::DETECT_SIZE)
        .addClickListener([this](Gui::Button&) { detectAllControls(); });
    desktop->add<Gui::Button>()
        .setCaption("Keys (F5)")
        .setPosition(detectX - 4 - 90, 558, 90, ControllerRow::DETECT_SIZE)
        .addClickListener([this](Gui::Button&) { showKeyTable(true); });
}

void Menu::explainControls()
{
    table->setHelp("Everyone's statistics, best first: points (PTS) are wins + kills + assists - penalties");
    tableHeader->setHelp(
        "Acc.: hits per shot  Pen: team kills  Alive: time alive  Dmg.: damage dealt  A.Dmg: in assists");
    personsList->setHelp("Persons who do not play: double-click one (or select him and >>) to let him play");
    playersList->setHelp(
        "Who plays, in this order. Team modes deal the list out to the teams in turn (see the colours)");
    levelsList->setHelp("The level of every round; Random picks a new one for each round");
    screenModeList->setHelp("Split screen gives each player a view of his own (up to 4 players)");
    nameBox->setHelp(Format("A new person's name, at most {0} characters; Enter or Add creates him")
                     << NAME_LENGTH);
    gameModeSpinner->setHelp("The game mode; FF: friendly fire, team mates' shots hurt each other");
    assistanceBox->setHelp(
        "Team modes: damage to a fighter another team killed counts as an assist too, not only the killer's");
    quickLiquidBox->setHelp("Sudden death from the start: the water rises at once in every round");

    struct Explanation
    {
        const char* caption;
        const char* help;
    };
    static const Explanation BUTTONS[] = {
        {">>", "Let the person selected in the list on the left play"},
        {"<<", "Take the selected player out of the match"},
        {"Remove", "Delete the selected person and his statistics (asks first)"},
        {"Add", "Create a person with the name typed in the box beside it"},
        {"Play (F1)", "Start the match: at least 2 players"},
        {"Clear (F3)", "Set everyone's statistics back to zero (asks first)"},
        {"Quit (ESC)", "Leave the game; persons and statistics are saved"},
        {"S", "Shuffle the players' order; everyone keeps his controls"},
        {"D", "Detect the controls of every player in turn: each presses a key or button of his own"},
        {"Keys (F5)", "Show the keys of every control set (Escape closes the table)"},
    };
    // Most buttons are created without keeping a pointer, so they are found by caption. A caption
    // changed in createControls must be changed in BUTTONS too, or its button loses its help.
    const auto& controls = desktop->getControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // The detect button of a row also reads D, but it is a member of its ControllerRow and not
        // one of the desktop's own controls. The D entry therefore meets only the button above the
        // column.
        auto* button = dynamic_cast<Gui::Button*>(controls[i].get());
        if (button == nullptr || !button->getHelp().empty()) {
            continue;
        }
        for (const Explanation& explanation : BUTTONS) {
            if (button->getCaption() == explanation.caption) {
                button->setHelp(explanation.help);
            }
        }
    }
    // The controller column: one row a player, each a spinner and his own
    // detect button.
    for (std::size_t row = 0; row < controllerRows.size(); ++row) {
        // The addition binds tighter than the shift, so row 0 is announced as player 1.
        controllerRows[row]->setHelp(
            Format("Player {0}'s controls: the arrows pick another set; D detects the key he presses")
            << row + 1);
    }
}

void Menu::updateHelpLine()
{
    if (helpLine != nullptr) {
        // A refusal goes before the help of the control under the mouse, and the help returns once
        // the refusal is cleared.
        helpLine->setCaption(refusal.empty() ? desktop->getHelp() : refusal);
    }
}

void Menu::fillLevels()
{
    levels.initialize(LEVELS_FOLDER, ".json");
    levelsList->clear();
    // Random takes item 0, so level i stands at item i + 1; code that turns a selection into a
    // level has to allow for that.
    levelsList->addItem("Random");
    for (std::uint64_t i = 0; i < levels.getCount(); ++i) {
        const std::string& name = levels.getName(i);
        // Drops the suffix for display: "arena.json" is listed as "arena".
        levelsList->addItem(name.substr(0, name.size() - std::string(".json").size()));
    }
    levelsList->selectItem(0);
}

void Menu::enableMusic(bool on)
{
    musicEnabled = on;
    // While another screen is current only the switch changes, so the menu music does not break
    // into a match; beforeStart reads the switch when the menu returns.
    if (!isCurrent()) {
        return;
    }
    if (on) {
        music.play(false);
    } else {
        service.sound.stopMusic();
    }
}

void Menu::keyEvent(const KeyPressEvent& event)
{
    if (!initialized) {
        if (!event.released && event.code == Key::ESCAPE) {
            close();
        }
        return;
    }
    if (keyTableShown) {
        // The table covers the menu: its keys are not the menu's meanwhile.
        if (!event.released && (event.code == Key::ESCAPE || event.code == Key::F5)) {
            showKeyTable(false);
        }
        return;
    }
    // Comparing the text before and after shows whether the key edited the name. Only a real
    // change clears an earlier refusal; a key that leaves the name alone keeps the reason on the
    // help line.
    const std::string before = nameBox->getText();
    desktop->keyEvent(event);
    if (nameBox->getText() != before) {
        refusal.clear();
        updateHelpLine();
    }
    // The desktop has had the release by now, but the shortcuts act on the press alone, or one
    // keystroke would run them twice.
    if (event.released) {
        return;
    }
    switch (event.code) {
    case Key::F5:
        showKeyTable(true);
        break;
    case Key::RETURN:
        addPerson();
        break;
    case Key::F1:
        play();
        break;
    case Key::F3:
        cleanPersonData();
        break;
    case Key::ESCAPE:
        close();
        break;
    default:
        break;
    }
}

void Menu::textInputEvent(const TextInputEvent& event)
{
    if (desktop && !keyTableShown) {
        const std::string before = nameBox->getText();
        desktop->textInputEvent(event);
        if (nameBox->getText() != before) {
            refusal.clear();
        }
        updateHelpLine();
    }
}

void Menu::mouseButtonEvent(const MouseButtonEvent& event)
{
    if (keyTableShown) {
        // A click anywhere takes the table away and does nothing beneath it.
        if (!event.released) {
            showKeyTable(false);
        }
        return;
    }
    if (desktop) {
        desktop->mouseButtonEvent(event);
    }
}

void Menu::mouseMotionEvent(const MouseMotionEvent& event)
{
    if (desktop) {
        desktop->mouseMotionEvent(event);
        updateHelpLine();
    }
}

void Menu::mouseWheelEvent(const MouseWheelEvent& event)
{
    if (desktop) {
        desktop->mouseWheelEvent(event);
    }
}

void Menu::joyDeviceAddedEvent(const JoyDeviceAddedEvent&)
{
    joyRescan();
}

void Menu::joyDeviceRemovedEvent(const JoyDeviceRemovedEvent&)
{
    joyRescan();
}

void Menu::update(float elapsedTime)
{
    if (desktop) {
        desktop->update(elapsedTime);
    }
    if (!pendingNotice.empty()) {
        // The text is copied and cleared before notice waits for the user. It is then told only
        // once, and a new text stored during the wait is not wiped afterwards.
        const std::string text = pendingNotice;
        pendingNotice.clear();
        notice(text);
    }
    if (!saveNotice.empty()) {
        const std::string text = saveNotice;
        saveNotice.clear();
        notice(text);
    }
}

void Menu::render() const
{
    if (!desktop) {
        return;
    }
    service.video.setMode(Video::Mode::Orthogonal);
    desktop->draw(service.font);
    // The version and the logo stand at the top of the control area, scaled
    // and centred with it.
    const float scale = desktop->getScale();
    // The menu draws the version and the logo itself, so it has to repeat the desktop's offset and
    // scale to keep them in line with the controls.
    globRenderer->setViewMatrix(Matrix::translate(float(desktop->getTrX()), float(desktop->getTrY()), 0.0f) *
                                Matrix::scale(scale, scale, 1.0f));
    // The version at 680 and the logo at 600 both lie above 564, where the layout ends when the
    // title is left out.
    if (titleShown) {
        Gui::Control::drawText(service.font, 687, AREA_HEIGHT - 20, Color::WHITE,
                               Format("{0} {1}") << "version" << VERSION);
    }
    if (titleShown && !menuTextures.empty()) {
        Material logo;
        logo.texture = menuTextures.front();
        globRenderer->quadXY(Vector(300.0f, float(AREA_HEIGHT - 100), 0.0f), Vector(200.0f, 95.0f, 0.0f),
                             Vector(0.0f, 1.0f, 0.0f), Vector(1.0f, -1.0f, 0.0f), logo);
    }
    // Takes the menu's offset and scale off again, so that they do not apply to the key table or
    // to whatever is drawn next.
    globRenderer->setViewMatrix(Matrix::IDENTITY);
    if (keyTableShown) {
        drawKeyTable();
    }
}

void Menu::beforeStart(Context* previous)
{
    // A match that could not go on (no level could be loaded, say) says why,
    // or the players would only see the menu come back.
    if (game != nullptr && previous == game) {
        pendingNotice = game->getLeaveMessage();
    }
    joyRescan();
    eventQueue.showCursor(true);
    eventQueue.enableTextInput(true);
    // The match may have changed the statistics, so the rows are made again from the persons.
    rebuildTable();
    if (musicEnabled) {
        music.play(false);
    }
}

void Menu::beforeClose(Context*)
{
    // Text input is on only while a name can be typed; beforeStart turns it on again.
    eventQueue.enableTextInput(false);
    service.sound.stopMusic();
    // Otherwise the table would still cover the menu and swallow its keys at the next opening.
    keyTableShown = false;
    saveSettings();
    savePersonData();
}

} // namespace Korvo
