/*
 * Turns a recorded round into bytes and back, and carries its settings out of and into the game's.
 * encode and decode must handle the same fields in the same order, since nothing in the bytes
 * names a field; a change to one needs the matching change to the other and a new FORMAT_VERSION.
 * Writer grows a string, while Reader walks one and throws DataException at the first value that
 * cannot be right. In memory the presses lie step by step, in the file fighter by fighter, so both
 * sides convert between the two orders.
 */
#include "match/Replay.h"

#include "base/Exception.h"
#include "base/File.h"
#include "base/Format.h"
#include "world/GameResources.h"
#include "world/GameSettings.h"
#include "world/Weapon.h"

#include <cstring>

namespace Korvo {

namespace {

// Level and block files are small; a larger one is not read for the fingerprint.
constexpr std::uint64_t MAX_DATA_FILE = 16u * 1024u * 1024u;

// FNV-1a in 64 bits: a byte is mixed in before the multiplication, which is meant to wrap. The
// hash so far comes in as a parameter, so several texts can be chained into one fingerprint. The
// cast to unsigned char keeps bytes from 0x80 up from being sign-extended over the upper bits.
std::uint64_t fnv(std::uint64_t hash, const std::string& bytes)
{
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    }
    return hash;
}

// A file that cannot be read counts as empty instead of raising, so a fingerprint is still
// computed and the difference shows when two are compared.
std::string fileOrNothing(const std::string& path)
{
    try {
        return File::readAll(path, MAX_DATA_FILE);
    } catch (const IoException&) {
        return "";
    }
}

class Writer
{
public:
    void u8(std::uint8_t value) { bytes.push_back(static_cast<char>(value)); }
    void u32(std::uint32_t value)
    {
        // Lowest byte first, by shifting and not by copying memory, so the file comes out the same
        // on machines of either byte order.
        for (int i = 0; i < 4; ++i) {
            u8(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void u64(std::uint64_t value)
    {
        u32(static_cast<std::uint32_t>(value));
        u32(static_cast<std::uint32_t>(value >> 32));
    }
    void varint(std::uint32_t value)
    {
        // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes
        // 0xAC 0x02, and a value below 128 takes a single byte.
        while (value >= 0x80) {
            u8(static_cast<std::uint8_t>(value | 0x80));
            value >>= 7;
        }
        u8(static_cast<std::uint8_t>(value));
    }
    void text(const std::string& value)
    {
        // Cut to the length Reader::text accepts, counted in bytes, so a long name is shortened
        // rather than making the file unreadable.
        const std::string kept = value.substr(0, Replay::MAX_TEXT);
        varint(static_cast<std::uint32_t>(kept.size()));
        bytes += kept;
    }

    std::string bytes;
};

// Reads the bytes from front to back. It keeps a reference, so the string must outlive it, and at
// never passes bytes.size(), which the subtraction in text relies on.
class Reader
{
public:
    explicit Reader(const std::string& data) : bytes(data) {}

    // Marked noreturn because varint ends with a call to it and has no value to return there.
    [[noreturn]] static void damaged(const std::string& what)
    {
        KORVO_THROW(DataException, "This replay is damaged: " + what);
    }

    std::uint8_t u8()
    {
        if (at >= bytes.size()) {
            damaged("it ends too early");
        }
        return static_cast<std::uint8_t>(bytes[at++]);
    }
    std::uint32_t u32()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value |= static_cast<std::uint32_t>(u8()) << (8 * i);
        }
        return value;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::uint64_t u64()
    {
        // The low half gets a statement of its own: the operands of | may be evaluated in either
        // order, and both halves are read from the same moving position.
        const std::uint64_t low = u32();
        return low | (static_cast<std::uint64_t>(u32()) << 32);
    }
    bool flag()
    {
        const std::uint8_t value = u8();
        if (value > 1) {
            damaged("a switch is neither on nor off");
        }
        return value == 1;
    }
    std::uint32_t varint()
    {
        std::uint64_t value = 0;
        // Five bytes at most, for the shifts 0 to 28. They can hold 35 bits, so value is 64 bits
        // wide, and a result beyond 32 bits ends in the same error as a fifth byte that announces
        // another.
        for (int shift = 0; shift < 35; shift += 7) {
            const std::uint8_t byte = u8();
            value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0) {
                if (value > 0xffffffffu) {
                    break;
                }
                return static_cast<std::uint32_t>(value);
            }
        }
        damaged("a number is too long");
    }
    // A count that must not exceed limit.
    std::uint32_t count(std::uint64_t limit, const char* what)
    {
        const std::uint32_t value = varint();
        if (value > limit) {
            damaged(Format("{0} {1}, at most {2} are possible") << value << what << limit);
        }
        return value;
    }
    std::string text()
    {
        const std::uint32_t size = count(Replay::MAX_TEXT, "letters in a name");
        // Compared with what is left and not as at + size, so no sum can overflow. Without this
        // check substr would quietly return a shorter text.
        if (bytes.size() - at < size) {
            damaged("it ends too early");
        }
        std::string value = bytes.substr(at, size);
        at += size;
        return value;
    }
    bool atEnd() const { return at == bytes.size(); }

private:
    const std::string& bytes;
    std::size_t at = 0;
};

} // namespace

Replay::Settings Replay::Settings::of(const GameSettings& settings)
{
    Settings kept;
    kept.ammoMin = settings.getAmmoRange().first;
    kept.ammoMax = settings.getAmmoRange().second;
    kept.ghosts = settings.isGhostEnabled();
    kept.quickLiquid = settings.isQuickLiquid();
    kept.globalAssistances = settings.isGlobalAssistances();
    kept.shotCollision = static_cast<std::uint8_t>(settings.getShotCollision());
    kept.suddenDeathTime = settings.getSuddenDeathTime();
    kept.suddenDeathCalm = settings.getSuddenDeathCalm();
    kept.maxLyingBonuses = settings.getMaxLyingBonuses();
    kept.maxLyingWeapons = settings.getMaxLyingWeapons();
    for (const Weapon& weapon : settings.getEnabledWeapons()) {
        kept.weapons.push_back(weapon.getName());
    }
    return kept;
}

// Throws at the first unknown weapon, when the other values and earlier weapons are already set,
// so after an exception the settings are a mixture. The cast of shotCollision relies on the range
// check in decode.
void Replay::Settings::applyTo(GameSettings& settings) const
{
    settings.setAmmoRange({ammoMin, ammoMax});
    settings.setGhostEnabled(ghosts);
    settings.setQuickLiquid(quickLiquid);
    settings.setGlobalAssistances(globalAssistances);
    settings.setShotCollision(static_cast<ShotCollisionSetting>(shotCollision));
    settings.setSuddenDeathTimes(suddenDeathTime, suddenDeathCalm);
    settings.setMaxLying(maxLyingBonuses, maxLyingWeapons);
    // Everything is switched off first, so that afterwards just the recorded weapons are on,
    // whatever the settings held before.
    for (const Weapon& weapon : Weapon::values()) {
        settings.enableWeapon(weapon, false);
    }
    for (const std::string& name : weapons) {
        bool found = false;
        for (const Weapon& weapon : Weapon::values()) {
            if (weapon.getName() == name) {
                settings.enableWeapon(weapon, true);
                found = true;
            }
        }
        if (!found) {
            KORVO_THROW(DataException, Format("This replay does not match this game's data: no weapon {0}")
                                           << name);
        }
    }
}

std::uint64_t Replay::dataHashOf(const std::string& levelPath)
{
    // The version goes in first, as decimal text, so raising it changes the fingerprint even when
    // both files stay the same. The order of the three parts belongs to the result.
    std::uint64_t hash = fnv(14695981039346656037u, std::to_string(SIMULATION_VERSION));
    hash = fnv(hash, fileOrNothing(levelPath));
    return fnv(hash, fileOrNothing(GameResources::BLOCK_META));
}

std::uint32_t Replay::getSteps() const
{
    // Derived from the flat array: 270 presses of 3 fighters are 90 steps. The fighters must be
    // complete before the first step is added, because their number is the stride.
    return fighters.empty() ? 0 : static_cast<std::uint32_t>(presses.size() / fighters.size());
}

StepPresses Replay::stepAt(std::uint32_t step) const
{
    StepPresses wanted;
    wanted.step = step;
    // A step past the end comes back with its number and no fighters; it is not an error.
    if (step < getSteps()) {
        const auto first = presses.begin() + static_cast<std::ptrdiff_t>(step * fighters.size());
        wanted.fighters.assign(first, first + static_cast<std::ptrdiff_t>(fighters.size()));
    }
    return wanted;
}

void Replay::addStep(const StepPresses& step)
{
    if (getSteps() >= MAX_STEPS || fighters.empty()) {
        return;
    }
    for (std::size_t i = 0; i < fighters.size(); ++i) {
        // A step must add exactly one byte per fighter, or the later ones would go to the wrong
        // fighters. A fighter missing from step gets 0, surplus ones are dropped, and bits outside
        // ALL_CONTROLS are cleared because decode refuses them.
        presses.push_back(i < step.fighters.size() ? step.fighters[i] & StepPresses::ALL_CONTROLS : 0);
    }
}

std::string Replay::encode() const
{
    Writer out;
    // MAGIC has no closing zero, so its size has to be given.
    out.bytes.append(MAGIC, sizeof MAGIC);
    out.u32(FORMAT_VERSION);
    out.u64(dataHash);
    out.text(mode);
    out.i32(roundNumber);
    out.text(level);
    out.u8(mirror ? 1 : 0);
    out.u32(seed);
    out.i32(settings.ammoMin);
    out.i32(settings.ammoMax);
    out.u8(settings.ghosts ? 1 : 0);
    out.u8(settings.quickLiquid ? 1 : 0);
    out.u8(settings.globalAssistances ? 1 : 0);
    out.u8(settings.shotCollision);
    out.i32(settings.suddenDeathTime);
    out.i32(settings.suddenDeathCalm);
    out.i32(settings.maxLyingBonuses);
    out.i32(settings.maxLyingWeapons);
    // Held to the cap decode enforces, as are the fighters below; a longer list would give a file
    // that cannot be read back.
    const std::size_t weapons = std::min(settings.weapons.size(), MAX_WEAPONS);
    out.varint(static_cast<std::uint32_t>(weapons));
    for (std::size_t i = 0; i < weapons; ++i) {
        out.text(settings.weapons[i]);
    }
    const std::size_t count = std::min(fighters.size(), MAX_FIGHTERS);
    out.varint(static_cast<std::uint32_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const Fighter& fighter = fighters[i];
        out.text(fighter.name);
        out.text(fighter.controls);
        out.u8(fighter.scripted ? 1 : 0);
        for (std::size_t part = 0; part < PlayerSkinColors::PARTS; ++part) {
            const Color& color = fighter.colors[part];
            out.u8(color.r);
            out.u8(color.g);
            out.u8(color.b);
            out.u8(color.a);
        }
    }
    // Each fighter's presses as runs: a fighter holds his keys for many
    // steps, and a bot's change far less often than every step.
    const std::uint32_t steps = count == 0 ? 0 : getSteps();
    out.varint(steps);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t step = 0;
        while (step < steps) {
            // The stride stays fighters.size() even when count was capped below it, since presses
            // holds a byte for every fighter.
            const std::uint8_t bits = presses[step * fighters.size() + i];
            std::uint32_t run = 1;
            // Presses 4 4 4 0 0 become the pairs (4, 3) and (0, 2). The bound is tested before the
            // array is read, so a run ends with the last step.
            while (step + run < steps && presses[(step + run) * fighters.size() + i] == bits) {
                ++run;
            }
            out.u8(bits);
            out.varint(run);
            step += run;
        }
    }
    out.varint(static_cast<std::uint32_t>(checksums.size()));
    for (const std::uint64_t checksum : checksums) {
        out.u64(checksum);
    }
    return out.bytes;
}

Replay Replay::decode(const std::string& bytes)
{
    // The length is tested first so that memcmp cannot read past a short input. A wrong start gets
    // its own message, as such a file is no damaged recording but something else.
    if (bytes.size() < sizeof MAGIC || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0) {
        KORVO_THROW(DataException, "This is not a replay of this game");
    }
    if (bytes.size() > MAX_FILE_SIZE) {
        Reader::damaged("it is far too large");
    }
    Reader in(bytes);
    for (std::size_t i = 0; i < sizeof MAGIC; ++i) {
        in.u8();
    }
    // Checked before the rest is read, because the layout of all that follows depends on it.
    const std::uint32_t version = in.u32();
    if (version != FORMAT_VERSION) {
        KORVO_THROW(DataException,
                    Format("This replay was recorded by another version of the game (format {0}, "
                           "this game reads {1})")
                        << version << FORMAT_VERSION);
    }
    Replay replay;
    replay.dataHash = in.u64();
    replay.mode = in.text();
    replay.roundNumber = in.i32();
    // The cap leaves room for the + 1 with which round numbers are shown and put into file names.
    if (replay.roundNumber < 0 || replay.roundNumber > MAX_ROUND) {
        Reader::damaged("the round number is impossible");
    }
    replay.level = in.text();
    replay.mirror = in.flag();
    replay.seed = in.u32();
    Settings& settings = replay.settings;
    settings.ammoMin = in.i32();
    settings.ammoMax = in.i32();
    if (settings.ammoMin < 0 || settings.ammoMax < settings.ammoMin) {
        Reader::damaged("the ammunition range is impossible");
    }
    settings.ghosts = in.flag();
    settings.quickLiquid = in.flag();
    settings.globalAssistances = in.flag();
    settings.shotCollision = in.u8();
    // applyTo casts this byte straight to the enum, so values above All have to stop here.
    if (settings.shotCollision > static_cast<std::uint8_t>(ShotCollisionSetting::All)) {
        Reader::damaged("an unknown kind of shot collision");
    }
    settings.suddenDeathTime = in.i32();
    settings.suddenDeathCalm = in.i32();
    settings.maxLyingBonuses = in.i32();
    settings.maxLyingWeapons = in.i32();
    const std::uint32_t weapons = in.count(MAX_WEAPONS, "weapons");
    for (std::uint32_t i = 0; i < weapons; ++i) {
        settings.weapons.push_back(in.text());
    }
    const std::uint32_t fighters = in.count(MAX_FIGHTERS, "fighters");
    if (fighters == 0) {
        Reader::damaged("it has no fighters");
    }
    for (std::uint32_t i = 0; i < fighters; ++i) {
        Fighter fighter;
        fighter.name = in.text();
        fighter.controls = in.text();
        fighter.scripted = in.flag();
        for (std::size_t part = 0; part < PlayerSkinColors::PARTS; ++part) {
            // Three channels go into locals first because function arguments may be evaluated in
            // any order; only the last read can stand in the call itself.
            const std::uint8_t r = in.u8();
            const std::uint8_t g = in.u8();
            const std::uint8_t b = in.u8();
            fighter.colors[part] = Color(r, g, b, in.u8());
        }
        replay.fighters.push_back(std::move(fighter));
    }
    const std::uint32_t steps = in.count(MAX_STEPS, "steps");
    // Sized by a capped count only: at most MAX_FIGHTERS × MAX_STEPS bytes.
    replay.presses.assign(static_cast<std::size_t>(steps) * fighters, 0);
    for (std::uint32_t i = 0; i < fighters; ++i) {
        std::uint32_t step = 0;
        while (step < steps) {
            const std::uint8_t bits = in.u8();
            if ((bits & ~StepPresses::ALL_CONTROLS) != 0) {
                Reader::damaged("a fighter presses a control that does not exist");
            }
            const std::uint32_t run = in.varint();
            // step is below steps here, so the subtraction cannot wrap, while step + run could for
            // a huge run. A run of 0 would not move on. With 7 of 10 steps filled, a run of 3 fits
            // and one of 4 is refused.
            if (run == 0 || run > steps - step) {
                Reader::damaged("a fighter's presses do not add up to the round's steps");
            }
            for (std::uint32_t k = 0; k < run; ++k) {
                replay.presses[static_cast<std::size_t>(step + k) * fighters + i] = bits;
            }
            step += run;
        }
    }
    // At 90 steps a second and one checksum a second, 450 steps allow 6: the five full seconds and
    // one to spare.
    const std::uint32_t checksums = in.count(steps / 90 + 1, "checksums");
    for (std::uint32_t i = 0; i < checksums; ++i) {
        replay.checksums.push_back(in.u64());
    }
    if (!in.atEnd()) {
        Reader::damaged("there is more after its end");
    }
    return replay;
}

void Replay::save(const std::string& path) const
{
    // Encoded before the file is touched, so a failure in encode leaves the disk as it was.
    const std::string bytes = encode();
    File::writeWhole(path, File::Mode::Binary,
                     [&bytes](File& file) { file.write(bytes.data(), 1, bytes.size()); });
}

Replay Replay::load(const std::string& path)
{
    const std::string bytes = File::readAll(path, MAX_FILE_SIZE);
    // Only errors from decode get the path put in front here; whatever readAll raises passes
    // through unchanged.
    try {
        return decode(bytes);
    } catch (const DataException& error) {
        KORVO_THROW(DataException, Format("{0}: {1}") << path << error.getMessage());
    }
}

} // namespace Korvo
