// The key table: every control set with the key of each of its controls.
#include "menu/Menu.h"

#include "base/Format.h"
#include "gui/Control.h"
#include "people/PlayerControlsManager.h"
#include "platform/AppService.h"
#include "platform/Font.h"
#include "platform/Video.h"
#include "renderer/Renderer.h"

namespace Korvo {

namespace {

// Shared by the heading and the rows so that their columns line up; a changed width therefore
// moves both.
const char* const ROW_FORMAT = "{0,-4}{1,-13}{2,-13}{3,-13}{4,-13}{5,-13}{6,-13}{7}";
const char* const TITLE =
    "The keys of every control set (a pad's d-pad moves as its stick does) - Escape closes";
const int LINE_HEIGHT = 18;
const int MARGIN = 12;
const Color TABLE_BACKGROUND(235, 235, 235, 255);

} // namespace

// Returns the heading first, then one line for each listed set; drawKeyTable takes the table's
// height from the number of lines.
std::vector<std::string> Menu::keyTableLines() const
{
    std::vector<std::string> lines;
    lines.push_back(Format(ROW_FORMAT) << "Set"
                                       << "Left"
                                       << "Right"
                                       << "Jump"
                                       << "Duck"
                                       << "Shoot"
                                       << "Pick up"
                                       << "Status");
    const PlayerControlsManager& manager = service.controlsManager;
    for (int set = 0; set < manager.getNumAvailable(); ++set) {
        if (set == PlayerControlsManager::NO_KEYS) {
            continue;
        }
        const PlayerControls& controls = manager.get(set);
        const std::string& description = controls.getDescription();
        Format row(ROW_FORMAT);
        // Keeps what stands before the colon, so "J0: Pad" gives "J0". Without a colon find
        // returns npos and the whole description is used.
        row << description.substr(0, description.find(':'));
        // The heading's names are fixed, so they fit only while getAll returns the controls in
        // that same order.
        for (const Control* control : controls.getAll()) {
            row << control->getName();
        }
        lines.push_back(row);
    }
    return lines;
}

void Menu::drawKeyTable() const
{
    const std::vector<std::string> lines = keyTableLines();
    const ScreenParameters& screen = service.video.getScreen();
    const int width = AREA_WIDTH - 20;
    // The 2 extra lines are the title and the blank line under it. With five table lines that
    // makes 7 * 18 + 2 * 12 = 150.
    const int height = int(lines.size() + 2) * LINE_HEIGHT + 2 * MARGIN;
    const int left = (screen.clientWidth - width) / 2;
    const int bottom = (screen.clientHeight - height) / 2;
    const Vector corner(float(left), float(bottom), 0.0f);
    const Vector size(float(width), float(height), 0.0f);
    globRenderer->quadXY(corner, size, TABLE_BACKGROUND);
    globRenderer->frame(corner, size, 2.0f, Color::BLACK);

    // y grows upwards, so printing starts at the top and counts down. At a height of 150 the title
    // is at bottom + 120, the heading at bottom + 84 and the fifth line at bottom + 12, exactly
    // MARGIN above the edge.
    int y = bottom + height - MARGIN - LINE_HEIGHT;
    service.font.print(left + MARGIN, y, Color::BLUE, TITLE);
    y -= 2 * LINE_HEIGHT;
    for (const std::string& line : lines) {
        service.font.print(left + MARGIN, y, Color::BLACK, line);
        y -= LINE_HEIGHT;
    }
}

} // namespace Korvo
