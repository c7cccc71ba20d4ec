// The asset generator: turns the text sources under assets/ into the game
// directory, and draws a contact sheet of the textures for review.
//
//   korvo_assets build <assets folder> <game folder> [--previews <folder>]
//   korvo_assets sheet <game folder> <output.tga>

#include "ContactSheet.h"
#include "GameDataBuilder.h"

#include "base/Exception.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "build" && (argc == 4 || (argc == 6 && std::string(argv[4]) == "--previews"))) {
            Korvo::Assets::GameDataBuilder builder(argv[2], argv[3]);
            if (argc == 6) {
                builder.setPreviewFolder(argv[5]);
            }
            builder.build();
            return 0;
        }
        if (command == "sheet" && argc == 4) {
            Korvo::Assets::writeContactSheet(argv[2], argv[3]);
            return 0;
        }
    } catch (const Korvo::Exception& e) {
        std::fprintf(stderr, "korvo_assets: %s\n", e.getMessage().c_str());
        return 1;
    } catch (const std::exception& e) {
        // Folders and files the library reports through the standard
        // exceptions: a missing source folder, a full disk.
        std::fprintf(stderr, "korvo_assets: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: korvo_assets build <assets folder> <game folder> [--previews <folder>]\n"
                         "       korvo_assets sheet <game folder> <output.tga>\n");
    return 2;
}
