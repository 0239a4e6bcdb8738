// Renders movies headless to PNG files, so that their art can be checked by eye: <Movie>-symbols.png
// with every symbol, and <Movie>.png with the root clip, its hot spots and named objects marked, for
// each movie that places children on its root (the scene movies). Without files, every embedded movie;
// with files, those files, so that a movie can be seen before it is embedded.
//
// Usage: contactsheet <output folder> [movie.svg ...]
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "SceneSheet.h"
#include "SymbolSheet.h"
#include "runtime/assets/EmbeddedFiles.h"
#include "runtime/core/ByteArray.h"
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

void renderSheets(const runtime::Movie& movie, const std::string& name, const std::filesystem::path& folder) {
    contactsheet::SymbolSheet symbols(movie);
    render(symbols.sheet(), symbols.width(), symbols.height(), folder / (name + "-symbols.png"));
    if (movie.createRoot()->numChildren() > 0) {
        render(contactsheet::makeSceneSheet(movie), static_cast<int>(movie.stageWidth()), static_cast<int>(movie.stageHeight()),
               folder / (name + ".png"));
    }
}

void renderEmbedded(const std::filesystem::path& folder) {
    for (const runtime::EmbeddedFiles::File& file : runtime::EmbeddedFiles::all()) {
        const std::filesystem::path path = file.path;
        if (path.parent_path() != "movies" || path.extension() != ".svg") continue;
        renderSheets(runtime::Movie::load(path.filename().string(), *runtime::EmbeddedFiles::bytes(file.path)), path.stem().string(), folder);
    }
}

// A movie file from the disk, named in messages as given.
void renderFile(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw runtime::Error("cannot read " + path.string());
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    renderSheets(runtime::Movie::read(path.filename().string(), runtime::ByteArray(bytes.data(), bytes.size())), path.stem().string(), folder);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string usage =
        "usage: contactsheet <output folder> [movie.svg ...]\n"
        "Writes <Movie>-symbols.png with every symbol of a movie and, for a movie that places children on its\n"
        "root (a scene), <Movie>.png with its hot spots and named objects marked. Without movie files, for every\n"
        "embedded movie; with them, for those files, embedded or not, so that a new movie can be seen and its\n"
        "errors read before it is built into the game. Exits with 1 when a movie does not load.\n";
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::cout << usage;
        return 0;
    }
    if (arguments.empty() || arguments[0].starts_with('-')) {
        std::cerr << usage;
        return 2;
    }
    const std::filesystem::path folder = arguments[0];
    std::filesystem::create_directories(folder);
    if (arguments.size() == 1) {
        try {
            renderEmbedded(folder);
        } catch (const runtime::Error& error) {
            std::cerr << "contactsheet: " << error.what() << "\n";
            return 1;
        }
        return 0;
    }
    int status = 0;
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        try {
            renderFile(arguments[index], folder);
        } catch (const runtime::Error& error) {
            std::cerr << "contactsheet: " << error.what() << "\n";
            status = 1;
        }
    }
    return status;
}
