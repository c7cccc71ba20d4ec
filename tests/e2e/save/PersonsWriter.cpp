// Saves the two versions of the persons file by turns, for ever, through the
// game's own save path, until it is killed. After its first complete save it
// writes one byte to the standard output, so the test knows the loop runs.
//
//   korvo_persons_writer <path> <first version: 0 or 1> <persons>

#include "e2e/save/PersonsVersions.h"

#include "base/Exception.h"

#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: korvo_persons_writer <path> <first version> <persons>\n");
        return 2;
    }
    const std::string path = argv[1];
    const int count = std::stoi(argv[3]);
    const Korvo::Testing::PersonsVersion versions[2] = {Korvo::Testing::PersonsVersion::make(0, count),
                                                        Korvo::Testing::PersonsVersion::make(1, count)};
    try {
        for (int version = std::stoi(argv[2]) % 2, saves = 0;; version ^= 1, ++saves) {
            versions[version].save(path);
            if (saves == 0 && ::write(STDOUT_FILENO, "r", 1) != 1) {
                return 1;
            }
        }
    } catch (const Korvo::Exception& error) {
        std::fprintf(stderr, "korvo_persons_writer: %s\n", error.getMessage().c_str());
        return 1;
    }
}
