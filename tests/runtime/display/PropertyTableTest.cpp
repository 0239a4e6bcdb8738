// A class below the runtime's own adds its properties by name, one line each, as the views will.
#include "runtime/display/PropertyTable.h"

#include <gtest/gtest.h>

#include "runtime/core/Errors.h"
#include "runtime/display/MovieClip.h"

namespace runtime {
namespace {

// A clip with a caption, a switch, a volume, and a frame that can be set by name.
class CaptionedClip : public MovieClip {
public:
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption) { caption_ = std::move(caption); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    double volume() const { return volume_; }
    void setVolume(double volume) { volume_ = volume; }
    int currentFrame() const { return MovieClip::currentFrame(); }
    void setCurrentFrame(int frame) { gotoAndStop(frame); }

    RUNTIME_DISPLAY_PROPERTIES(CaptionedClip, MovieClip, RUNTIME_PROPERTY(caption, setCaption),
                               RUNTIME_PROPERTY(enabled, setEnabled), RUNTIME_PROPERTY(volume, setVolume),
                               RUNTIME_PROPERTY(currentFrame, setCurrentFrame))

private:
    std::string caption_;
    bool enabled_ = true;
    double volume_ = 1;
};

// Two frames, so that a frame can be gone to.
class TwoFrames : public Timeline {
public:
    int totalFrames() const override { return 2; }
    void applyFrame(MovieClip&, int) override {}
};

TEST(PropertyTableTest, ASubclassAddsTextBooleanAndNumericPropertiesAndKeepsItsBasesOnes) {
    auto clip = std::make_shared<CaptionedClip>();
    struct Case {
        const char* name;
        Value written;
        Value read;
    };
    for (const Case& c : {Case{"caption", 42, "42"}, Case{"enabled", "", false}, Case{"volume", "0.5", 0.5},
                          Case{"x", true, 1.0}, Case{"mouseEnabled", 0, false}, Case{"name", "door", "door"}}) {
        ASSERT_TRUE(clip->hasProperty(c.name)) << c.name;
        clip->setProperty(c.name, c.written);
        EXPECT_EQ(clip->property(c.name), c.read) << c.name;
    }
    EXPECT_EQ(clip->caption(), "42");
    EXPECT_FALSE(clip->enabled());
    EXPECT_EQ(clip->x(), 1);

    // Only real numbers tween; the base's stay tweenable.
    clip->setTweenProperty("volume", 0.25);
    EXPECT_EQ(clip->tweenProperty("volume"), 0.25);
    EXPECT_EQ(clip->tweenProperty("x"), 1);
    EXPECT_THROW(clip->tweenProperty("enabled"), ArgumentError);
    EXPECT_THROW(clip->tweenProperty("caption"), ArgumentError);

    // The base class knows nothing of them.
    EXPECT_FALSE(std::make_shared<MovieClip>()->hasProperty("caption"));
    EXPECT_THROW(std::make_shared<MovieClip>()->setProperty("volume", 1), ReferenceError);
}

TEST(PropertyTableTest, TheNearestClassDecidesAndReadOnlyPropertiesAreRefusedWithTheirName) {
    auto captioned = std::make_shared<CaptionedClip>();
    captioned->setTimeline(std::make_shared<TwoFrames>());
    captioned->setProperty("currentFrame", 2);
    EXPECT_EQ(captioned->currentFrame(), 2);
    EXPECT_FALSE(captioned->isPlaying());

    auto plain = std::make_shared<MovieClip>(std::make_shared<TwoFrames>());
    try {
        plain->setProperty("currentFrame", 2);
        FAIL();
    } catch (const ReferenceError& error) {
        EXPECT_STREQ(error.what(), "Property currentFrame of MovieClip can only be read.");
    }
    EXPECT_EQ(plain->currentFrame(), 1);
    try {
        plain->property("colour");
        FAIL();
    } catch (const ReferenceError& error) {
        EXPECT_STREQ(error.what(), "Property colour not found on MovieClip.");
    }
}

}  // namespace
}  // namespace runtime
