// The game's movies, as embedded in the program, hold every child, class and frame that the scripts, the
// line keys, the skins and the shell name.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "runtime/assets/EmbeddedFiles.h"
#include "runtime/core/Value.h"
#include "runtime/data/YamlReader.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Rectangle.h"
#include "runtime/display/Stage.h"
#include "runtime/movie/HotSpotClip.h"
#include "runtime/movie/Movie.h"

namespace game {
namespace {

using runtime::DisplayObjectPtr;
using runtime::Movie;
using runtime::MovieClip;
using runtime::MovieClipPtr;
using Names = std::vector<std::string>;

// What each scene's scripts address by name, by kind, and the children its description keys name
// ("locker{1|2|3|4}" standing for four children, as in the language file).
struct SceneContent {
    std::string scene;
    Names hotSpots;
    Names objects;
    Names described;
};

const std::vector<SceneContent> SCENES = {
    {"Scene1",
     {"food", "hole", "door", "doorOpen", "catClose", "cat"},
     {"doorOpenned", "platePlaced", "noPlate"},
     {"cat", "catClose", "door", "doorOpen", "food", "hole", "prison"}},
    {"Scene2",
     {"chair", "lasers", "button", "hole", "wires", "watch", "pen"},
     {"noWatch", "noPen", "noLeg", "mirrorPlaced", "lasersOn", "buttonPressed"},
     {"button", "chair", "hole", "lasers", "pen", "stuff", "watch", "wires"}},
    {"Scene2Pliers", {"pliers"}, {"noPliers"}, {"pliers"}},
    {"Scene3",
     {"cat", "fridge", "fridgeOpenned", "bullets", "console", "safe", "painting"},
     {"fridgeOpen", "noAcid", "noBullets", "pictureMoved", "noGlasses"},
     {"bullets", "cat", "chair", "console", "fridge", "fridgeOpenned", "painting", "safe"}},
    {"Scene3Console",
     {"aAlCatraz", "aVet", "aCatboy", "aSkitty", "aCatdog", "aKit", "aMsKitty", "aPuss",  // question one
      "aMuffin", "aSnowball", "aDiamond", "aMoonlight", "aMissy",                       // question two
      "aTwo", "aSix", "aFive", "aEight", "aOne", "aSeven", "aFour", "aThree"},          // question three
     {"questionOne", "questionTwo", "questionThree", "responseCorrect", "responseIncorrect"},
     {"aAlCatraz", "aCatboy", "aCatdog", "aDiamond", "aEight", "aFive", "aFour", "aKit", "aMissy", "aMoonlight",
      "aMsKitty", "aMuffin", "aOne", "aPuss", "aSeven", "aSix", "aSkitty", "aSnowball", "aThree", "aTwo", "aVet"}},
    {"Scene3Fridge", {"acid"}, {"noAcid"}, {"acid"}},
    {"Scene3Safe",
     {"up{1|2|3|4}", "down{1|2|3|4}", "safeLocked", "safeUnlocked", "glasses"},
     {"big{1|2|3|4}", "small{1|2|3|4}", "safeCracker", "pointer", "safeOpen", "noGlasses"},
     {"down{1|2|3|4}", "glasses", "safeCracker", "safeLocked", "safeUnlocked", "up{1|2|3|4}"}},
    {"Scene4",
     {"board", "hook", "connection", "fixedConnection", "battery", "tank", "tankDead", "safeCracker",
      "safeCrackerDanger"},
     {"noHook", "wiresConnected", "acid", "noSafeCracker", "fishesAlive", "fishDeath"},
     {"battery", "board", "chair", "connection", "drawers", "fixedConnection", "hook", "safeCracker",
      "safeCrackerDanger", "tank", "tankDead"}},
    {"Scene4Board", {}, {}, {"birthday", "candles", "plan"}},
    {"Scene5",
     {"bridge", "button", "mirror", "cloth", "yearbook", "locker{1|2|3|4}"},
     {"bridgeDown", "buttonPressed", "L{1|2|3|4}Open", "L2NoCloth", "brokenMirror"},
     {"bridge", "button", "cloth", "locker{1|2|3|4}", "mirror", "yearbook"}},
    {"Scene5Yearbook", {}, {}, {"catboy", "damien", "may", "melody"}},
    {"Scene6",
     {"personel", "storage", "command", "planning", "shaftClosed", "shaftOpened"},
     {"bridgeDown", "lasersOff", "noLeg", "noWatch", "noPen", "pictureMoved", "noGlasses", "newWire", "fridgeOpen",
      "shaftOpen", "lamp{1|2|3|4}"},
     {"command", "personel", "planning", "shaftClosed", "shaftOpened", "storage"}},
    {"Scene7", {}, {"key"}, {"key", "tag"}},
};

struct StageSize {
    std::string movie;
    double width;
    double height;
};

const std::vector<StageSize> STAGES = {
    {"Scene1", 1050, 700}, {"Scene2", 1050, 700}, {"Scene2Pliers", 1050, 700}, {"Scene3", 1050, 700},
    {"Scene3Console", 1050, 700}, {"Scene3Fridge", 1050, 700}, {"Scene3Safe", 1050, 700}, {"Scene4", 1050, 700},
    {"Scene4Board", 1050, 700}, {"Scene5", 1050, 700}, {"Scene5Yearbook", 1050, 700}, {"Scene6", 1050, 700},
    {"Scene7", 1050, 700}, {"Interface", 550, 400}, {"Menu", 550, 400}, {"Item", 100, 100},
};

const Names SKIN_FILES = {"SkinWeb", "SkinTablet", "SkinMobile", "SkinTv"};

// The skin attributes that name a picture of the Interface movie.
const Names SKIN_ASSET_ATTRIBUTES = {
    "menuHintsIconBackground", "zoomedSceneBackButtonBackground", "menuAudioOffIconBackground",
    "inventoryBackground", "modalBackground", "itemHoveredBackground", "descriptionBackground", "inventoryIcon",
    "itemBackground", "exitWebViewButtonBackground", "sceneHighlightImage", "dialogBackground",
    "modalButtonBackground", "sceneNavigatorCursor", "itemSelectedBackground", "menuMoreGamesIconBackground",
    "menuAudioOnIconBackground",
};

// Interface pictures that the shell names itself.
const Names SHELL_INTERFACE_ASSETS = {"InterfaceExitButton"};

// The menu's buttons and badges and the ending screen's pictures.
const Names MENU_ASSETS = {
    "MenuButtonContinue", "MenuButtonPlay", "MenuButtonMoreGames", "MenuButtonMarlowick",
    "MenuLinkAppStore", "MenuLinkGooglePlay", "MenuEndScreen", "MenuEndScreenTitle",
};

const Names ITEMS = {
    "ItemHelp", "ItemForce", "ItemFood", "ItemKey", "ItemWatch", "ItemHook", "ItemWatchHook",
    "ItemPen", "ItemBullets", "ItemPenLoaded", "ItemChairLeg", "ItemCloth", "ItemFabricForce", "ItemMirrorShard",
    "ItemMirrorAndChairLeg", "ItemWire", "ItemPliers", "ItemWireClean", "ItemAcid", "ItemSafeCracker",
    "ItemGlasses",
};

// What the player selects an item for and then touches: the scene child the scripts use it on, or the
// item that a combination rule joins it with (both ways round).
struct ItemUse {
    std::string item;
    std::string touched;
};

const std::vector<ItemUse> ITEM_USES = {
    {"ItemForce", "Scene2 chair"},
    {"ItemFood", "Scene1 hole"},
    {"ItemKey", "Scene1 door"},
    {"ItemWatchHook", "Scene2 hole"},
    {"ItemPenLoaded", "Scene5 bridge"},
    {"ItemFabricForce", "Scene5 mirror"},
    {"ItemMirrorAndChairLeg", "Scene2 lasers"},
    {"ItemPliers", "Scene4 connection"},
    {"ItemWireClean", "Scene4 fixedConnection"},
    {"ItemAcid", "Scene4 battery"},
    {"ItemSafeCracker", "Scene3Safe safeLocked"},
    {"ItemGlasses", "Scene4 board"},
    {"ItemChairLeg", "ItemMirrorShard"}, {"ItemMirrorShard", "ItemChairLeg"},
    {"ItemWatch", "ItemHook"},           {"ItemHook", "ItemWatch"},
    {"ItemWire", "ItemPliers"},          {"ItemPliers", "ItemWire"},
    {"ItemPen", "ItemBullets"},          {"ItemBullets", "ItemPen"},
    {"ItemForce", "ItemCloth"},          {"ItemCloth", "ItemForce"},
};

// Clips of the shell movie and the frame that a script of the shell acts on; those that play there must
// not stop on the way.
struct ShellClip {
    std::string className;
    int scriptedFrame;
    bool playsToIt;
};

const std::vector<ShellClip> SHELL_CLIPS = {
    {"Intro", 14, true},                // stops all sound and completes
    {"Outro", 51, true},                // stops all sound and completes
    {"MarlowickSplash", 290, true},     // waits for a touch on 235, completes on 290
    {"MarlowickSplashLogo", 80, false}, // sent there by the splash on its frame 75
};

// Pictures that the shell builds into the program.
const Names SHELL_PICTURES = {"MenuBackgroundBitmap", "LumenfoldBitmap"};

// "up{1|2|3|4}" is four names; a name without a group is itself.
Names expand(const std::string& pattern) {
    const auto open = pattern.find('{');
    const auto close = pattern.find('}', open);
    if (open == std::string::npos || close == std::string::npos) return {pattern};
    Names names;
    const std::string head = pattern.substr(0, open);
    const std::string tail = pattern.substr(close + 1);
    const std::string choices = pattern.substr(open + 1, close - open - 1);
    std::size_t start = 0;
    while (true) {
        const auto bar = choices.find('|', start);
        names.push_back(head + choices.substr(start, bar - start) + tail);
        if (bar == std::string::npos) return names;
        start = bar + 1;
    }
}

Names expandAll(const Names& patterns) {
    Names names;
    for (const std::string& pattern : patterns) {
        const Names expanded = expand(pattern);
        names.insert(names.end(), expanded.begin(), expanded.end());
    }
    return names;
}

std::string moviePath(const std::string& movie) { return "movies/" + movie + ".svg"; }

const Movie& movie(const std::string& name) {
    static std::map<std::string, Movie> movies;
    auto found = movies.find(name);
    if (found == movies.end()) {
        const std::string path = moviePath(name);
        found = movies.emplace(name, Movie::load(name + ".svg", *runtime::EmbeddedFiles::bytes(path))).first;
    }
    return found->second;
}

bool isHotSpot(const DisplayObjectPtr& child) { return child->className() == runtime::HotSpotClip::CLASS_NAME; }

// A scene's root with its placed children, as the scene import reads them.
class SceneRoot {
public:
    explicit SceneRoot(const std::string& scene) : root_(movie(scene).createRoot()) {}

    DisplayObjectPtr child(const std::string& name) const { return root_->getChildByName(name); }
    MovieClipPtr clip(const std::string& name) const { return std::dynamic_pointer_cast<MovieClip>(child(name)); }

    Names names() const {
        Names names;
        for (int index = 0; index < root_->numChildren(); ++index) names.push_back(root_->getChildAt(index)->name());
        return names;
    }

private:
    MovieClipPtr root_;
};

TEST(MoviesContentTest, EveryMovieHasItsStageSize) {
    for (const StageSize& stage : STAGES) {
        const Movie& read = movie(stage.movie);
        EXPECT_EQ(read.stageWidth(), stage.width) << stage.movie;
        EXPECT_EQ(read.stageHeight(), stage.height) << stage.movie;
    }
}

TEST(MoviesContentTest, NoTwoTopLevelChildrenOfASceneShareAName) {
    // The scripts and line keys find a child by its name: a second one of that name would never be reached.
    for (const SceneContent& content : SCENES) {
        std::set<std::string> seen;
        for (const std::string& name : SceneRoot(content.scene).names()) {
            EXPECT_TRUE(seen.insert(name).second) << content.scene << ": two children named \"" << name << "\"";
        }
    }
}

TEST(MoviesContentTest, EveryChildTheScriptsUseExistsWithItsKind) {
    for (const SceneContent& content : SCENES) {
        const SceneRoot root(content.scene);
        for (const std::string& name : expandAll(content.hotSpots)) {
            const DisplayObjectPtr child = root.child(name);
            if (!child) {
                ADD_FAILURE() << content.scene << ": no hot spot \"" << name << "\"";
                continue;
            }
            EXPECT_TRUE(isHotSpot(child)) << content.scene << ": \"" << name << "\" is an object of class "
                                          << child->className() << ", the scripts use it as a hot spot";
            EXPECT_GT(child->width() * child->height(), 0) << content.scene << ": hot spot \"" << name
                                                            << "\" has no area to touch";
        }
        for (const std::string& name : expandAll(content.objects)) {
            const DisplayObjectPtr child = root.child(name);
            if (!child) {
                ADD_FAILURE() << content.scene << ": no object \"" << name << "\"";
                continue;
            }
            EXPECT_FALSE(isHotSpot(child)) << content.scene << ": \"" << name
                                           << "\" is a hot spot, the scripts use it as an object";
            // The object's picture is the scene's name followed by its class: only a top-level class has one.
            EXPECT_EQ(child->className().find("::"), std::string::npos)
                << content.scene << ": object \"" << name << "\" is of class " << child->className()
                << ", in a package";
        }
    }
}

TEST(MoviesContentTest, EveryChildThatADescriptionKeyNamesExistsInItsScene) {
    // A description makes a child touchable; a key whose child is missing describes nothing.
    for (const SceneContent& content : SCENES) {
        const SceneRoot root(content.scene);
        for (const std::string& name : expandAll(content.described)) {
            EXPECT_TRUE(root.child(name)) << content.scene << ": no child \"" << name << "\" for description_"
                                          << content.scene << "_" << name;
        }
    }
}

// Scenes are scaled to the screen's width and centred, so a 20:9 phone shows only these stage rows of 700.
constexpr double VISIBLE_TOP = 115;
constexpr double VISIBLE_BOTTOM = 585;

bool isDecoration(const std::string& name) {
    static const std::regex decoration("instance[0-9]");
    return std::regex_search(name, decoration);
}

// Where a child of a scene's root reaches on any of its frames, in stage coordinates.
runtime::Rectangle placedExtent(const DisplayObjectPtr& child, const runtime::DisplayObject* stage) {
    const MovieClipPtr clip = std::dynamic_pointer_cast<MovieClip>(child);
    if (!clip) return child->getBounds(stage);
    runtime::Rectangle extent;
    for (int frame = 1; frame <= clip->totalFrames(); ++frame) {
        clip->gotoAndStop(frame);
        extent = extent.united(clip->getBounds(stage));
    }
    return extent;
}

TEST(MoviesContentTest, EveryNamedChildIsInsideTheBandEveryScreenShows) {
    // What a player must see or touch cannot lie where a wide phone cuts the scene off: every hot spot and
    // named object, whatever the scripts show of it later. Decoration may cross the band.
    for (const SceneContent& content : SCENES) {
        const Movie& scene = movie(content.scene);
        const MovieClipPtr root = scene.createRoot();
        for (int index = 0; index < root->numChildren(); ++index) {
            const DisplayObjectPtr child = root->getChildAt(index);
            if (isDecoration(child->name())) continue;
            const runtime::Rectangle extent = placedExtent(child, root.get());
            EXPECT_TRUE(extent.y >= VISIBLE_TOP && extent.y + extent.height <= VISIBLE_BOTTOM && extent.x >= 0 &&
                        extent.x + extent.width <= scene.stageWidth())
                << content.scene << ": \"" << child->name() << "\" spans x " << extent.x << " to "
                << extent.x + extent.width << ", y " << extent.y << " to " << extent.y + extent.height
                << "; a 20:9 screen shows rows " << VISIBLE_TOP << " to " << VISIBLE_BOTTOM;
        }
    }
}

TEST(MoviesContentTest, EveryPictureTheSkinFilesNameIsAClassOfTheInterfaceMovie) {
    const Movie& interface = movie("Interface");
    auto expectInterfaceClass = [&](const std::string& key, const std::string& where) {
        ASSERT_TRUE(key.starts_with("Interface")) << where << " names \"" << key << "\", not an Interface picture";
        EXPECT_TRUE(interface.hasSymbol(key.substr(9)))
            << where << " names \"" << key << "\": the Interface movie has no class " << key.substr(9);
    };
    for (const std::string& skin : SKIN_FILES) {
        const std::string text = runtime::EmbeddedFiles::bytes("skins/" + skin + ".yaml")->text();
        const runtime::RecordPtr values = runtime::YamlReader::readMapping(text, skin);
        for (const std::string& attribute : SKIN_ASSET_ATTRIBUTES) {
            const runtime::Value* value = values->find(attribute);
            if (!value) continue;
            ASSERT_TRUE(value->isText()) << skin << ": " << attribute << " is " << *value;
            expectInterfaceClass(value->text(), skin + "'s " + attribute);
        }
    }
    for (const std::string& key : SHELL_INTERFACE_ASSETS) expectInterfaceClass(key, "the shell");
}

TEST(MoviesContentTest, TheMenuMovieHoldsTheMenusAndTheEndingScreensPictures) {
    const Movie& menu = movie("Menu");
    for (const std::string& key : MENU_ASSETS) {
        EXPECT_TRUE(menu.hasSymbol(key.substr(4))) << key << ": the Menu movie has no class " << key.substr(4);
    }
}

TEST(MoviesContentTest, EveryItemHasItsPictureAndEveryPictureIsOfAnItem) {
    const Movie& item = movie("Item");
    std::set<std::string> pictures;
    for (const std::string& name : ITEMS) {
        const std::string className = name.substr(4);
        EXPECT_TRUE(item.hasSymbol(className)) << name << ": the Item movie has no class " << className;
        pictures.insert(className);
        pictures.insert(className + "Zoom");
    }
    // A class for no item (a misspelt close-up) would never be shown.
    for (const std::string& className : item.symbolNames()) {
        EXPECT_TRUE(pictures.contains(className)) << "the Item movie's class " << className << " is of no item";
    }
}

TEST(MoviesContentTest, NoItemThatIsUsedAfterSelectingHasACloseUp) {
    // A close-up covers the whole screen, the slots too, and a tap on it only deselects the item: while
    // it shows, the selected item can touch nothing. Besides the uses above, every line the language
    // file holds for a child touched with an item ("dialog_Scene2_chair_ItemAcid") invites that touch.
    std::map<std::string, std::string> uses;
    for (const ItemUse& use : ITEM_USES) uses.emplace(use.item, use.touched);
    const std::string language = runtime::EmbeddedFiles::bytes("texts/English.yaml")->text();
    const runtime::RecordPtr lines = runtime::YamlReader::readMapping(language, "English");
    static const std::regex itemLine(R"re(^dialog_(Scene\w+?)_([a-zA-Z]+)_(Item[A-Za-z]+?)(_\d+)?$)re");
    for (const std::string& key : lines->keys()) {
        std::smatch match;
        if (std::regex_match(key, match, itemLine)) uses.emplace(match[3], match[1].str() + " " + match[2].str());
    }

    const Movie& item = movie("Item");
    for (const std::string& name : ITEMS) {
        const auto use = uses.find(name);
        if (!item.hasSymbol(name.substr(4) + "Zoom") || use == uses.end()) continue;
        ADD_FAILURE() << name << " has a close-up, which hides everything until it is tapped away, yet the player "
                      << "selects it to use on " << use->second;
    }
}

TEST(MoviesContentTest, NoTwoMoviesGiveTheSameAssetKey) {
    // The catalogue keys a class by its movie's name followed by the class name, and the movie read later
    // silently replaces the other's picture ("Scene3" + "SafeDoor" against "Scene3Safe" + "Door").
    std::map<std::string, std::string> owners;
    for (const StageSize& stage : STAGES) {
        for (const std::string& className : movie(stage.movie).symbolNames()) {
            const auto [owner, fresh] = owners.emplace(stage.movie + className, stage.movie);
            EXPECT_TRUE(fresh) << stage.movie << "'s class " << className << " has the key " << owner->first
                               << " of a class of " << owner->second;
        }
    }
}

// The digit drawn largest on each frame of a symbol, read from the movie's own text: "" where none is.
std::map<int, std::string> digitsByFrame(const std::string& movieName, const std::string& symbol) {
    const std::string text = runtime::EmbeddedFiles::bytes(moviePath(movieName))->text();
    const auto begin = text.find("<symbol id=\"" + symbol + "\"");
    const auto end = text.find("</symbol>", begin);
    if (begin == std::string::npos || end == std::string::npos) return {};
    const std::string body = text.substr(begin, end - begin);

    static const std::regex frameGroup(R"re(<g data-frame="(\d+)"[^>]*>([\s\S]*?)</g>)re");
    static const std::regex textElement(R"re(<text[^>]*font-size="([\d.]+)"[^>]*>\s*([^<]*?)\s*</text>)re");
    std::map<int, std::string> digits;
    for (std::sregex_iterator group(body.begin(), body.end(), frameGroup), none; group != none; ++group) {
        const std::string groupBody = (*group)[2];
        double largest = 0;
        std::string digit;
        for (std::sregex_iterator element(groupBody.begin(), groupBody.end(), textElement); element != none;
             ++element) {
            const double size = std::stod((*element)[1]);
            if (size > largest) {
                largest = size;
                digit = (*element)[2];
            }
        }
        digits[std::stoi((*group)[1])] = digit;
    }
    return digits;
}

TEST(MoviesContentTest, SafeWheelsHaveTenFramesStandStillOnTheFirstAndShowDigitFrameLessOne) {
    const SceneRoot root("Scene3Safe");
    const Names wheels = expandAll({"big{1|2|3|4}", "small{1|2|3|4}"});
    for (int tick = 0; tick < 3; ++tick) runtime::DisplayObject::broadcastFrame();
    for (const std::string& name : wheels) {
        const MovieClipPtr wheel = root.clip(name);
        ASSERT_TRUE(wheel) << "Scene3Safe: no wheel \"" << name << "\"";
        EXPECT_EQ(wheel->totalFrames(), 10) << "Scene3Safe: wheel \"" << name << "\"";
        // A wheel turns only when its buttons step it.
        EXPECT_EQ(wheel->currentFrame(), 1) << "Scene3Safe: wheel \"" << name << "\" turns by itself";
        EXPECT_FALSE(wheel->isPlaying()) << "Scene3Safe: wheel \"" << name << "\" plays";
    }
    // The script reads the digit as the big wheel's frame less one; the player reads it off the art.
    std::set<std::string> bigWheelClasses;
    for (const std::string& name : expandAll({"big{1|2|3|4}"})) bigWheelClasses.insert(root.clip(name)->className());
    for (const std::string& className : bigWheelClasses) {
        const std::map<int, std::string> digits = digitsByFrame("Scene3Safe", className);
        for (int frame = 1; frame <= 10; ++frame) {
            const auto shown = digits.find(frame);
            EXPECT_TRUE(shown != digits.end() && shown->second == std::to_string(frame - 1))
                << "Scene3Safe: frame " << frame << " of " << className << " shows \""
                << (shown == digits.end() ? "" : shown->second) << "\", not " << frame - 1;
        }
    }
}

TEST(MoviesContentTest, TheSafeNeedleTurnsAboutItsHub) {
    // The needle's angle is its rotation: it must turn about a point of its own drawing.
    const DisplayObjectPtr pointer = SceneRoot("Scene3Safe").child("pointer");
    ASSERT_TRUE(pointer);
    const runtime::Rectangle bounds = pointer->getBounds(pointer.get());
    EXPECT_TRUE(bounds.contains({0, 0})) << "Scene3Safe: \"pointer\" turns about a point outside its drawing";
}

TEST(MoviesContentTest, TheFishClipsAreAnimations) {
    // The planning room's script sets both playing.
    const SceneRoot root("Scene4");
    for (const std::string name : {"fishesAlive", "fishDeath"}) {
        const MovieClipPtr clip = root.clip(name);
        ASSERT_TRUE(clip) << "Scene4: no clip \"" << name << "\"";
        EXPECT_GT(clip->totalFrames(), 1) << "Scene4: \"" << name << "\" has one frame";
    }
}

TEST(MoviesContentTest, CutScenesAndTheSplashReachTheFramesTheirScriptsActOn) {
    const Movie& shell = movie("Shell");
    for (const ShellClip& expected : SHELL_CLIPS) {
        if (!shell.hasSymbol(expected.className)) {
            ADD_FAILURE() << "the Shell movie has no class " << expected.className;
            continue;
        }
        const MovieClipPtr clip = shell.instantiate(expected.className);
        EXPECT_GE(clip->totalFrames(), expected.scriptedFrame) << expected.className;
        if (!expected.playsToIt) continue;
        // At the clip's own pace, each frame lasts that many of the stage's ticks.
        const auto ticks = std::lround((expected.scriptedFrame - 1) * runtime::Stage::FRAME_RATE / clip->frameRate());
        for (long tick = 0; tick < ticks; ++tick) runtime::DisplayObject::broadcastFrame();
        EXPECT_EQ(clip->currentFrame(), expected.scriptedFrame) << expected.className << " stops on the way";
    }
    for (const std::string& picture : SHELL_PICTURES) {
        EXPECT_TRUE(shell.hasSymbol(picture)) << "the Shell movie has no class " << picture;
    }
}

TEST(MoviesContentTest, TheSplashPlacesItsLogoAsMarlowick) {
    // The splash sends its logo child to the logo's last scripted frame, and the logo skips the splash.
    const MovieClipPtr splash = movie("Shell").instantiate("MarlowickSplash");
    for (const int frame : {1, 75}) {
        splash->gotoAndStop(frame);
        const DisplayObjectPtr logo = splash->getChildByName("marlowick");
        ASSERT_TRUE(logo) << "MarlowickSplash has no child \"marlowick\" on frame " << frame;
        EXPECT_EQ(logo->className(), "MarlowickSplashLogo") << "on frame " << frame;
    }
}

}  // namespace
}  // namespace game
