// The sponsor's addresses: under the reserved placeholder domain, moved by ZV_SPONSOR_BASE, and the
// walkthrough page served from the program itself.
#include "game/Sponsor.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "ScopedSponsorBase.h"
#include "game/WalkthroughPage.h"
#include "runtime/assets/EmbeddedFiles.h"
#include "runtime/core/Trace.h"
#include "runtime/data/LocalStore.h"

namespace game {
namespace {

using Address = std::function<std::string()>;

// Checks the addresses that Sponsor builds on a replaceable base, and the walkthrough page that is
// written to disk and addressed as a local file. The table holds functions rather than strings, so
// each address is worked out when it is called and follows a base that changes within a test.
// ScopedSponsorBase changes the environment and TemporaryDataFolder the root of the local store;
// both are state of the whole process, which their destructors reset when the test ends.
const std::vector<std::pair<std::string, Address>> SPONSOR_ADDRESSES = {
    {"SITE_LINK", Sponsor::SITE_LINK},
    {"GOOGLE_PLAY_MORE_GAMES_PHONE_LINK", Sponsor::GOOGLE_PLAY_MORE_GAMES_PHONE_LINK},
    {"GOOGLE_PLAY_MORE_GAMES_TABLET_LINK", Sponsor::GOOGLE_PLAY_MORE_GAMES_TABLET_LINK},
    {"GOOGLE_PLAY_ICONS_LINK", Sponsor::GOOGLE_PLAY_ICONS_LINK},
    {"GOOGLE_PLAY_PROMO_GAME_LINK", Sponsor::GOOGLE_PLAY_PROMO_GAME_LINK},
    {"WEB_APP_STORE_LINK", Sponsor::WEB_APP_STORE_LINK},
    {"WEB_GOOGLE_PLAY_LINK", Sponsor::WEB_GOOGLE_PLAY_LINK},
};

// A data folder of the test's own, so that the page is written where the test can read it.
class TemporaryDataFolder {
public:
    // The process id keeps two runs at the same time out of each other's folder.
    explicit TemporaryDataFolder(const std::string& name)
        : folder_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        // Only leftovers are cleared here; the folder itself is not created, so code that writes
        // into it has to do that.
        std::filesystem::remove_all(folder_);
        runtime::LocalStore::setRootFolder(folder_);
    }
    ~TemporaryDataFolder() {
        // The store lets go of the folder before the folder is deleted.
        runtime::LocalStore::setRootFolder({});
        std::filesystem::remove_all(folder_);
    }
    const std::filesystem::path& path() const { return folder_; }

private:
    std::filesystem::path folder_;
};

TEST(SponsorTest, AddressesLieApartUnderTheReservedDomainUnlessMoved) {
    std::set<std::string> seen;
    for (const auto& [name, address] : SPONSOR_ADDRESSES) {
        // These are the default addresses, so the variable must not be set when the test starts.
        EXPECT_TRUE(address().starts_with("https://sponsor.example/")) << name << ": " << address();
        // insert reports false for a text already in the set, which is how two equal addresses are
        // found.
        EXPECT_TRUE(seen.insert(address()).second) << name << " is the address of another";
    }
    EXPECT_EQ(Sponsor::SCENE_MOVEMENTS_REQUIRED_FOR_ADD, 27);
    EXPECT_FALSE(Sponsor::GOOGLE_PLAY_AD_UNIT_ID.empty());

    const testing::ScopedSponsorBase moved("http://127.0.0.1:8123/sponsor/");
    for (const auto& [name, address] : SPONSOR_ADDRESSES) {
        EXPECT_TRUE(address().starts_with("http://127.0.0.1:8123/sponsor/")) << name << ": " << address();
        EXPECT_EQ(address().find("//", 7), std::string::npos) << name << ": " << address();
    }
    EXPECT_EQ(Sponsor::SITE_LINK(), "http://127.0.0.1:8123/sponsor/");
}

TEST(SponsorTest, ABaseThatIsNoWebAddressLeavesTheDefault) {
    for (const std::string base : {"file:///etc", "sponsor.example", "javascript:alert(1)"}) {
        const testing::ScopedSponsorBase moved(base);
        runtime::Trace::Capture trace;
        EXPECT_EQ(Sponsor::baseAddress(), Sponsor::DEFAULT_BASE_ADDRESS) << base;
        EXPECT_EQ(trace.lines().size(), 1u) << base;
    }
    const testing::ScopedSponsorBase empty("");
    EXPECT_EQ(Sponsor::GOOGLE_PLAY_ICONS_LINK(), "https://sponsor.example/promoted-games.xml");
}

TEST(SponsorTest, TheHintsPageIsTheEmbeddedPageAsALocalFile) {
    // The space in the name is there to make the address need percent-encoding.
    const TemporaryDataFolder data("tarnhollow walkthrough");
    const testing::ScopedSponsorBase moved("http://127.0.0.1:8123");
    // Asking for the address is also what writes the page that is read back below.
    const std::string address = Sponsor::GOOGLE_PLAY_HINTS_LINK();

    // Whatever the base, the page opens without a network; its address must never look like a store's,
    // or the web page would hand it to the system browser.
    const std::string file = (data.path() / WalkthroughPage::FILE_NAME).string();
    std::string encoded = "file://" + file;
    encoded.replace(encoded.find(' '), 1, "%20");
    EXPECT_EQ(address, encoded);
    EXPECT_EQ(address.find("google"), std::string::npos);
    EXPECT_EQ(address.find("apple"), std::string::npos);

    std::ifstream written(file, std::ios::binary);
    ASSERT_TRUE(written) << file;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
    // The file was opened in binary mode, so this compares the exact bytes.
    EXPECT_EQ(bytes, runtime::EmbeddedFiles::bytes(WalkthroughPage::EMBEDDED_FILE)->bytes());
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()), std::filesystem::directory_iterator()), 1);
}

TEST(SponsorTest, APageThatCannotBeWrittenIsTracedAndTheAddressStays) {
    const TemporaryDataFolder data("tarnhollow-blocked");
    // A file where the data folder should be.
    std::filesystem::create_directories(data.path().parent_path());
    // The stream is a temporary, so the text is written and the file closed by the end of this
    // statement. With a plain file at this path, nothing can be created beneath it.
    std::ofstream(data.path()) << "in the way";
    runtime::Trace::Capture trace;
    const std::string address = WalkthroughPage::address();
    EXPECT_TRUE(address.starts_with("file://")) << address;
    EXPECT_EQ(trace.lines().size(), 1u);
}

}  // namespace
}  // namespace game
