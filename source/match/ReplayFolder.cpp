/*
 * Writes recordings under names made from the local time and the round number, and finds the
 * oldest by sorting those names. store saves first and lists the folder afterwards, so the new
 * file counts among those kept.
 */
#include "match/ReplayFolder.h"

#include "base/Exception.h"
#include "base/File.h"
#include "base/Format.h"
#include "match/Replay.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace Korvo {

namespace {

std::string inFolder(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The wall clock names the file only; nothing of the round depends on it.
std::string timeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

std::vector<std::string> ReplayFolder::list(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // With an error_code passed in, a missing folder gives an empty list instead of an exception.
    if (!std::filesystem::is_directory(folder, error)) {
        return names;
    }
    names = File::listDirectory(folder, Replay::SUFFIX);
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReplayFolder::store(const std::string& folder, const Replay& replay, int keep)
{
    std::string path;
    if (keep > 0) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            KORVO_THROW(IoException, Format("Unable to make the folder {0}: {1}")
                                         << folder << error.message());
        }
        const std::string stem = Format("round-{0}-{1,3|0}") << timeStamp() << replay.roundNumber + 1;
        path = inFolder(folder, stem + Replay::SUFFIX);
        // A round stored in the same second with the same number would get the same path; it takes
        // the ending -2, then -3, instead of replacing the earlier file.
        for (int again = 2; File::exists(path); ++again) {
            path = inFolder(folder, Format("{0}-{1}{2}") << stem << again << Replay::SUFFIX);
        }
        replay.save(path);
    }
    std::vector<std::string> names = list(folder);
    const std::size_t kept = static_cast<std::size_t>(std::max(keep, 0));
    // Adding kept on the left avoids size() - kept, which would wrap with fewer files than that.
    // Of 52 names with 50 to keep, indexes 0 and 1 go; with kept 0 the whole list goes.
    for (std::size_t i = 0; i + kept < names.size(); ++i) {
        File::remove(inFolder(folder, names[i]));
    }
    return path;
}

} // namespace Korvo
