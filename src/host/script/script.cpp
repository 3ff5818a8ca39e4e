// Reading the runner's scripts into timed key and capture actions.
#include "host/script/script.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "host/script/keys.h"
#include "pc/costs.h"

namespace script {

namespace {

// A line cut into words: quoted text is one word (without its quotes), '#' outside
// quotes ends the line.
struct Words {
    std::vector<std::string> words;
    std::vector<bool> quoted;
    bool ok = true;
};

// Cuts the line from left to right. A fault in the quoting only clears `ok` and the scan goes on,
// so `words` and `quoted` stay equally long, one flag a word. An empty pair of quotes still counts
// as a word.
Words split(std::string_view line) {
    Words result;
    size_t at = 0;
    while (at < line.size()) {
        char c = line[at];
        if (c == '#') break;
        if (std::isspace(static_cast<unsigned char>(c))) {
            at++;
            continue;
        }
        std::string word;
        if (c == '"') {
            bool closed = false;
            for (at++; at < line.size(); at++) {
                // The backslash goes and the next character is taken as it is, even a quote. A
                // backslash that ends the line stays in the word, which is then unclosed.
                if (line[at] == '\\' && at + 1 < line.size())
                    word += line[++at];
                else if (line[at] == '"') {
                    closed = true;
                    at++;
                    break;
                } else
                    word += line[at];
            }
            // A closing quote must be followed by a blank, a comment or the end of the line: "a"b
            // is refused.
            bool separated = at >= line.size() ||
                             std::isspace(static_cast<unsigned char>(line[at])) || line[at] == '#';
            if (!closed || !separated) result.ok = false;
            result.quoted.push_back(true);
        } else {
            while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at])) &&
                   line[at] != '#' && line[at] != '"')
                word += line[at++];
            // A quote may not begin inside a plain word either: ab"c" is refused.
            if (at < line.size() && line[at] == '"') result.ok = false;
            result.quoted.push_back(false);
        }
        result.words.push_back(word);
    }
    return result;
}

std::optional<uint64_t> number(const std::string& word) {
    // Twelve digits at most, so the value stays below 10^12 and the sum cannot overflow. A sign or
    // a decimal point gives none.
    if (word.empty() || word.size() > 12) return std::nullopt;
    uint64_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + uint64_t(c - '0');
    }
    return value;
}

bool valid_shot_name(const std::string& name) {
    // With only letters, digits, '_' and '-' allowed, a name can hold neither a path nor an
    // extension.
    if (name.empty() || name == "final") return false; // final.txt is the end's own
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

// The word that holds quoted text, for the verbs that take one; npos for the others.
size_t quoted_word(const std::vector<std::string>& w) {
    if (w[1] == "type") return 2;
    if (w[1] == "wait" && w[2] == "text") return 3;
    return std::string::npos;
}

// Adds the actions of one line that starts at the given time; false when the line is
// not understood.
bool add_actions(const Words& line, uint64_t time, std::vector<Action>& actions) {
    const std::vector<std::string>& w = line.words;
    // Every verb needs a word after it, and quoted_word reads w[2] without a check of its own.
    if (w.size() < 3) return false;
    // Quotes are required where a verb takes text and refused elsewhere, so both type Ab and press
    // "Down" fail.
    for (size_t i = 0; i < w.size(); i++)
        if (line.quoted[i] != (i == quoted_word(w))) return false;
    const std::string& verb = w[1];
    if (verb == "wait" && w.size() == 4) {
        // Built as a text wait first; the still form replaces it, with its number in `still_for`
        // and no name.
        Action wait{time, Action::WaitText, {}, w[3]};
        if (w[2] == "still") {
            auto length = number(w[3]);
            if (!length) return false;
            wait = {time, Action::WaitStill, {}, {}, *length};
        } else if (w[2] != "text" || w[3].empty()) {
            return false;
        }
        actions.push_back(wait);
        return true;
    }
    // Looked up before the verb is known: for `type` or `shot` it is usually none, which matters
    // only to the key verbs that test it.
    auto key = key_named(w[2]);
    if ((verb == "press" || verb == "release" || verb == "tap") && w.size() == 3 && key) {
        if (verb != "release") actions.push_back({time, Action::Press, *key, {}});
        if (verb != "press")
            actions.push_back(
                {verb == "tap" ? time + TapMilliseconds : time, Action::Release, *key, {}});
        return true;
    }
    if (verb == "hold" && w.size() == 4 && key) {
        auto length = number(w[3]);
        if (!length) return false;
        actions.push_back({time, Action::Press, *key, {}});
        actions.push_back({time + *length, Action::Release, *key, {}});
        return true;
    }
    if (verb == "type" && w.size() == 3) {
        // With "Ab" at 1000, LShift and A go down at 1000, A and then LShift come up at 1060, and
        // B goes down at 1150 and up at 1210. Shift is added first and released last, and the
        // stable sort keeps that order among equal times.
        uint64_t at = time;
        for (char c : w[2]) {
            auto typed = key_for_character(c);
            // Actions of the characters before this one are already in the list; parse_script
            // empties it when a line fails.
            if (!typed) return false;
            if (typed->shift) actions.push_back({at, Action::Press, LeftShiftKey, {}});
            actions.push_back({at, Action::Press, typed->key, {}});
            actions.push_back({at + TapMilliseconds, Action::Release, typed->key, {}});
            if (typed->shift)
                actions.push_back({at + TapMilliseconds, Action::Release, LeftShiftKey, {}});
            at += TypeSpacingMilliseconds;
        }
        return true;
    }
    if (verb == "shot" && w.size() == 3 && valid_shot_name(w[2])) {
        actions.push_back({time, Action::Shot, {}, w[2]});
        return true;
    }
    return false;
}

} // namespace

uint64_t clock_of_milliseconds(uint64_t milliseconds) {
    // Multiplied before it is divided, so that only the final result loses a fraction.
    return milliseconds * pc::cost::ClocksPerSecond / 1000;
}

// Each line is brought to the form "time verb argument...", so that add_actions finds the verb at
// index 1 whichever way the time was written. `start` stays empty when no time could be read, and
// that fails the line.
Script parse_script(std::string_view text) {
    Script script;
    uint64_t time = 0;
    int part = 0;
    int number_of_line = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a final newline, the rest of the text is the last line; with one, no empty line
        // is added after it.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        number_of_line++;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        Words words = split(line);
        // Blank and comment lines count in the line number but leave the time alone.
        if (words.ok && words.words.empty()) continue;
        std::optional<uint64_t> start;
        if (words.ok && words.words[0] == "wait" && !words.quoted[0]) {
            // A wait may leave out its time: it starts with the line before.
            start = time;
            // The "+0" only fills the place of the time; `start` is already set.
            words.words.insert(words.words.begin(), "+0");
            words.quoted.insert(words.quoted.begin(), false);
        } else if (words.ok && words.words.size() >= 2 && !words.quoted[0]) {
            const std::string& first = words.words[0];
            if (first.size() > 1 && first[0] == '+') {
                if (auto delta = number(first.substr(1))) start = time + *delta;
            } else if (first == "at") {
                if (auto at = number(words.words[1])) {
                    start = *at;
                    // "at 1500 press Down" becomes "1500 press Down", with the verb at index 1.
                    words.words.erase(words.words.begin());
                    words.quoted.erase(words.quoted.begin());
                }
            }
        }
        size_t first = script.actions.size();
        // One bad line discards the whole script, so a caller gets either every action or none
        // with an error.
        if (!start || !add_actions(words, *start, script.actions)) {
            script.actions.clear();
            script.error_line = number_of_line;
            script.error = "script line " + std::to_string(number_of_line) +
                           " not understood: " + std::string(line);
            return script;
        }
        // The next line counts from this line's start, not its end: after a hold of 2000 at 1000,
        // "+80" means 1080, while the key is still down.
        time = *start;
        for (size_t i = first; i < script.actions.size(); i++) script.actions[i].part = part;
        // A wait closes its part, and the times after it begin again at 0.
        if (words.words[1] == "wait") {
            part++;
            time = 0;
        }
    }
    // Needed because a release may lie later than the actions of the lines that follow. It must be
    // stable, or a press and a release at the same time could change places.
    std::stable_sort(
        script.actions.begin(), script.actions.end(), [](const Action& a, const Action& b) {
            return a.part != b.part ? a.part < b.part : a.milliseconds < b.milliseconds;
        });
    return script;
}

} // namespace script
