// The skin's attributes in their declared order, which is also the order in which a skin file is read.
//
// Numbers are design pixels, image scales, nine-slice source scales, text sizes or plain pixels as the
// reading view uses them; texts are asset names (keys of the Interface movie's classes), font names
// or colours written "0x" and six hexadecimal digits. Eight sizes have no default (NaN) and the asset
// names none (no text) until a file gives them.
#pragma once

#include "Tavik/StateClass.h"

namespace zorvi::model {

// Each row reads constant name, field name, C++ type, type name as text, default. Scales start at
// 1, text sizes at 12, fonts at "Arial", colours at "0x000000" and flags at false; margins and
// gaps start at 0, except dialogTextMargin and modalTextMargins, which start at 50. An empty last
// argument is not the same as 0: dialogWidth without a value is NaN, which compares unequal even
// to itself, so a reader has to test it with std::isnan. Rows of one subject lie scattered, and
// grouping or sorting them would change the reading order. A row added at the end needs a
// backslash on the row before it.
#define ZORVI_SKIN_ATTRIBUTES(ATTRIBUTE)                                                                                    \
    ATTRIBUTE(INVENTORY_ICON_HORIZONTAL_MARGIN, inventoryIconHorizontalMargin, double, "Number", 0)                         \
    ATTRIBUTE(MODAL_BUTTON_TEXT_SIZE, modalButtonTextSize, double, "Number", 12)                                            \
    ATTRIBUTE(ZOOMED_SCENE_BACK_BUTTON_HORIZONTAL_MARGIN, zoomedSceneBackButtonHorizontalMargin, double, "Number", 0)       \
    ATTRIBUTE(MODAL_BUTTON_SCALE, modalButtonScale, double, "Number", 1)                                                    \
    ATTRIBUTE(DESCRIPTION_TEXT_FONT, descriptionTextFont, std::optional<std::string>, "String", "Arial")                    \
    ATTRIBUTE(INVENTORY_ITEM_VERTICAL_MARGIN, inventoryItemVerticalMargin, double, "Number", 0)                             \
    ATTRIBUTE(MODAL_TEXT_COLOR, modalTextColor, std::optional<std::string>, "String", "0x000000")                           \
    ATTRIBUTE(MODAL_TEXT_ITALIC, modalTextItalic, bool, "Boolean", false)                                                   \
    ATTRIBUTE(MENU_ICONS_HORIZONTAL_MARGIN, menuIconsHorizontalMargin, double, "Number", 0)                                 \
    ATTRIBUTE(MODAL_BUTTONS_VERTICAL_MARGIN, modalButtonsVerticalMargin, double, "Number", 0)                               \
    ATTRIBUTE(DIALOG_TEXT_SIZE, dialogTextSize, double, "Number", 12)                                                       \
    ATTRIBUTE(INVENTORY_ICON_VERTICAL_MARGIN, inventoryIconVerticalMargin, double, "Number", 0)                             \
    ATTRIBUTE(ITEM_SCALE, itemScale, double, "Number", 1)                                                                   \
    ATTRIBUTE(MENU_HINTS_ICON_BACKGROUND, menuHintsIconBackground, std::optional<std::string>, "String", )                  \
    ATTRIBUTE(ZOOMED_SCENE_BACK_BUTTON_BACKGROUND, zoomedSceneBackButtonBackground, std::optional<std::string>, "String", ) \
    ATTRIBUTE(MENU_MORE_GAMES_ICON_SCALE, menuMoreGamesIconScale, double, "Number", 1)                                      \
    ATTRIBUTE(MENU_AUDIO_OFF_ICON_BACKGROUND, menuAudioOffIconBackground, std::optional<std::string>, "String", )           \
    ATTRIBUTE(INVENTORY_BACKGROUND, inventoryBackground, std::optional<std::string>, "String", )                            \
    ATTRIBUTE(INVENTORY_BACKGROUND_SCALE, inventoryBackgroundScale, double, "Number", 1)                                    \
    ATTRIBUTE(DESCRIPTION_SCALE, descriptionScale, double, "Number", 1)                                                     \
    ATTRIBUTE(MENU_ICONS_VERTICAL_MARGIN, menuIconsVerticalMargin, double, "Number", 0)                                     \
    ATTRIBUTE(MODAL_BUTTON_TEXT_ITALIC, modalButtonTextItalic, bool, "Boolean", false)                                      \
    ATTRIBUTE(MENU_HINTS_ICON_SCALE, menuHintsIconScale, double, "Number", 1)                                               \
    ATTRIBUTE(DESCRIPTION_TEXT_COLOR, descriptionTextColor, std::optional<std::string>, "String", "0x000000")               \
    ATTRIBUTE(DIALOG_TEXT_MARGIN, dialogTextMargin, double, "Number", 50)                                                   \
    ATTRIBUTE(MODAL_TEXT_BOLD, modalTextBold, bool, "Boolean", false)                                                       \
    ATTRIBUTE(DIALOG_WIDTH, dialogWidth, double, "Number", )                                                                \
    ATTRIBUTE(MODAL_HEIGHT, modalHeight, double, "Number", )                                                                \
    ATTRIBUTE(MODAL_TEXT_FONT, modalTextFont, std::optional<std::string>, "String", "Arial")                                \
    ATTRIBUTE(MODAL_BACKGROUND, modalBackground, std::optional<std::string>, "String", )                                    \
    ATTRIBUTE(DIALOG_SCALE, dialogScale, double, "Number", 1)                                                               \
    ATTRIBUTE(DESCRIPTION_TEXT_ITALIC, descriptionTextItalic, bool, "Boolean", false)                                       \
    ATTRIBUTE(ITEM_HOVERED_BACKGROUND, itemHoveredBackground, std::optional<std::string>, "String", )                       \
    ATTRIBUTE(ZOOMED_SCENE_BACK_BUTTON_SCALE, zoomedSceneBackButtonScale, double, "Number", 1)                              \
    ATTRIBUTE(DESCRIPTION_BACKGROUND, descriptionBackground, std::optional<std::string>, "String", )                        \
    ATTRIBUTE(DESCRIPTION_TEXT_BOLD, descriptionTextBold, bool, "Boolean", false)                                           \
    ATTRIBUTE(DESCRIPTION_HEIGHT, descriptionHeight, double, "Number", )                                                    \
    ATTRIBUTE(INVENTORY_ICON, inventoryIcon, std::optional<std::string>, "String", )                                        \
    ATTRIBUTE(ITEM_BACKGROUND, itemBackground, std::optional<std::string>, "String", )                                      \
    ATTRIBUTE(MODAL_TEXT_SIZE, modalTextSize, double, "Number", 12)                                                         \
    ATTRIBUTE(DIALOG_TEXT_BOLD, dialogTextBold, bool, "Boolean", false)                                                     \
    ATTRIBUTE(INVENTORY_ITEM_GAP, inventoryItemGap, double, "Number", 0)                                                    \
    ATTRIBUTE(MODAL_BUTTONS_HORIZONTAL_MARGIN, modalButtonsHorizontalMargin, double, "Number", 0)                           \
    ATTRIBUTE(DIALOG_TEXT_COLOR, dialogTextColor, std::optional<std::string>, "String", "0x000000")                         \
    ATTRIBUTE(INVENTORY_BACKGROUND_HEIGHT, inventoryBackgroundHeight, double, "Number", )                                   \
    ATTRIBUTE(EXIT_WEB_VIEW_BUTTON_BACKGROUND, exitWebViewButtonBackground, std::optional<std::string>, "String", )         \
    ATTRIBUTE(SCENE_HIGHLIGHT_IMAGE, sceneHighlightImage, std::optional<std::string>, "String", )                           \
    ATTRIBUTE(DIALOG_TEXT_FONT, dialogTextFont, std::optional<std::string>, "String", "Arial")                              \
    ATTRIBUTE(MODAL_WIDTH, modalWidth, double, "Number", )                                                                  \
    ATTRIBUTE(DIALOG_BACKGROUND, dialogBackground, std::optional<std::string>, "String", )                                  \
    ATTRIBUTE(MENU_ICONS_GAP, menuIconsGap, double, "Number", 0)                                                            \
    ATTRIBUTE(INVENTORY_BACKGROUND_WIDTH, inventoryBackgroundWidth, double, "Number", )                                     \
    ATTRIBUTE(MODAL_BUTTONS_GAP, modalButtonsGap, double, "Number", 0)                                                      \
    ATTRIBUTE(MODAL_BUTTON_BACKGROUND, modalButtonBackground, std::optional<std::string>, "String", )                       \
    ATTRIBUTE(DESCRIPTION_TEXT_SIZE, descriptionTextSize, double, "Number", 12)                                             \
    ATTRIBUTE(ZOOMED_SCENE_BACK_BUTTON_VERTICAL_MARGIN, zoomedSceneBackButtonVerticalMargin, double, "Number", 0)           \
    ATTRIBUTE(DIALOG_TEXT_ITALIC, dialogTextItalic, bool, "Boolean", false)                                                 \
    ATTRIBUTE(SCENE_NAVIGATOR_CURSOR, sceneNavigatorCursor, std::optional<std::string>, "String", )                         \
    ATTRIBUTE(MODAL_BUTTON_TEXT_FONT, modalButtonTextFont, std::optional<std::string>, "String", "Arial")                   \
    ATTRIBUTE(ITEM_SELECTED_BACKGROUND, itemSelectedBackground, std::optional<std::string>, "String", )                     \
    ATTRIBUTE(MODAL_SCALE, modalScale, double, "Number", 1)                                                                 \
    ATTRIBUTE(MODAL_BUTTON_TEXT_BOLD, modalButtonTextBold, bool, "Boolean", false)                                          \
    ATTRIBUTE(INVENTORY_ITEM_HORIZONTAL_MARGIN, inventoryItemHorizontalMargin, double, "Number", 0)                         \
    ATTRIBUTE(MENU_MORE_GAMES_ICON_BACKGROUND, menuMoreGamesIconBackground, std::optional<std::string>, "String", )         \
    ATTRIBUTE(MODAL_TEXT_MARGINS, modalTextMargins, double, "Number", 50)                                                   \
    ATTRIBUTE(DIALOG_HEIGHT, dialogHeight, double, "Number", )                                                              \
    ATTRIBUTE(MODAL_BUTTON_TEXT_COLOR, modalButtonTextColor, std::optional<std::string>, "String", "0x000000")              \
    ATTRIBUTE(MENU_AUDIO_ON_ICON_BACKGROUND, menuAudioOnIconBackground, std::optional<std::string>, "String", )             \
    ATTRIBUTE(ITEM_SIZE, itemSize, double, "Number", )                                                                     

// The list goes in by its bare name and is expanded once per row by the state class macro, so a
// new skin value needs a row above and no change in Skin, which adds only fromFile to this class.
// The C++ type and the type text of a row have to agree, here double with "Number", bool with
// "Boolean" and an optional string with "String". For example, a file that gives only
// modalTextSize as 18 leaves modalScale at 1, modalTextMargins at 50, modalBackground without text
// and modalWidth at NaN, so code that uses a skin must be ready for the last two.
TAVIK_STATE_CLASS(SkinAttributes, ZORVI_SKIN_ATTRIBUTES)

}  // namespace zorvi::model
