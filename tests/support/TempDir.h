#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <vector>

namespace Korvo::Testing {

// A fresh directory of its own under the system's temporary directory, removed
// with everything in it when the object goes out of scope.
class TempDir
{
public:
    TempDir()
    {
        const std::string pattern = (std::filesystem::temp_directory_path() / "korvo-test-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data()) == nullptr) {
            throw std::runtime_error("Unable to create a temporary directory from " + pattern);
        }
        root = name.data();
    }

    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return root; }

    // Full path of an entry of the directory.
    std::string file(const std::string& name) const { return (root / name).string(); }

    // Writes the bytes as given (binary) and returns the full path.
    std::string write(const std::string& name, const std::string& content) const
    {
        const std::string fullName = file(name);
        std::filesystem::create_directories(std::filesystem::path(fullName).parent_path());
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(fullName.c_str(), "wb"), &std::fclose);
        if (!out || std::fwrite(content.data(), 1, content.size(), out.get()) != content.size()) {
            throw std::runtime_error("Unable to write " + fullName);
        }
        return fullName;
    }

    // The bytes of a file of the directory (or of any path given in full).
    std::string read(const std::string& name) const
    {
        const std::string fullName = std::filesystem::path(name).is_absolute() ? name : file(name);
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(fullName.c_str(), "rb"), &std::fclose);
        if (!in) {
            throw std::runtime_error("Unable to read " + fullName);
        }
        std::string content;
        char buffer[4096];
        std::size_t count;
        while ((count = std::fread(buffer, 1, sizeof(buffer), in.get())) > 0) {
            content.append(buffer, count);
        }
        return content;
    }

    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

private:
    std::filesystem::path root;
};

// Makes a directory the working directory for the lifetime of the object.
class WorkingDirectory
{
public:
    explicit WorkingDirectory(const std::filesystem::path& directory)
        : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(directory);
    }
    ~WorkingDirectory()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
    }

    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path previous;
};

} // namespace Korvo::Testing
