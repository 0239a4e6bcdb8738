#include "game/WalkthroughPage.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "runtime/assets/EmbeddedFiles.h"
#include "runtime/core/Trace.h"
#include "runtime/data/LocalStore.h"

namespace game {

namespace {

// A path as a file: address: every byte outside the unreserved characters and "/" percent-encoded.
std::string fileAddress(const std::filesystem::path& path) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string address = "file://";
    for (const unsigned char c : path.string()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            address += static_cast<char>(c);
        } else {
            address += '%';
            address += HEX[c >> 4];
            address += HEX[c & 0xF];
        }
    }
    return address;
}

bool writeWhole(const std::filesystem::path& file) {
    const runtime::EmbeddedFiles::File* page = runtime::EmbeddedFiles::find(WalkthroughPage::EMBEDDED_FILE);
    if (page == nullptr) return false;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return false;
    std::filesystem::path temporary = file;
    temporary += "." + std::to_string(::getpid()) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(page->begin), static_cast<std::streamsize>(page->size()));
        if (!out.flush()) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (!error) return true;
    std::filesystem::remove(temporary, error);
    return false;
}

}  // namespace

std::string WalkthroughPage::address() {
    const std::filesystem::path file = runtime::LocalStore::rootFolder() / FILE_NAME;
    static std::filesystem::path written;
    if (written != file) {
        if (writeWhole(file)) {
            written = file;
        } else {
            runtime::Trace::write("The walkthrough page could not be written to " + file.string() + ".");
        }
    }
    return fileAddress(file);
}

}  // namespace game
