#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace Korvo {
namespace Test {

// A fresh folder under the system's temporary directory, removed with all its
// contents when the object goes away.
class TempFiles
{
public:
    TempFiles()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvo-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        root = pattern;
    }
    ~TempFiles()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    TempFiles(const TempFiles&) = delete;
    TempFiles& operator=(const TempFiles&) = delete;

    // The folder itself, ending with a slash.
    std::string dir() const { return root + "/"; }
    std::string path(const std::string& name) const { return root + "/" + name; }

    // Writes bytes to name and returns its full path.
    std::string write(const std::string& name, const std::string& bytes) const
    {
        const std::string full = path(name);
        std::ofstream out(full, std::ios::binary);
        out << bytes;
        if (!out) {
            throw std::runtime_error("cannot write " + full);
        }
        return full;
    }

    static std::string read(const std::string& fullPath)
    {
        std::ifstream in(fullPath, std::ios::binary);
        if (!in) {
            throw std::runtime_error("cannot read " + fullPath);
        }
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string root;
};

} // namespace Test
} // namespace Korvo
