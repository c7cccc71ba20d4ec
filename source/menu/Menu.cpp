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
#include "people/PersonProfile.h"
#include "platform/AppService.h"
#include "platform/EventQueue.h"
#include "platform/Font.h"
#include "platform/Key.h"
#include "platform/TextureManager.h"
#include "platform/Video.h"
#include "renderer/Renderer.h"

namespace Korvo {

namespace {

const char* const TABLE_HEADER =
    "    Name   | Games | Wins | Shots | Acc. | Kills | Assists | Pen | PTS | Alive | Damage  | Time";
const char* const NAME_CHARACTERS =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890 -=\\~!@#$%^&*()_+|[];',./<>?:{}";
const int NAME_LENGTH = 10;

} // namespace

Menu::Menu(const AppService& appService, EventQueue& events) : service(appService), eventQueue(events) {}

Menu::~Menu() = default;

void Menu::setGame(Game& matchScreen)
{
    game = &matchScreen;
    game->setPersonSaver([this] { saveAfterRound(); });
}

void Menu::initialize()
{
    Console& console = service.console;
    console.printLine("\n===Menu initialization===");
    menuTextures = service.textureManager.loadList(MENU_TEXTURES, TextureFilter::Linear, true);
    console.printLine("...Starting GUI library");

    desktop = std::make_unique<Gui::Desktop>();
    const ScreenParameters& screen = service.video.getScreen();
    desktop->screenSize(screen.clientWidth, screen.clientHeight, (screen.clientWidth - AREA_WIDTH) / 2,
                        (screen.clientHeight - AREA_HEIGHT) / 2);
    table = &desktop->add<Gui::ListBox>(true);
    table->setPosition(10, 199, 97, 12, 16);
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
        gameModeSpinner->addItem(gameModes[i]->getName(), int(i), true);
    }
    assistanceBox = &desktop->add<Gui::CheckBox>();
    assistanceBox->setLabel("Assistance").setPosition(11, -21, 130, 20);
    quickLiquidBox = &desktop->add<Gui::CheckBox>();
    quickLiquidBox->setLabel("Quick Liquid").setPosition(151, -21, 150, 20);

    backgroundCount = File::countFiles(BACKGROUNDS_FOLDER, ".tga");
    fillLevels();
    music = service.sound.loadModule(MUSIC_FILE);
    updatePlayerCount();
    rebuildTable();
    joyRescan();
    initialized = true;
}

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
        .setPosition(350, 0, 150, 50)
        .addClickListener([this](Gui::Button&) { play(); });
    desktop->add<Gui::Button>()
        .setCaption("Clear (F3)")
        .setPosition(505, 0, 150, 50)
        .addClickListener([this](Gui::Button&) { cleanPersonData(); });
    desktop->add<Gui::Button>()
        .setCaption("Quit (ESC)")
        .setPosition(660, 0, 150, 50)
        .addClickListener([this](Gui::Button&) { close(); });

    desktop->add<Gui::Label>().setCaption(TABLE_HEADER).setPosition(10, 219, 800, 18);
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

    createPlayerControls();

    gameModeSpinner = &desktop->add<Gui::Spinner>();
    gameModeSpinner->setPosition(10, 0, 330);
    gameModeSpinner->addChangeListener([this](int) { setPlayersColorizer(chosenGameMode()); });

    personsList->addDoubleClickListener([this](int index, const std::string&) { addPlayer(index); });
    playersList->addDoubleClickListener([this](int index, const std::string&) { removePlayer(index); });
}

void Menu::createPlayerControls()
{
    for (int i = 0; i < MAX_PLAYERS; ++i) {
        Gui::Spinner& spinner = desktop->add<Gui::Spinner>();
        spinner.setPosition(330, 539 - 18 * i, 192);
        controllerSpinners.push_back(&spinner);
        desktop->add<Gui::Button>()
            .setCaption("D")
            .setPosition(526, 537 - 18 * i, 17, 17)
            .addClickListener([this, i](Gui::Button&) { detectControls(i); });
    }
    desktop->add<Gui::Button>()
        .setCaption("D")
        .setPosition(526, 558, 17, 17)
        .addClickListener([this](Gui::Button&) { detectAllControls(); });
}

void Menu::fillLevels()
{
    levels.initialize(LEVELS_FOLDER, ".json");
    levelsList->clear();
    levelsList->addItem("Random");
    for (std::uint64_t i = 0; i < levels.getCount(); ++i) {
        const std::string& name = levels.getName(i);
        levelsList->addItem(name.substr(0, name.size() - std::string(".json").size()));
    }
    levelsList->selectItem(0);
}

void Menu::enableMusic(bool on)
{
    musicEnabled = on;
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
    desktop->keyEvent(event);
    if (event.released) {
        return;
    }
    switch (event.code) {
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
    if (desktop) {
        desktop->textInputEvent(event);
    }
}

void Menu::mouseButtonEvent(const MouseButtonEvent& event)
{
    if (desktop) {
        desktop->mouseButtonEvent(event);
    }
}

void Menu::mouseMotionEvent(const MouseMotionEvent& event)
{
    if (desktop) {
        desktop->mouseMotionEvent(event);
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
    const ScreenParameters& screen = service.video.getScreen();
    globRenderer->setViewMatrix(Matrix::translate(float((screen.clientWidth - AREA_WIDTH) / 2),
                                                  float(-((screen.clientHeight - AREA_HEIGHT) / 2)), 0.0f));
    service.font.print(687, screen.clientHeight - 20, Color::WHITE,
                       Format("{0} {1}") << "version" << VERSION);
    if (!menuTextures.empty()) {
        Material logo;
        logo.texture = menuTextures.front();
        globRenderer->quadXY(Vector(300.0f, float(screen.clientHeight - 100), 0.0f),
                             Vector(200.0f, 95.0f, 0.0f), Vector(0.0f, 1.0f, 0.0f), Vector(1.0f, -1.0f, 0.0f),
                             logo);
    }
    globRenderer->setViewMatrix(Matrix::IDENTITY);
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
    rebuildTable();
    if (musicEnabled) {
        music.play(false);
    }
}

void Menu::beforeClose(Context*)
{
    eventQueue.enableTextInput(false);
    service.sound.stopMusic();
    savePersonData();
}

} // namespace Korvo
