// Renders every embedded movie headless to PNG files, so that its art can be checked by eye:
// <Movie>-symbols.png with every symbol, and <Movie>.png with the root clip, its hot spots and named
// objects marked, for each movie that places children on its root (the scene movies).
//
// Usage: contactsheet <output folder>
#include <filesystem>
#include <iostream>
#include <string>

#include "SceneSheet.h"
#include "SymbolSheet.h"
#include "runtime/assets/EmbeddedFiles.h"
#include "runtime/core/Errors.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/movie/Movie.h"

namespace {

void render(runtime::DisplayObjectPtr sheet, int width, int height, const std::filesystem::path& file) {
    runtime::HeadlessHost host(width, height);
    host.stage().addChild(std::move(sheet));
    host.screenshot(file.string());
    std::cout << file.string() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string usage =
        "usage: contactsheet <output folder>\n"
        "Writes <Movie>-symbols.png for every embedded movie and <Scene>.png for every scene, hot spots and named\n"
        "objects marked.\n";
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << usage;
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::cerr << usage;
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    try {
        for (const runtime::EmbeddedFiles::File& file : runtime::EmbeddedFiles::all()) {
            const std::filesystem::path path = file.path;
            if (path.parent_path() != "movies" || path.extension() != ".svg") continue;
            const runtime::Movie movie = runtime::Movie::load(path.filename().string(), *runtime::EmbeddedFiles::bytes(file.path));
            const std::string name = path.stem().string();
            contactsheet::SymbolSheet symbols(movie);
            render(symbols.sheet(), symbols.width(), symbols.height(), folder / (name + "-symbols.png"));
            if (movie.createRoot()->numChildren() > 0) {
                render(contactsheet::makeSceneSheet(movie), static_cast<int>(movie.stageWidth()), static_cast<int>(movie.stageHeight()),
                       folder / (name + ".png"));
            }
        }
    } catch (const runtime::Error& error) {
        std::cerr << "contactsheet: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
