/*
 * Runs a quiz as a chain of three questions, with one timer between them. Each answer is appended
 * to answers_; the first two go through moveOn, which hides the current question and schedules the
 * next, and the third goes to checkAnswers, which compares the whole attempt at once. resetConsole
 * is the single way back to the first question: it runs at binding, on leaving the scene and after
 * a wrong attempt. afterVerdict releases the input lock that the third answer takes.
 */
#include "game/Scene3Console.h"

#include "game/Audio.h"
#include "game/Scenes.h"
#include "zorvi/event/SceneEvent.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/model/SceneObject.h"

namespace game {

namespace {

const std::string QUESTION_ONE = "questionOne";
const std::string QUESTION_TWO = "questionTwo";
const std::string QUESTION_THREE = "questionThree";
const std::string RESPONSE_CORRECT = "responseCorrect";
const std::string RESPONSE_INCORRECT = "responseIncorrect";
// The hub's lamp that the quiz lights, and the command room's way in to the console.
const std::string LAMP = "lamp3";
const std::string CONSOLE = "console";

}  // namespace

void Scene3Console::bindHandlers() {
    onMovedToScene([this](const zorvi::event::SceneEvent& event) { onSceneMove(event); });
    for (const std::string& answer : QUESTION_ONE_HOTSPOTS) {
        // The name is captured by copy, since the handler runs long after the loop's reference has
        // gone.
        onRelease(answer, [this, answer] { onQuestionOneAnswer(answer); });
    }
    for (const std::string& answer : QUESTION_TWO_HOTSPOTS) {
        onRelease(answer, [this, answer] { onQuestionTwoAnswer(answer); });
    }
    for (const std::string& answer : QUESTION_THREE_HOTSPOTS) {
        onRelease(answer, [this, answer] { onQuestionThreeAnswer(answer); });
    }
    resetConsole();
}

void Scene3Console::onSceneMove(const zorvi::event::SceneEvent& event) {
    // Resetting on departure also drops a pending question timer, so nothing appears while the
    // player is elsewhere.
    if (scene()->equals(event.oldScene)) resetConsole();
    if (scene()->equals(event.newScene)) play(Audio::NEXT_QUESTION_BEEP);
}

void Scene3Console::onQuestionOneAnswer(const std::string& answer) {
    moveOn(answer, QUESTION_ONE, QUESTION_ONE_HOTSPOTS, QUESTION_TWO, QUESTION_TWO_HOTSPOTS);
}

void Scene3Console::onQuestionTwoAnswer(const std::string& answer) {
    moveOn(answer, QUESTION_TWO, QUESTION_TWO_HOTSPOTS, QUESTION_THREE, QUESTION_THREE_HOTSPOTS);
}

void Scene3Console::onQuestionThreeAnswer(const std::string& answer) {
    object(QUESTION_THREE)->visible(false);
    setQuestionHotspotsEnabled(QUESTION_THREE_HOTSPOTS, false);
    answers_.push_back(answer);
    // Paired with the unlock in afterVerdict; both branches of checkAnswers go through it, so
    // neither leaves the game locked.
    game()->lock();
    checkAnswers();
}

void Scene3Console::resetConsole() {
    // Must be cancelled, or a question still waiting would show itself on top of question one
    // after the reset.
    cancelNextQuestion();
    object(QUESTION_ONE)->visible(true);
    object(QUESTION_TWO)->visible(false);
    object(QUESTION_THREE)->visible(false);
    object(RESPONSE_CORRECT)->visible(false);
    object(RESPONSE_INCORRECT)->visible(false);
    setQuestionHotspotsEnabled(QUESTION_ONE_HOTSPOTS, true);
    setQuestionHotspotsEnabled(QUESTION_TWO_HOTSPOTS, false);
    setQuestionHotspotsEnabled(QUESTION_THREE_HOTSPOTS, false);
    answers_.clear();
}

void Scene3Console::setQuestionHotspotsEnabled(const Names& names, bool value) {
    for (const std::string& name : names) setHotSpotEnabled(name, value);
}

void Scene3Console::moveOn(const std::string& answer, const std::string& question, const Names& answers,
                           const std::string& nextQuestion, const Names& nextAnswers) {
    object(question)->visible(false);
    setQuestionHotspotsEnabled(answers, false);
    answers_.push_back(answer);
    play(Audio::NEXT_QUESTION_BEEP);
    // The names are captured by copy because the callback outlives this call. The timer's id is
    // kept so that a reset can cancel it.
    nextQuestion_ = after(NEXT_QUESTION_SECONDS, [this, nextQuestion, nextAnswers] {
        // The timer has fired, so its id is dropped first; cancelNextQuestion then has nothing
        // stale to cancel.
        nextQuestion_.reset();
        object(nextQuestion)->visible(true);
        setQuestionHotspotsEnabled(nextAnswers, true);
    });
}

void Scene3Console::checkAnswers() {
    // Compares length, order and text together: aCatboy, aPuss, aFour fails on its second entry,
    // but only after all three are given.
    if (answers_ == CORRECT_ANSWERS) {
        object(RESPONSE_CORRECT)->visible(true);
        hubObject(LAMP)->visible(true);
        // Switches off the hot spot in the other scene, so touching it no longer leads back to the
        // solved quiz.
        hotSpotIn(Scenes::SCENE_3, CONSOLE)->mouseEnabled(false);
        play(Audio::CORRECT_BEEP);
        afterVerdict([this] {
            sceneNavigator()->zoomOutLastScene();
            play(Audio::LAMP_TURNED_ON);
        });
    } else {
        object(RESPONSE_INCORRECT)->visible(true);
        play(Audio::INCORRECT_BEEP);
        afterVerdict([this] {
            resetConsole();
            play(Audio::NEXT_QUESTION_BEEP);
        });
    }
}

void Scene3Console::afterVerdict(Handler next) {
    // Unlocks before the next step, so that step runs with input open. This timer's id is not
    // kept, so resetConsole does not cancel it.
    after(VERDICT_SECONDS, [this, next = std::move(next)] {
        game()->unlock();
        next();
    });
}

void Scene3Console::cancelNextQuestion() {
    if (nextQuestion_) runtime::Scheduler::current().cancel(*nextQuestion_);
    nextQuestion_.reset();
}

}  // namespace game
