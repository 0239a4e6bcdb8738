// The walkthrough page that the hints icon shows: a page compiled into the program, put as a file
// beside the saved game so that the in-app web page opens it without a network.
#pragma once

#include <string>

namespace game {

class WalkthroughPage {
public:
    // Under assets/.
    static inline const std::string EMBEDDED_FILE = "web/walkthrough.html";
    static inline const std::string FILE_NAME = "walkthrough.html";

    // The page's file: address. The first call of a run writes the file (whole, through a temporary file
    // of its own, so that a second running copy never reads half a page); a failure to write is traced,
    // and the web page then fails as any missing page would.
    static std::string address();
};

}  // namespace game
