// Reading the runner's scripts into lines, and handing out their timed key and capture
// actions.
#include "host/script/script.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "host/script/file.h"
#include "host/script/key_names.h"

namespace script {

namespace {

// The most words a line understood has: "at 5 hold Down 2000", "at 5 wait still 500".
constexpr size_t MostWords = 5;

// A line cut into words: quoted text is one word (without its quotes), '#' outside
// quotes ends the line. A line with more words than any action has is not understood, and
// is not read further.
struct Words {
    // The two vectors run in parallel: whatever is inserted into or erased from one must be done
    // to the other at the same place.
    std::vector<std::string> words;
    std::vector<bool> quoted;
    // Once false, the words may be incomplete, so parse_script tests it before it looks at any of
    // them.
    bool ok = true;
};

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
        // Tested only when another word begins, so five words followed by blanks or a comment
        // still pass.
        if (result.words.size() == MostWords) {
            result.ok = false;
            break;
        }
        std::string word;
        if (c == '"') {
            bool closed = false;
            for (at++; at < line.size(); at++) {
                // The character after a backslash is taken as it is, so \" does not close the
                // text. A backslash that ends the line has nothing to escape; it is kept, and the
                // line fails as unclosed.
                if (line[at] == '\\' && at + 1 < line.size())
                    word += line[++at];
                else if (line[at] == '"') {
                    closed = true;
                    at++;
                    break;
                } else
                    word += line[at];
            }
            // Text must end at a blank, a '#' or the line's end: "ab"c is refused, not read as two
            // words.
            bool separated = at >= line.size() ||
                             std::isspace(static_cast<unsigned char>(line[at])) || line[at] == '#';
            if (!closed || !separated) result.ok = false;
            result.quoted.push_back(true);
        } else {
            while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at])) &&
                   line[at] != '#' && line[at] != '"')
                word += line[at++];
            // A quote that touches a bare word, as in ab"c", would otherwise start a second word
            // without a blank between them.
            if (at < line.size() && line[at] == '"') result.ok = false;
            result.quoted.push_back(false);
        }
        result.words.push_back(std::move(word));
    }
    return result;
}

std::optional<uint64_t> number(const std::string& word) {
    // Twelve digits, leading zeros included, keep the value below 10^12, so neither the sum here
    // nor adding it to a time already within MaxMilliseconds can overflow 64 bits.
    if (word.empty() || word.size() > 12) return std::nullopt;
    uint64_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + uint64_t(c - '0');
    }
    return value;
}

bool valid_shot_name(const std::string& name) {
    if (name.empty() || name == "final") return false; // final.txt is the end's own
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

// The word that holds quoted text, for the verbs that take one; npos for the others.
size_t quoted_word(const std::vector<std::string>& w) {
    // Both indexes exist because line_of refuses a line of fewer than three words before it asks.
    if (w[1] == "type") return 2;
    if (w[1] == "wait" && w[2] == "text") return 3;
    return std::string::npos;
}

// A line whose text the script keeps.
Line with_text(Line::Verb verb, const std::string& text, std::string& texts) {
    // The start is taken before the text is appended: with "menu" already in texts, "Start:" gets
    // value 4 and text_size 6. An offset stays right when texts grows and reallocates, where a
    // pointer would not.
    Line line{0, texts.size(), uint32_t(text.size()), {}, verb};
    texts += text;
    return line;
}

// What one line does, its time still to be given; none when the line is not understood.
std::optional<Line> line_of(const Words& line, std::string& texts) {
    // parse_script has already brought the line into one shape: word 0 is the time, word 1 the
    // verb, the rest its operands. Word 0 is not read here.
    const std::vector<std::string>& w = line.words;
    if (w.size() < 3) return std::nullopt;
    // Quotes must stand exactly where the verb takes text: tap "Space" and an unquoted type Ab are
    // both refused. For the other verbs npos matches no index, so a quoted word anywhere refuses
    // them.
    for (size_t i = 0; i < w.size(); i++)
        if (line.quoted[i] != (i == quoted_word(w))) return std::nullopt;
    const std::string& verb = w[1];
    if (verb == "wait" && w.size() == 4) {
        if (w[2] == "still") {
            auto length = number(w[3]);
            if (!length) return std::nullopt;
            return Line{0, *length, 0, {}, Line::WaitStill};
        }
        // An empty text to wait for is refused, while an empty typed text is accepted further down
        // and gives no actions.
        if (w[2] != "text" || w[3].empty()) return std::nullopt;
        return with_text(Line::WaitText, w[3], texts);
    }
    auto key = key_named(w[2]);
    if (w.size() == 3 && key) {
        if (verb == "press") return Line{0, 0, 0, *key, Line::Press};
        if (verb == "release") return Line{0, 0, 0, *key, Line::Release};
        if (verb == "tap") return Line{0, 0, 0, *key, Line::Tap};
    }
    if (verb == "hold" && w.size() == 4 && key) {
        auto length = number(w[3]);
        if (!length) return std::nullopt;
        return Line{0, *length, 0, *key, Line::Hold};
    }
    if (verb == "type" && w.size() == 3) {
        // This check is what lets first_step and Timeline::take use the result of
        // key_for_character without testing it.
        for (char c : w[2])
            if (!key_for_character(c)) return std::nullopt;
        return with_text(Line::Type, w[2], texts);
    }
    if (verb == "shot" && w.size() == 3 && valid_shot_name(w[2]))
        return with_text(Line::Shot, w[2], texts);
    return std::nullopt;
}

// The time of a line's last action, since its part began.
uint64_t last_time(const Line& line) {
    switch (line.verb) {
    case Line::Tap: return line.milliseconds + TapMilliseconds;
    case Line::Hold: return line.milliseconds + line.value;
    case Line::Type:
        // With no characters, text_size - 1 would wrap around. Otherwise the last tap counts: "Ab
        // 1" ends 3 * 150 + 60 = 510 ms after its start.
        if (line.text_size == 0) return line.milliseconds;
        return line.milliseconds + (line.text_size - 1) * TypeSpacingMilliseconds + TapMilliseconds;
    default: return line.milliseconds;
    }
}

Script refused(int number_of_line, std::string error) {
    // A fresh script, so the lines read before the bad one are not returned with the error.
    Script script;
    script.error_line = number_of_line;
    script.error = std::move(error);
    return script;
}

} // namespace

uint64_t clock_of_milliseconds(uint64_t milliseconds) {
    return milliseconds > MaxMilliseconds ? UINT64_MAX : pc::ms_to_clocks_floor(milliseconds);
}

namespace {

// How many lines of the text hold more than blanks and a comment: the most lines a script
// of it has.
size_t lines_with_words(std::string_view text) {
    size_t count = 0;
    bool counted = false;
    for (char c : text) {
        if (c == '\n')
            counted = false;
        else if (!counted && !std::isspace(static_cast<unsigned char>(c))) {
            // Set by a '#' too, so that the words of a comment are not taken for the line's first
            // one.
            counted = true;
            if (c != '#') count++;
        }
    }
    return count;
}

} // namespace

Script parse_script(std::string_view text) {
    Script script;
    // One allocation of the right size instead of repeated growth; text past the limit is left out
    // of the count because its lines are refused anyway.
    script.lines.reserve(lines_with_words(text.substr(0, MaxScriptBytes)));
    // The start of the line before, counted from the beginning of its part; "+" lines and waits
    // without a time build on it.
    uint64_t time = 0;
    int number_of_line = 0;
    size_t line_start = 0;
    while (line_start < text.size()) {
        // A last line without a newline gives npos, which becomes the text's end; line_start then
        // lands past the end and the loop stops.
        size_t end = std::min(text.find('\n', line_start), text.size());
        std::string_view line = text.substr(line_start, end - line_start);
        number_of_line++;
        if (end > MaxScriptBytes)
            return refused(number_of_line, "script line " + std::to_string(number_of_line) +
                                               " goes past the first " +
                                               std::to_string(MaxScriptBytes >> 20) +
                                               " MiB, the most a script holds");
        line_start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        Words words = split(line);
        if (words.ok && words.words.empty()) continue;
        std::optional<uint64_t> start;
        if (words.ok && words.words[0] == "wait" && !words.quoted[0]) {
            // A wait may leave out its time: it starts with the line before.
            start = time;
            // Puts the verb at word 1, where line_of looks for it: wait still 500 becomes +0 wait
            // still 500.
            words.words.insert(words.words.begin(), "+0");
            words.quoted.insert(words.quoted.begin(), false);
        } else if (words.ok && words.words.size() >= 2 && !words.quoted[0]) {
            const std::string& first = words.words[0];
            if (first.size() > 1 && first[0] == '+') {
                if (auto delta = number(first.substr(1))) start = time + *delta;
            } else if (first == "at") {
                if (auto at = number(words.words[1])) {
                    start = *at;
                    // Dropping "at" leaves the number as word 0, the same shape as a "+" line: at
                    // 1500 press Down becomes 1500 press Down.
                    words.words.erase(words.words.begin());
                    words.quoted.erase(words.quoted.begin());
                }
            }
        }
        std::optional<Line> read = start ? line_of(words, script.texts) : std::nullopt;
        if (!read)
            return refused(number_of_line, "script line " + std::to_string(number_of_line) +
                                               " not understood: " + shown(line));
        read->milliseconds = *start;
        // Checks the line's last action, not just its start, so every time that Timeline derives
        // from the line within its part stays in range.
        if (last_time(*read) > MaxMilliseconds)
            return refused(number_of_line, "script line " + std::to_string(number_of_line) +
                                               " goes past the end of the machine's clock, " +
                                               std::to_string(MaxMilliseconds) +
                                               " ms: " + shown(line));
        script.lines.push_back(*read);
        // The start, not the end, is carried on: after +500 hold Down 2000, a +80 line begins 80
        // ms after the press, while the key is still down.
        time = *start;
        // The next line opens a new part, whose times count from the moment the wait is met.
        if (read->verb == Line::WaitText || read->verb == Line::WaitStill) time = 0;
    }
    return script;
}

bool has_waits(const Script& script) {
    return std::any_of(script.lines.begin(), script.lines.end(), [](const Line& line) {
        return line.verb == Line::WaitText || line.verb == Line::WaitStill;
    });
}

bool Timeline::Step::operator>(const Step& other) const {
    // The heap keeps no order among equals, so ties are settled here: at one time the earlier line
    // goes first. A later line therefore cannot come between LShift and the key it shifts when
    // both fall on the same millisecond.
    if (milliseconds != other.milliseconds) return milliseconds > other.milliseconds;
    if (line != other.line) return line > other.line;
    return step > other.step;
}

Timeline::Timeline(Script script) : script_(std::move(script)) {}

std::string_view Timeline::text(const Line& line) const {
    return std::string_view(script_.texts).substr(line.value, line.text_size);
}

void Timeline::queue(const Step& step) {
    due_.push_back(step);
    std::push_heap(due_.begin(), due_.end(), std::greater<>());
}

namespace {

// The first step of the character at this place of typed text: LShift down for one typed
// with it, else its own key down.
uint32_t first_step(std::string_view text, size_t character) {
    // Four steps a character: for "Ab", 'A' starts at step 0 and 'b' at 1 * 4 + 1 = 5, skipping
    // LShift. MaxScriptBytes keeps the product well inside 32 bits.
    return uint32_t(character * 4 + (key_for_character(text[character])->shift ? 0 : 1));
}

} // namespace

bool Timeline::start_part(uint64_t milliseconds) {
    const std::vector<Line>& lines = script_.lines;
    if (next_line_ >= lines.size()) return false;
    auto ends_part = [](const Line& line) {
        return line.verb == Line::WaitText || line.verb == Line::WaitStill;
    };
    auto end = std::find_if(lines.begin() + ptrdiff_t(next_line_), lines.end(), ends_part);
    // Room for the steps still due from earlier parts, such as the release of a hold that outlasts
    // the wait, plus one step for each line of this part and its wait. That is enough for the
    // whole part, since take removes a line's step before it queues the next. Doubling keeps a
    // script of many short parts from reallocating at each one.
    size_t needed = due_.size() + size_t(end - lines.begin()) - next_line_ + 1;
    if (needed > due_.capacity()) due_.reserve(std::max(needed, 2 * due_.capacity()));
    for (; next_line_ < lines.size(); next_line_++) {
        const Line& line = lines[next_line_];
        Step first{milliseconds + line.milliseconds, uint32_t(next_line_), 0};
        if (line.verb == Line::Type) {
            // There is no first character for first_step to look at, and nothing to play.
            if (line.text_size == 0) continue;
            first.step = first_step(text(line), 0);
        }
        queue(first);
        if (ends_part(line)) {
            // The wait itself belongs to the part it ends, so the next call must begin with the
            // line after it.
            next_line_++;
            break;
        }
    }
    return true;
}

std::optional<uint64_t> Timeline::next_milliseconds() const {
    if (due_.empty()) return std::nullopt;
    return due_.front().milliseconds;
}

Action Timeline::take() {
    // Moves the earliest step to the back, where it is copied out before queue can reallocate the
    // vector. An empty heap is not allowed here.
    std::pop_heap(due_.begin(), due_.end(), std::greater<>());
    Step step = due_.back();
    due_.pop_back();
    const Line& line = script_.lines[step.line];
    Action action;
    action.milliseconds = step.milliseconds;
    action.key = line.key;
    switch (line.verb) {
    case Line::Press: action.kind = Action::Press; break;
    case Line::Release: action.kind = Action::Release; break;
    case Line::Tap:
    case Line::Hold:
        action.kind = step.step == 0 ? Action::Press : Action::Release;
        // The release enters the heap only when the press is handed out, so a line never has more
        // than one step waiting.
        if (step.step == 0)
            queue({step.milliseconds + (line.verb == Line::Tap ? TapMilliseconds : line.value),
                   step.line, 1});
        break;
    case Line::Type: {
        std::string_view typed = text(line);
        // Typed at 500, "Ab" gives LShift and A down at 500, A and LShift up at 560, then b down
        // at 650 and up at 710.
        size_t character = step.step / 4;
        uint32_t part = step.step % 4;
        TypedKey key = *key_for_character(typed[character]);
        action.kind = part < 2 ? Action::Press : Action::Release;
        action.key = part == 0 || part == 3 ? LeftShiftKey : key.key;
        if (part == 0) {
            queue({step.milliseconds, step.line, step.step + 1});
        } else if (part == 1) {
            queue({step.milliseconds + TapMilliseconds, step.line, step.step + 1});
        } else if (part == 2 && key.shift) {
            queue({step.milliseconds, step.line, step.step + 1});
        } else if (character + 1 < typed.size()) {
            // Both steps that lead here happen at the key's release, so taking off the tap gives
            // the character's start: 560 - 60 + 150 = 650.
            queue({step.milliseconds - TapMilliseconds + TypeSpacingMilliseconds, step.line,
                   first_step(typed, character + 1)});
        }
        break;
    }
    case Line::Shot:
        action.kind = Action::Shot;
        action.name = text(line);
        break;
    case Line::WaitText:
        action.kind = Action::WaitText;
        action.name = text(line);
        break;
    case Line::WaitStill:
        action.kind = Action::WaitStill;
        action.still_for = line.value;
        break;
    }
    return action;
}

namespace {

// How many bytes from this place make one printable character: a printable ASCII byte, or
// a whole UTF-8 sequence of a character from U+00A0 on (not the C1 controls before it, no
// overlong form, no surrogate); 0 when they make none.
size_t printable_at(std::string_view text, size_t at) {
    unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead >= 0x20 && lead < 0x7F) return 1;
    size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    if (length == 0 || at + length > text.size()) return 0;
    // Keeps the lead byte's payload bits: five for a length of 2, four for 3, three for 4.
    uint32_t code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; i++) {
        unsigned char next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = code << 6 | (next & 0x3F);
    }
    // Indexed by length. C3 A9 gives 0xE9 and passes; C2 85 gives 0x85, a control character below
    // 0xA0, and is refused.
    constexpr uint32_t Smallest[] = {0, 0, 0xA0, 0x800, 0x10000};
    if (code < Smallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
    return length;
}

} // namespace

std::string shown(std::string_view text) {
    size_t length = text.size();
    bool cut = length > ShownBytes;
    // The cut counts bytes and may split a UTF-8 character; printable_at then finds the sequence
    // too short, and its remaining bytes come out as \xNN.
    if (cut) text = text.substr(0, ShownBytes);
    std::string result;
    for (size_t at = 0; at < text.size();) {
        if (size_t printable = printable_at(text, at)) {
            result.append(text.substr(at, printable));
            at += printable;
            continue;
        }
        constexpr char Hex[] = "0123456789ABCDEF";
        unsigned char byte = static_cast<unsigned char>(text[at++]);
        result += {'\\', 'x', Hex[byte >> 4], Hex[byte & 15]};
    }
    if (cut) result += "... (" + std::to_string(length) + " bytes)";
    return result;
}

} // namespace script
