/*
 * Command line tool that reads a source and an output folder and hands both to packFolder, turning
 * exceptions into an exit code.
 */
#include <cstdlib>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "KroFramework/RPFLoader/FolderPacker.h"

int main(int argc, char** argv) {
    std::string source;
    std::string out;
    CLI::App app(
        "Packs a folder into resource packages: \".json\" files as packed trees into rpfaac.rpf, other files "
        "into rpfaab.rpf.",
        "kro-pack");
    app.add_option("SOURCE", source, "The folder to pack; items are named by their paths in it")->required();
    app.add_option("OUT", out, "The folder for the packages and their chunk files")->required();

    try {
        app.parse(argc, argv);
        kro::ResPkgMgr::packFolder(source, out);
    } catch (const CLI::Success& help) {
        // Help arrives as an exception too. This handler must precede the general one, which would
        // otherwise report it as a failure.
        return app.exit(help);
    } catch (const std::exception& error) {
        // Takes bad arguments as well as errors thrown while packing.
        std::cerr << "kro-pack: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
