/*
 * Feeds argument lists to the command-line parser and compares the fields it fills, or the exact
 * text of the ArgumentError it throws. An option takes its value after an equals sign or from the
 * next argument, and an option not given leaves its field unset. The help text is just searched
 * for the option names, so its other wording is free to change.
 */
#include "runtime/host/DesktopOptions.h"

#include <gtest/gtest.h>

#include "runtime/core/Errors.h"

namespace runtime {
namespace {

TEST(DesktopOptionsTest, OptionsAreReadWithOrWithoutAnEqualsSign) {
    // Both forms are mixed, so the parser must consume "132" as the value of --density and not
    // read it as an argument of its own.
    DesktopOptions options = DesktopOptions::parse({"--size=1024x768", "--density", "132", "--architecture=ARM", "--flavour", "tv"});
    EXPECT_EQ(options.width, 1024);
    EXPECT_EQ(options.height, 768);
    EXPECT_EQ(options.dotsPerInch, 132);
    EXPECT_EQ(options.architecture, "ARM");
    EXPECT_EQ(options.flavour, "tv");
    EXPECT_FALSE(options.help);
    for (const std::string flavour : {"tablet", "mobile", "tv", "web"}) {
        EXPECT_EQ(DesktopOptions::parse({"--flavour=" + flavour}).flavour, flavour);
    }

    DesktopOptions none = DesktopOptions::parse({});
    // An unset field converts to false, the two text fields included.
    EXPECT_FALSE(none.width || none.dotsPerInch || none.architecture || none.flavour);
    EXPECT_TRUE(DesktopOptions::parse({"--help"}).help);
}

TEST(DesktopOptionsTest, WrongArgumentsAreNamed) {
    // Values are checked whole: "1024x768px" fails on its tail, and "nan" fails although common
    // number readers accept it. An empty value after the equals sign gets another message than a
    // missing value, and flavours are matched with case.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--fullscreen"}, "Unknown option \"--fullscreen\"; --help lists the options."},
        {{"--size"}, "Option --size needs a value."},
        {{"--size=1024"}, "Option --size needs WIDTHxHEIGHT in pixels, such as 1024x768, not \"1024\"."},
        {{"--size=0x768"}, "Option --size needs WIDTHxHEIGHT in pixels, such as 1024x768, not \"0x768\"."},
        {{"--size=99999x768"}, "Option --size needs WIDTHxHEIGHT in pixels, such as 1024x768, not \"99999x768\"."},
        {{"--size=1024x768px"}, "Option --size needs WIDTHxHEIGHT in pixels, such as 1024x768, not \"1024x768px\"."},
        {{"--density=-5"}, "Option --density needs dots per inch, such as 132, not \"-5\"."},
        {{"--density=nan"}, "Option --density needs dots per inch, such as 132, not \"nan\"."},
        {{"--architecture="}, "Option --architecture needs a name, such as ARM."},
        {{"--flavour=TV"}, "Option --flavour needs tablet, mobile, tv or web, not \"TV\"."},
        {{"--flavour"}, "Option --flavour needs a value."},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(arguments.front());
        try {
            DesktopOptions::parse(arguments);
            // ADD_FAILURE records the miss and goes on, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

TEST(DesktopOptionsTest, TheHelpTextListsEveryOption) {
    std::string help = DesktopOptions::helpText("tarnhollow");
    for (const char* option : {"--size=", "--density=", "--architecture=", "--flavour=", "--help"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace runtime
