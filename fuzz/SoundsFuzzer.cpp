#include "FuzzTarget.h"

#include "console/Console.h"
#include "platform/Sound.h"

#include <memory>

namespace {

// Opening the sound output takes a tenth of a second, so one serves many
// inputs; it is renewed now and then, so that the samples it keeps loaded do
// not pile up.
Korvo::Sound& soundOutput()
{
    static Korvo::Console console(Korvo::Console::EXPAND_VARIABLES);
    static std::unique_ptr<Korvo::Sound> sound;
    static int uses = 0;
    if (!sound || ++uses > 100) {
        sound.reset();
        sound = std::make_unique<Korvo::Sound>(4, console);
        uses = 0;
    }
    return *sound;
}

void soundsFile(const Korvo::Testing::Fuzz::Scratch& scratch, const std::string& bytes)
{
    Korvo::Testing::Fuzz::soundsFile(scratch, soundOutput(), bytes);
}

} // namespace

KORVO_FUZZ_TARGET(soundsFile)
