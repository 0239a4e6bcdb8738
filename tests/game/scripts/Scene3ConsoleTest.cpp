// The quiz console, played through taps on the real game: three right answers, a wrong answer anywhere,
// a departure in the middle, a double tap on answers that sit where the next question's are, and the
// console closed for good once solved.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Scene3Console.h"
#include "game/Scenes.h"
#include "game/support/RealGame.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/model/SceneObject.h"
#include "zorvi/view/base/SceneNavigatorView.h"

namespace game {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using testing::RealGame;

// The script counts in seconds and advance in milliseconds. Taking both times from the script
// keeps the tests in step when its pace is changed.
constexpr double NEXT_QUESTION_MS = Scene3Console::NEXT_QUESTION_SECONDS * 1000;
constexpr double VERDICT_MS = Scene3Console::VERDICT_SECONDS * 1000;
// Two taps of a quick double tap.
constexpr double DOUBLE_TAP_MS = 150;

// In the order they are asked; question() looks through them by name.
const std::vector<std::string> QUESTIONS{"questionOne", "questionTwo", "questionThree"};

// Each test begins on the console with question one up. The console is entered by a tap from the
// command room, so its arrival runs as it does for a player, and a failed arrival in SetUp keeps
// the test body from running.
class Scene3ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        play.startNewGame();
        play.enter({Scenes::SCENE_6, Scenes::SCENE_3});
        play.tap("console");
        play.finishTransition();
        ASSERT_EQ(play.currentScene(), Scenes::SCENE_3_CONSOLE);
    }

    bool shown(const std::string& object) const { return play.object(Scenes::SCENE_3_CONSOLE, object).visible(); }
    // The question on screen, or "" between two questions.
    std::string question() const {
        for (const std::string& name : QUESTIONS) {
            if (shown(name)) return name;
        }
        return "";
    }
    // Waits one beat after the touch, so the next question is up and can be answered at once.
    // After a third answer there is no next question: the wait is still one beat, not the
    // verdict's time, and callers then look for the verdict.
    void answer(const std::string& name) {
        play.tap(name);
        play.advance(NEXT_QUESTION_MS);
    }
    void answerAll(const std::vector<std::string>& names) {
        for (const std::string& name : names) answer(name);
    }

    RealGame play;
};

TEST_F(Scene3ConsoleTest, ArrivalShowsQuestionOneWithABeep) {
    // Contains rather than ElementsAre, as the way in leaves its footstep in the same list.
    EXPECT_THAT(play.takeSounds(), Contains("NextQuestionBeep"));
    EXPECT_EQ(question(), "questionOne");
    EXPECT_FALSE(shown("responseCorrect"));
    EXPECT_FALSE(shown("responseIncorrect"));
    for (const std::string& name : Scene3Console::QUESTION_ONE_HOTSPOTS) EXPECT_TRUE(play.reaches(name)) << name;
    // Answers of different questions share places on the screen, so those of the later questions
    // must be off while question one is up.
    for (const auto* answers : {&Scene3Console::QUESTION_TWO_HOTSPOTS, &Scene3Console::QUESTION_THREE_HOTSPOTS}) {
        for (const std::string& name : *answers) {
            EXPECT_FALSE(play.hotSpot(Scenes::SCENE_3_CONSOLE, name).mouseEnabled()) << name;
        }
    }
}

TEST_F(Scene3ConsoleTest, EachAnswerBringsTheNextQuestionABeatLater) {
    play.takeSounds();
    play.tap("aCatboy");
    // The beep comes with the touch, not with the next question. During the beat no question shows
    // and the next answers are still off.
    EXPECT_EQ(question(), "");
    EXPECT_THAT(play.takeSounds(), ElementsAre("NextQuestionBeep"));
    for (const std::string& name : Scene3Console::QUESTION_TWO_HOTSPOTS) {
        EXPECT_FALSE(play.hotSpot(Scenes::SCENE_3_CONSOLE, name).mouseEnabled()) << name;
    }
    play.advance(NEXT_QUESTION_MS);
    EXPECT_EQ(question(), "questionTwo");
    for (const std::string& name : Scene3Console::QUESTION_TWO_HOTSPOTS) EXPECT_TRUE(play.reaches(name)) << name;
    for (const std::string& name : Scene3Console::QUESTION_ONE_HOTSPOTS) {
        EXPECT_FALSE(play.hotSpot(Scenes::SCENE_3_CONSOLE, name).mouseEnabled()) << name;
    }
}

TEST_F(Scene3ConsoleTest, ThreeRightAnswersLightLampThreeAndCloseTheConsoleForGood) {
    answerAll({"aCatboy", "aMissy"});
    play.takeSounds();
    // The win is recorded at the touch: the hub's lamp is lit and the way back to the console
    // closed while the verdict still shows. Only the lamp's sound waits for the way out.
    play.tap("aFour");
    EXPECT_TRUE(shown("responseCorrect"));
    EXPECT_EQ(question(), "");
    EXPECT_TRUE(play.object(Scenes::SCENE_6, "lamp3").visible());
    EXPECT_FALSE(play.hotSpot(Scenes::SCENE_3, "console").mouseEnabled());
    EXPECT_THAT(play.takeSounds(), ElementsAre("CorrectBeep"));
    // The verdict holds all input, the back button included.
    EXPECT_FALSE(play.fixture().reaches(*play.game().sceneNavigator()->view()->backButton()));

    // No tap is needed to leave: when the verdict's time is up the game goes back to the command
    // room by itself.
    play.advance(VERDICT_MS);
    play.finishTransition();
    EXPECT_EQ(play.currentScene(), Scenes::SCENE_3);
    EXPECT_THAT(play.takeSounds(), Contains("LampTurnedOn"));
    EXPECT_FALSE(play.reaches("console"));

    // Both the lamp and the closed console must survive a save and a continue.
    play.save();
    play.restartAndContinue();
    EXPECT_TRUE(play.object(Scenes::SCENE_6, "lamp3").visible());
    EXPECT_FALSE(play.reaches("console"));
}

TEST_F(Scene3ConsoleTest, AnyWrongAnswerRestartsTheQuizAfterTheThirdWithoutSayingWhich) {
    // Wrong in the first, the second, the third and in all three answers. In the first attempt
    // aVet is wrong, yet questions two and three still follow, and aFour, right in itself, brings
    // the wrong verdict.
    const std::vector<std::vector<std::string>> attempts{
        {"aVet", "aMissy", "aFour"},
        {"aCatboy", "aMuffin", "aFour"},
        {"aCatboy", "aMissy", "aThree"},
        {"aPuss", "aDiamond", "aOne"},
    };
    // All attempts run in one game, each starting from the question one that the verdict before it
    // brought back.
    for (const auto& attempt : attempts) {
        answerAll({attempt[0], attempt[1]});
        EXPECT_EQ(question(), "questionThree") << attempt[1];
        EXPECT_FALSE(shown("responseIncorrect")) << attempt[1];
        play.takeSounds();
        play.tap(attempt[2]);
        EXPECT_TRUE(shown("responseIncorrect")) << attempt[2];
        EXPECT_FALSE(shown("responseCorrect"));
        EXPECT_THAT(play.takeSounds(), ElementsAre("IncorrectBeep"));
        // The verdict holds the answers too, so a further touch cannot count towards the next
        // round.
        EXPECT_FALSE(play.reaches("aOne"));

        play.advance(VERDICT_MS);
        EXPECT_EQ(question(), "questionOne");
        EXPECT_FALSE(shown("responseIncorrect"));
        EXPECT_THAT(play.takeSounds(), ElementsAre("NextQuestionBeep"));
        EXPECT_TRUE(play.reaches("aCatboy"));
        EXPECT_FALSE(play.object(Scenes::SCENE_6, "lamp3").visible());
        EXPECT_TRUE(play.hotSpot(Scenes::SCENE_3, "console").mouseEnabled());
    }
    // Four failed rounds leave nothing behind that would spoil a right one.
    answerAll({"aCatboy", "aMissy", "aFour"});
    EXPECT_TRUE(shown("responseCorrect"));
}

TEST_F(Scene3ConsoleTest, LeavingInTheMiddleStartsAgainAtQuestionOne) {
    answer("aCatboy");
    play.tapBack();
    play.finishTransition();
    play.takeSounds();
    // Coming back must forget the right answer given before: the quiz asks for all three again.
    play.tap("console");
    play.finishTransition();
    EXPECT_EQ(question(), "questionOne");
    EXPECT_THAT(play.takeSounds(), Contains("NextQuestionBeep"));
    answerAll({"aCatboy", "aMissy", "aFour"});
    EXPECT_TRUE(shown("responseCorrect"));
}

// After a continue the way back from the console is instant (its fade is not saved): the beat that was
// under way must not bring the next question onto the console left behind.
TEST_F(Scene3ConsoleTest, LeavingDuringTheBeatLeavesNoQuestionBehind) {
    play.save();
    play.restartAndContinue();
    play.tap("aCatboy");
    play.tapBack();
    // Checked without finishTransition, since this way back takes no time.
    ASSERT_EQ(play.currentScene(), Scenes::SCENE_3);
    // The moment at which question two would have come up. The console has already been set back
    // to question one, with its answers on and those of question two off.
    play.advance(NEXT_QUESTION_MS);
    EXPECT_EQ(question(), "questionOne");
    EXPECT_FALSE(play.hotSpot(Scenes::SCENE_3_CONSOLE, "aMissy").mouseEnabled());
    EXPECT_TRUE(play.hotSpot(Scenes::SCENE_3_CONSOLE, "aCatboy").mouseEnabled());
}

// aMissy sits where aMsKitty is, and aFour where aMissy is: the second tap of a double tap answers nothing.
TEST_F(Scene3ConsoleTest, DoubleTapAnswersOneQuestionOnly) {
    play.tap("aMsKitty");
    play.advance(DOUBLE_TAP_MS);
    // Taps the place, not the child: aMsKitty no longer takes touches, and aMissy, which lies
    // there, is not on yet. Had the tap counted, the quiz would now be past question two.
    play.tapAtCentreOf("aMsKitty");
    play.advance(NEXT_QUESTION_MS);
    EXPECT_EQ(question(), "questionTwo");

    play.tap("aMissy");
    play.advance(DOUBLE_TAP_MS);
    play.tapAtCentreOf("aMissy");
    play.advance(NEXT_QUESTION_MS);
    EXPECT_EQ(question(), "questionThree");
    EXPECT_FALSE(shown("responseIncorrect"));

    play.tap("aFour");
    // aFour is right, but the first answer was aMsKitty, so the round is lost. This shows that the
    // first tap of each pair did count.
    EXPECT_TRUE(shown("responseIncorrect"));
    play.advance(VERDICT_MS);

    // Right answers tapped twice come out right.
    for (const std::string name : {"aCatboy", "aMissy"}) {
        play.tap(name);
        play.advance(DOUBLE_TAP_MS);
        play.tapAtCentreOf(name);
        play.advance(NEXT_QUESTION_MS);
    }
    play.tap("aFour");
    EXPECT_TRUE(shown("responseCorrect"));
}

TEST_F(Scene3ConsoleTest, ContinuedGameStartsTheQuizAtQuestionOne) {
    answer("aCatboy");
    answer("aMissy");
    // Saved with two right answers given and the third question up. The continued game stays on
    // the console but drops both answers, so aFour alone would not be enough.
    play.save();
    play.restartAndContinue();
    ASSERT_EQ(play.currentScene(), Scenes::SCENE_3_CONSOLE);
    EXPECT_EQ(question(), "questionOne");
    EXPECT_TRUE(play.reaches("aCatboy"));
    answerAll({"aCatboy", "aMissy", "aFour"});
    EXPECT_TRUE(shown("responseCorrect"));
}

}  // namespace
}  // namespace game
