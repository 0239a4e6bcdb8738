/*
 * Turns a script's text into entries and routes, checking every verb, fact and word count while
 * reading, so that a mistake stops with its file and line before anything is played. parse() goes
 * line by line and keeps at most one step open; an unindented line or the end of the text closes
 * it. Single lines go to parseAction(), which hands facts on to parseFact(). The two tables at the
 * top define the accepted vocabulary. Whether a named scene or object exists is not checked here.
 */
#include "play/Script.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace play {

namespace {

// The words counted are those after the verb and before any "until".
struct VerbRule {
    int words;
    // Takes "until FACT" after its words: the touch is repeated until the fact holds.
    bool repeatable;
};

// -1 words: the rest of the line is a fact.
const std::map<std::string, VerbRule, std::less<>>& verbs() {
    // Built once, on the first call. A verb missing here is refused by parseAction(), so a new one
    // must be added before scripts can use it.
    static const std::map<std::string, VerbRule, std::less<>> rules{
        {"start", {0, false}},   {"restart", {0, false}},  {"menu", {1, false}},   {"tap", {1, true}},
        {"touch", {1, true}},    {"touch-class", {1, true}}, {"slot", {1, true}},     {"use", {2, false}},    {"combine", {2, false}},
        {"dialog", {0, true}},   {"close", {0, false}},    {"back", {0, true}},    {"icon", {1, false}},
        {"answer", {1, false}},  {"point", {2, true}},     {"key", {1, true}},     {"wait", {1, false}},
        {"idle", {0, false}},    {"save", {0, false}},     {"screenshot", {1, false}}, {"expect", {-1, false}},
    };
    return rules;
}

// Words of each kind of fact.
const std::map<std::string, int, std::less<>>& factKinds() {
    // The count leaves out the kind itself and a leading "not": "not frame a b" has the two words
    // that frame needs.
    static const std::map<std::string, int, std::less<>> kinds{
        {"scene", 1},  {"location", 1}, {"held", 1},   {"collected", 1}, {"used", 1},  {"selected", 1},
        {"shown", 1},  {"hidden", 1},   {"touchable", 1}, {"frame", 2},  {"line", 1},  {"dialog", 0},
        {"ending", 0}, {"save", 0},     {"menu", 0},   {"idle", 0},
    };
    return kinds;
}

std::string trim(const std::string& text) {
    // Stripping \r as well lets files with Windows line ends parse the same.
    const auto start = text.find_first_not_of(" \t\r");
    if (start == std::string::npos) return {};
    const auto end = text.find_last_not_of(" \t\r");
    return text.substr(start, end - start + 1);
}

std::vector<std::string> split(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

[[noreturn]] void fail(const std::string& file, int line, const std::string& message) {
    throw ScriptError(file + ":" + std::to_string(line) + ": " + message);
}

// The text without its comment.
std::string uncommented(const std::string& text) {
    // A # cuts the line wherever it stands, with no way to quote it, so a title or name cannot
    // contain one.
    const auto hash = text.find('#');
    return hash == std::string::npos ? text : text.substr(0, hash);
}

}  // namespace

// Splits at each bar and reads one term per part: "not held Key | scene Scene2" gives a negated
// held with one word and a plain scene. The "not" binds to its own term only.
Fact Script::parseFact(const std::string& text, int line, const std::string& file) {
    Fact fact;
    fact.text = trim(text);
    std::string rest = fact.text;
    while (true) {
        const auto bar = rest.find('|');
        // Without a bar, find gives npos and substr takes all that is left.
        std::vector<std::string> words = split(rest.substr(0, bar));
        Fact::Term term;
        if (!words.empty() && words.front() == "not") {
            term.negated = true;
            words.erase(words.begin());
        }
        // Catches an empty text, a lone "not" and a bar with nothing on one side, such as "idle
        // |".
        if (words.empty()) fail(file, line, "a fact is missing in \"" + fact.text + "\"");
        term.kind = words.front();
        words.erase(words.begin());
        const auto kind = factKinds().find(term.kind);
        if (kind == factKinds().end()) fail(file, line, "no fact \"" + term.kind + "\"");
        if (static_cast<int>(words.size()) != kind->second) {
            fail(file, line, "the fact \"" + term.kind + "\" takes " + std::to_string(kind->second) + " word(s)");
        }
        term.words = std::move(words);
        fact.alternatives.push_back(std::move(term));
        if (bar == std::string::npos) break;
        rest = rest.substr(bar + 1);
    }
    return fact;
}

Action Script::parseAction(const std::string& text, int line, const std::string& file) {
    Action action;
    action.line = line;
    action.text = trim(text);
    std::vector<std::string> words = split(action.text);
    if (words.empty()) fail(file, line, "an action is missing");
    action.verb = words.front();
    const auto rule = verbs().find(action.verb);
    if (rule == verbs().end()) fail(file, line, "no action \"" + action.verb + "\"");
    if (rule->second.words < 0) {
        // The text is trimmed and starts with the verb, so cutting the verb's length leaves
        // exactly the fact.
        action.fact = parseFact(action.text.substr(action.verb.size()), line, file);
        return action;
    }
    words.erase(words.begin());
    // "tap food until held Food" splits here: food stays the tap's word, and "held Food" becomes
    // the fact.
    const auto until = std::find(words.begin(), words.end(), "until");
    if (until != words.end()) {
        if (!rule->second.repeatable) fail(file, line, "\"" + action.verb + "\" is not repeated until a fact");
        std::string fact;
        // The fact is put together again from words, so runs of blanks inside it become single
        // ones.
        for (auto word = until + 1; word != words.end(); ++word) fact += " " + *word;
        action.fact = parseFact(fact, line, file);
        // Must come before the count below, or the fact's words would be taken for the verb's.
        words.erase(until, words.end());
    }
    if (static_cast<int>(words.size()) != rule->second.words) {
        fail(file, line, "\"" + action.verb + "\" takes " + std::to_string(rule->second.words) + " word(s)");
    }
    action.words = std::move(words);
    return action;
}

Script Script::parse(const std::string& text, const std::string& file) {
    Script script;
    script.file = file;
    std::istringstream lines(text);
    std::optional<Step> step;
    // Closes the open step, if there is one, and files it among the entries. Only here is it known
    // that no "in" line will follow, so this is where a missing scene is reported.
    const auto endStep = [&] {
        if (!step) return;
        if (step->scene.empty()) fail(file, step->line, "the step \"" + step->title + "\" says no scene (\"in\")");
        script.entries.push_back({std::nullopt, std::move(step)});
        // A moved-from optional still holds a value, so without the reset the step would seem open
        // and be filed again.
        step.reset();
    };
    int number = 0;
    for (std::string raw; std::getline(lines, raw);) {
        ++number;
        // Kept untrimmed beside the trimmed line, because the leading blank decides whether the
        // line belongs to a step.
        const std::string content = uncommented(raw);
        const std::string line = trim(content);
        // Blank and comment lines are skipped before the indentation test, so even an unindented
        // comment does not end a step.
        if (line.empty()) continue;
        const bool indented = content.front() == ' ' || content.front() == '\t';
        const std::string verb = split(line).front();
        const std::string rest = trim(line.substr(verb.size()));
        // Done before the line itself is read, so that entries keep the script's order.
        if (!indented) endStep();
        if (verb == "step") {
            if (indented) fail(file, number, "a step inside a step");
            if (rest.empty()) fail(file, number, "a step without a title");
            step = Step{number, rest, {}, std::nullopt, {}};
        } else if (verb == "route") {
            if (indented) fail(file, number, "a route inside a step");
            const auto colon = rest.find(':');
            // For "Scene2 from Scene6: tap storage" the head is Scene2, from, Scene6; words 0 and
            // 2 become the scene and its parent. A missing colon is refused just below.
            const std::vector<std::string> head = split(rest.substr(0, colon));
            if (colon == std::string::npos || head.size() != 3 || head[1] != "from") {
                fail(file, number, "a route reads \"route SCENE from PARENT: ACTION; ACTION\"");
            }
            Route route{number, head[0], head[2], {}};
            std::istringstream actions(rest.substr(colon + 1));
            // An empty part between two semicolons fails as a missing action, while a single
            // semicolon at the end adds nothing.
            for (std::string action; std::getline(actions, action, ';');) {
                route.actions.push_back(parseAction(action, number, file));
            }
            script.routes.push_back(std::move(route));
        } else if (indented && step) {
            // "in" and "done" have meaning only inside a step; elsewhere they fall through to
            // parseAction(), which knows no such verb. A repeated one replaces the earlier.
            if (verb == "in") {
                if (split(rest).size() != 1) fail(file, number, "\"in\" takes one scene");
                step->scene = rest;
            } else if (verb == "done") {
                step->done = parseFact(rest, number, file);
            } else {
                step->actions.push_back(parseAction(line, number, file));
            }
        } else {
            // Also takes an indented line when no step is open, as after a route: it becomes an
            // action of its own.
            script.entries.push_back({parseAction(line, number, file), std::nullopt});
        }
    }
    // The last step has no unindented line after it to close it.
    endStep();
    return script;
}

Script Script::read(const std::string& file) {
    std::ifstream stream(file);
    if (!stream) throw ScriptError(file + ": cannot be read");
    std::ostringstream text;
    text << stream.rdbuf();
    return parse(text.str(), file);
}

std::vector<const Step*> Script::steps() const {
    std::vector<const Step*> list;
    for (const Entry& entry : entries) {
        // Points into entries: the pointers hold only as long as this script lives and its entries
        // are not changed.
        if (entry.step) list.push_back(&*entry.step);
    }
    return list;
}

}  // namespace play
