// The desktop program: the game in an SDL window; --help lists the options.
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "game/Main.h"
#include "runtime/core/Errors.h"
#include "runtime/host/DesktopHost.h"

int main(int argc, char** argv) {
    const std::string program = argc > 0 ? argv[0] : "tarnhollow";
    runtime::DesktopOptions options;
    try {
        options = runtime::DesktopOptions::parse(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    } catch (const runtime::ArgumentError& error) {
        std::cerr << program << ": " << error.what() << '\n';
        return 2;
    }
    if (options.help) {
        std::cout << runtime::DesktopOptions::helpText(program);
        return 0;
    }
    try {
        runtime::DesktopHost host(options);
        host.stage().addChild(std::make_shared<game::Main>());
        host.run();
    } catch (const std::exception& error) {
        // No display, or a fault the game does not expect: said plainly, not as an abort.
        std::cerr << program << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
