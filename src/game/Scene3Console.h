// The quiz console: three questions about the Boss's cat, each answered by touching one of its answers.
// Three right answers light the hub's lamp 3 and close the console for good; any wrong one starts the
// quiz again, and the console never tells which. The position within an attempt is not saved: every game
// start and every departure from the console begins again at question one.
//
// The answers of one question sit where the next question's are: an answer keeps every answer off until
// the next question shows, a beat later, so a double tap answers one question only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/SceneScript.h"

namespace game {

class Scene3Console : public SceneScript {
public:
    using Names = std::vector<std::string>;

    static inline const Names QUESTION_ONE_HOTSPOTS{"aAlCatraz", "aVet", "aCatboy",  "aSkitty",
                                                    "aCatdog",   "aKit", "aMsKitty", "aPuss"};
    static inline const Names QUESTION_TWO_HOTSPOTS{"aMuffin", "aSnowball", "aDiamond", "aMoonlight", "aMissy"};
    static inline const Names QUESTION_THREE_HOTSPOTS{"aTwo", "aSix",   "aFive", "aEight",
                                                      "aOne", "aSeven", "aFour", "aThree"};
    // The right answer of question one, two and three.
    static inline const Names CORRECT_ANSWERS{"aCatboy", "aMissy", "aFour"};
    // From an answer until the next question shows, no answer takes a touch.
    static constexpr double NEXT_QUESTION_SECONDS = 0.5;
    // How long a verdict stays on screen, with all input locked.
    static constexpr double VERDICT_SECONDS = 2;

    std::string className() const override { return "Scene3Console"; }

private:
    // The quiz begins at question one at every game start, new or continued: nothing to set apart.
    void bindHandlers() override;

    void onSceneMove(const zorvi::event::SceneEvent& event);
    void onQuestionOneAnswer(const std::string& answer);
    void onQuestionTwoAnswer(const std::string& answer);
    void onQuestionThreeAnswer(const std::string& answer);

    void resetConsole();
    void setQuestionHotspotsEnabled(const Names& names, bool value);
    // Takes the answer and hides its question; the next question and its answers show a beat later.
    void moveOn(const std::string& answer, const std::string& question, const Names& answers,
                const std::string& nextQuestion, const Names& nextAnswers);
    void checkAnswers();
    // Input stays locked while the verdict shows; then it is unlocked and the quiz goes on.
    void afterVerdict(Handler next);
    void cancelNextQuestion();

    // The answers given in the current attempt, in order; not saved.
    Names answers_;
    // The beat before the next question, while it runs.
    std::optional<runtime::TimerId> nextQuestion_;
};

}  // namespace game
