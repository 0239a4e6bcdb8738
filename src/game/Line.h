// The keys of the language file, one constant per key, named as its key. A key pattern with an
// alternatives group ("description_Scene5_locker{1|2|3|4}", one key for four children) is named with
// underscores for the group's braces and bars (description_Scene5_locker_1_2_3_4).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// Whether constant spells the key pattern: the key with "_" in place of each "{", "|" and "}" that
// closes the pattern.
constexpr bool spellsKeyPattern(std::string_view constant, std::string_view pattern) {
    // Index of the first character of constant that has not been matched yet. It moves on by one
    // for each pattern character that has a counterpart, so it falls behind the position in the
    // pattern by one for each "}" passed. For "description_Scene5_locker{1|2|3|4}" the pattern has
    // 34 characters and the matching constant 33, and next ends at 33.
    std::size_t next = 0;
    // The pattern drives the loop because it holds the characters that must be translated, while
    // the constant is just read along. The loop therefore proves that the pattern is spelled by
    // the beginning of the constant; whether the constant goes on after that is left to the final
    // comparison.
    for (const char c : pattern) {
        // A closing brace has no counterpart in the constant, so it is passed over without moving
        // next. This holds wherever the brace stands, not just at the end: "a{1|2}b" is spelled
        // a_1_2b, with nothing between the 2 and the b. A constant that ends in an additional
        // underscore for the brace, such as a_1_2_ for "a{1|2}", is refused by the length
        // comparison.
        if (c == '}') continue;
        // The conditional binds more loosely than ||, so both the opening brace and the bar become
        // an underscore and other characters stand for themselves. The translation cannot be
        // reversed: "a_b" and "a{b}" are both spelled a_b. The check thus confirms that a constant
        // fits its pattern, but cannot tell from the constant alone which underscores were braces
        // or bars.
        const char expected = c == '{' || c == '|' ? '_' : c;
        // The bounds test has to come first: it keeps a constant that is too short from being read
        // past its end, which would not be a valid constant expression when the function runs
        // inside a static_assert. With locker_1_2 against "locker{1|2|3}", next reaches 10, the
        // length of the constant, when the second bar asks for another underscore, and the result
        // is false. The increment in the index takes place only when there is a character to
        // compare.
        if (next >= constant.size() || constant[next++] != expected) return false;
    }
    // Refuses a constant with characters left over. For locker_1_2_3 against "locker{1|2}" the
    // loop matches the first 10 characters without a mismatch, but the constant has 12, so the
    // result is false. Without this comparison a constant naming more alternatives than its
    // pattern would pass. Two empty strings count as a match.
    return next == constant.size();
}

// The single list from which both the constants and NAMES are made; the two macro arguments decide
// what a row becomes. KEY takes a key that is itself a valid identifier. ALTERNATIVES takes a
// constant and the quoted pattern, because braces and bars cannot appear in an identifier.
// Comments between the rows must be in the block form: the backslashes join the rows into one line
// before comments are removed, so a line comment would swallow the rest of the list. The last row
// has no backslash, and needs one when a row is added after it.
#define GAME_LINE_KEYS(KEY, ALTERNATIVES) \
    /* Menu dialogs */                                                                        \
    KEY(buttonYes)                                                                            \
    KEY(buttonNo)                                                                             \
    KEY(buttonOK)                                                                             \
    KEY(newGame)                                                                              \
    KEY(networkUnavailable)                                                                   \
    KEY(saveUnreadable)                                                                       \
    /* Templates of the description bar */                                                    \
    KEY(description_useItem)                                                                  \
    KEY(description_combineItems)                                                             \
    /* Items */                                                                               \
    KEY(description_item_ItemHelp)                                                            \
    KEY(description_item_ItemForce)                                                           \
    KEY(description_item_ItemFood)                                                            \
    KEY(description_item_ItemKey)                                                             \
    KEY(description_item_ItemWatch)                                                           \
    KEY(description_item_ItemHook)                                                            \
    KEY(description_item_ItemWatchHook)                                                       \
    KEY(description_item_ItemPen)                                                             \
    KEY(description_item_ItemBullets)                                                         \
    KEY(description_item_ItemPenLoaded)                                                       \
    KEY(description_item_ItemChairLeg)                                                        \
    KEY(description_item_ItemCloth)                                                           \
    KEY(description_item_ItemFabric)                                                          \
    KEY(description_item_ItemFabricForce)                                                     \
    KEY(description_item_ItemMirrorShard)                                                     \
    KEY(description_item_ItemMirrorAndChairLeg)                                               \
    KEY(description_item_ItemWire)                                                            \
    KEY(description_item_ItemPliers)                                                          \
    KEY(description_item_ItemWireClean)                                                       \
    KEY(description_item_ItemAcid)                                                            \
    KEY(description_item_ItemSafeCracker)                                                     \
    KEY(description_item_ItemGlasses)                                                         \
    /* Scene1: the cell */                                                                    \
    KEY(description_Scene1_cat)                                                               \
    KEY(description_Scene1_catClose)                                                          \
    KEY(description_Scene1_door)                                                              \
    KEY(description_Scene1_doorOpen)                                                          \
    KEY(description_Scene1_food)                                                              \
    KEY(description_Scene1_hole)                                                              \
    KEY(description_Scene1_prison)                                                            \
    KEY(dialog_Scene1_cat)                                                                    \
    KEY(dialog_Scene1_cat_ItemFood)                                                           \
    KEY(dialog_Scene1_catClose)                                                               \
    KEY(dialog_Scene1_door)                                                                   \
    KEY(dialog_Scene1_hole)                                                                   \
    KEY(dialog_Scene1_prison)                                                                 \
    KEY(dialog_Scene1_prison_ItemFood)                                                        \
    /* Scene7: the cat close-up */                                                            \
    KEY(description_Scene7_key)                                                               \
    KEY(description_Scene7_tag)                                                               \
    KEY(dialog_Scene7_key)                                                                    \
    KEY(dialog_Scene7_tag)                                                                    \
    /* Scene6: the hub */                                                                     \
    KEY(description_Scene6_command)                                                           \
    KEY(description_Scene6_personel)                                                          \
    KEY(description_Scene6_planning)                                                          \
    KEY(description_Scene6_storage)                                                           \
    KEY(description_Scene6_shaftClosed)                                                       \
    KEY(description_Scene6_shaftOpened)                                                       \
    /* Scene2: the storage room */                                                            \
    KEY(description_Scene2_button)                                                            \
    KEY(description_Scene2_chair)                                                             \
    KEY(description_Scene2_hole)                                                              \
    KEY(description_Scene2_lasers)                                                            \
    KEY(description_Scene2_pen)                                                               \
    KEY(description_Scene2_stuff)                                                             \
    KEY(description_Scene2_watch)                                                             \
    KEY(description_Scene2_wires)                                                             \
    KEY(dialog_Scene2_button)                                                                 \
    KEY(dialog_Scene2_chair)                                                                  \
    KEY(dialog_Scene2_chair_ItemAcid)                                                         \
    KEY(dialog_Scene2_chair_ItemForce_1)                                                      \
    KEY(dialog_Scene2_chair_ItemForce_2)                                                      \
    KEY(dialog_Scene2_hole)                                                                   \
    KEY(dialog_Scene2_hole_ItemWatch)                                                         \
    KEY(dialog_Scene2_lasers)                                                                 \
    KEY(dialog_Scene2_lasers_ItemForce)                                                       \
    KEY(dialog_Scene2_lasers_ItemMirrorShard)                                                 \
    KEY(dialog_Scene2_lasers_ItemPliers)                                                      \
    KEY(dialog_Scene2_pen_1)                                                                  \
    KEY(dialog_Scene2_pen_2)                                                                  \
    KEY(dialog_Scene2_stuff)                                                                  \
    KEY(dialog_Scene2_watch)                                                                  \
    KEY(dialog_Scene2_wires)                                                                  \
    /* Scene2Pliers: behind the storage room's hole */                                        \
    KEY(description_Scene2Pliers_pliers)                                                      \
    /* Scene3: the command room */                                                            \
    KEY(description_Scene3_bullets)                                                           \
    KEY(description_Scene3_cat)                                                               \
    KEY(description_Scene3_chair)                                                             \
    KEY(description_Scene3_console)                                                           \
    KEY(description_Scene3_fridge)                                                            \
    KEY(description_Scene3_fridgeOpenned)                                                     \
    KEY(description_Scene3_painting)                                                          \
    KEY(description_Scene3_safe)                                                              \
    KEY(dialog_Scene3_cat_ItemAcid)                                                           \
    KEY(dialog_Scene3_cat_ItemPenLoaded)                                                      \
    KEY(dialog_Scene3_painting_1)                                                             \
    KEY(dialog_Scene3_painting_2)                                                             \
    KEY(dialog_Scene3_painting_new)                                                           \
    /* Scene3Fridge: the open fridge */                                                       \
    KEY(description_Scene3Fridge_acid)                                                        \
    /* Scene3Safe: the safe */                                                                \
    ALTERNATIVES(description_Scene3Safe_up_1_2_3_4, "description_Scene3Safe_up{1|2|3|4}")     \
    ALTERNATIVES(description_Scene3Safe_down_1_2_3_4, "description_Scene3Safe_down{1|2|3|4}") \
    KEY(description_Scene3Safe_glasses)                                                       \
    KEY(description_Scene3Safe_safeCracker)                                                   \
    KEY(description_Scene3Safe_safeLocked)                                                    \
    KEY(description_Scene3Safe_safeUnlocked)                                                  \
    KEY(dialog_Scene3Safe_safeCracker)                                                        \
    KEY(dialog_Scene3Safe_safeLocked)                                                         \
    KEY(dialog_Scene3Safe_safeLocked_ItemAcid)                                                \
    /* Scene3Console: the quiz console */                                                     \
    KEY(description_Scene3Console_aAlCatraz)                                                  \
    KEY(description_Scene3Console_aVet)                                                       \
    KEY(description_Scene3Console_aCatboy)                                                    \
    KEY(description_Scene3Console_aSkitty)                                                    \
    KEY(description_Scene3Console_aCatdog)                                                    \
    KEY(description_Scene3Console_aKit)                                                       \
    KEY(description_Scene3Console_aMsKitty)                                                   \
    KEY(description_Scene3Console_aPuss)                                                      \
    KEY(description_Scene3Console_aMuffin)                                                    \
    KEY(description_Scene3Console_aSnowball)                                                  \
    KEY(description_Scene3Console_aDiamond)                                                   \
    KEY(description_Scene3Console_aMoonlight)                                                 \
    KEY(description_Scene3Console_aMissy)                                                     \
    KEY(description_Scene3Console_aOne)                                                       \
    KEY(description_Scene3Console_aTwo)                                                       \
    KEY(description_Scene3Console_aThree)                                                     \
    KEY(description_Scene3Console_aFour)                                                      \
    KEY(description_Scene3Console_aFive)                                                      \
    KEY(description_Scene3Console_aSix)                                                       \
    KEY(description_Scene3Console_aSeven)                                                     \
    KEY(description_Scene3Console_aEight)                                                     \
    /* Scene4: the planning room */                                                           \
    KEY(description_Scene4_battery)                                                           \
    KEY(description_Scene4_board)                                                             \
    KEY(description_Scene4_chair)                                                             \
    KEY(description_Scene4_connection)                                                        \
    KEY(description_Scene4_drawers)                                                           \
    KEY(description_Scene4_fixedConnection)                                                   \
    KEY(description_Scene4_hook)                                                              \
    KEY(description_Scene4_safeCracker)                                                       \
    KEY(description_Scene4_safeCrackerDanger)                                                 \
    KEY(description_Scene4_tank)                                                              \
    KEY(description_Scene4_tankDead)                                                          \
    KEY(dialog_Scene4_battery)                                                                \
    KEY(dialog_Scene4_board)                                                                  \
    KEY(dialog_Scene4_chair)                                                                  \
    KEY(dialog_Scene4_connection)                                                             \
    KEY(dialog_Scene4_drawers_1)                                                              \
    KEY(dialog_Scene4_drawers_2)                                                              \
    KEY(dialog_Scene4_fixedConnection)                                                        \
    KEY(dialog_Scene4_safeCracker)                                                            \
    KEY(dialog_Scene4_safeCrackerDanger)                                                      \
    KEY(dialog_Scene4_tank)                                                                   \
    KEY(dialog_Scene4_tank_ItemAcid_1)                                                        \
    KEY(dialog_Scene4_tank_ItemAcid_2)                                                        \
    KEY(dialog_Scene4_tank_ItemPenLoaded)                                                     \
    KEY(dialog_Scene4_tankDead)                                                               \
    /* Scene4Board: the planning board, read through the spy glasses */                       \
    KEY(description_Scene4Board_birthday)                                                     \
    KEY(description_Scene4Board_candles)                                                      \
    KEY(description_Scene4Board_plan)                                                         \
    KEY(dialog_Scene4Board_birthday)                                                          \
    KEY(dialog_Scene4Board_candles)                                                           \
    KEY(dialog_Scene4Board_plan)                                                              \
    /* Scene5: the personnel room */                                                          \
    KEY(description_Scene5_bridge)                                                            \
    KEY(description_Scene5_button)                                                            \
    KEY(description_Scene5_cloth)                                                             \
    ALTERNATIVES(description_Scene5_locker_1_2_3_4, "description_Scene5_locker{1|2|3|4}")     \
    KEY(description_Scene5_mirror)                                                            \
    KEY(description_Scene5_yearbook)                                                          \
    KEY(dialog_Scene5_bridge)                                                                 \
    KEY(dialog_Scene5_bridge_ItemPen)                                                         \
    KEY(dialog_Scene5_bridge_ItemPenLoaded)                                                   \
    KEY(dialog_Scene5_mirror_ItemForce)                                                       \
    /* Scene5Yearbook: the Boss's school yearbook */                                          \
    KEY(description_Scene5Yearbook_catboy)                                                    \
    KEY(description_Scene5Yearbook_damien)                                                    \
    KEY(description_Scene5Yearbook_may)                                                       \
    KEY(description_Scene5Yearbook_melody)                                                    \
    KEY(dialog_Scene5Yearbook_catboy_1)                                                       \
    KEY(dialog_Scene5Yearbook_catboy_2)                                                       \
    KEY(dialog_Scene5Yearbook_damien)                                                         \
    KEY(dialog_Scene5Yearbook_may)                                                            \
    KEY(dialog_Scene5Yearbook_melody)

// Declares one constant whose text is its own name: KEY(buttonYes) becomes a string buttonYes
// holding "buttonYes". The text comes from the identifier, so the two cannot drift apart, and a
// misspelled use of the constant fails to compile instead of looking up a key that does not exist.
// Being inline, the member can be defined here in the header and is still one object for the whole
// program. The semicolon belongs to the macro because the rows of the list have no separators.
#define GAME_LINE_KEY(key) static inline const std::string key = #key;
// The constant's name and its pattern are typed separately here, so the assertion compares them
// while compiling: a locker row with "{1|2|3}" beside a name ending in _1_2_3_4 would stop the
// build. The message is put together from adjacent string literals, which means that pattern has
// to be a literal and not a variable. spellsKeyPattern stands outside the class because a
// constexpr member function could not yet be called in an assertion within the class body.
#define GAME_LINE_ALTERNATIVES(constant, pattern)                                                   \
    static_assert(spellsKeyPattern(#constant, pattern), #constant " does not spell " pattern); \
    static inline const std::string constant = pattern;
// Turns a row into one element of the NAMES initialiser. The comma is part of the macro since the
// rows follow one another without separators, and the comma left after the last row is allowed in
// a braced list. The text is made from the identifier in the same way as the constant's value, so
// the entry in NAMES equals the constant. It is a literal, so NAMES does not read the constants
// while it is being initialised.
#define GAME_LINE_KEY_TEXT(key) #key,
// Puts the pattern into NAMES as it is written, braces and bars included, and as a single entry
// rather than one for each alternative. The constant is not used in this expansion, but the
// parameter is needed because the rows pass two arguments. Code that searches NAMES for
// "description_Scene5_locker3" by plain comparison does not find it; it has to treat
// "description_Scene5_locker{1|2|3|4}" as a pattern.
#define GAME_LINE_ALTERNATIVES_TEXT(constant, pattern) pattern,

// Holds static members alone, so it is used through its name and needs no instance. A new key
// takes one row in the list, which adds both the constant and the entry in NAMES; removing a row
// makes remaining uses of its constant fail to compile. Keys that contain an item's name, such as
// description_item_ItemKey, are written out here and not derived from Items, so a change to an
// item's name has to be repeated in these rows by hand.
class Line {
public:
    // First of two expansions of the list: this one declares the constants and checks the
    // patterns, the one below collects the texts. Since the keys become members of one class, a
    // key listed twice is a redeclaration and does not compile. For the same reason a plain key
    // can be neither a C++ keyword nor NAMES, which the vector below already takes. The order of
    // the rows does not matter to the constants, but it is the order of the entries in NAMES.
    GAME_LINE_KEYS(GAME_LINE_KEY, GAME_LINE_ALTERNATIVES)

    // Every key, in the order above.
    static inline const std::vector<std::string> NAMES{GAME_LINE_KEYS(GAME_LINE_KEY_TEXT, GAME_LINE_ALTERNATIVES_TEXT)};
};

}  // namespace game
