// A runner script of any bytes, read as the runner, the window's replay and the page read
// one: a script not understood is refused with a message that shows its line safely; one
// understood is played to its last action, each wait met the moment it falls due, and its
// actions come in time order, no more of them than its bytes can give.
#include <clocale>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string_view>

#include "host/script/file.h"
#include "host/script/script.h"
#include "support.h"

namespace {

// Longer than any message of a refused line, which shows a line cut to its first bytes.
constexpr size_t LongestMessage = 700;

// Every character of the message is whole UTF-8 and none is a control of the terminal.
bool SAFE_TO_SHOW(const std::string& Text) {
    std::mbstate_t State{};
    for (size_t At = 0; At < Text.size();) {
        wchar_t Character;
        size_t Length = std::mbrtowc(&Character, Text.data() + At, Text.size() - At, &State);
        if (Length == 0 || Length > Text.size() - At) return false;
        if (std::iswcntrl(wint_t(Character))) return false;
        At += Length;
    }
    return true;
}

void REFUSED(const script::Script& Script, size_t Size) {
    if (Script.error_line < 1 || size_t(Script.error_line) > Size + 1)
        fuzz::FAULT("a refused script names a line it does not have");
    if (!Script.lines.empty()) fuzz::FAULT("a refused script keeps lines");
    if (Script.error.size() > LongestMessage) fuzz::FAULT("the message of a refusal is long");
    if (!SAFE_TO_SHOW(Script.error)) fuzz::FAULT("the message of a refusal is not safe to show");
}

void PLAYED(script::Script Script, size_t Size) {
    script::Timeline Timeline(std::move(Script));
    Timeline.start_part(0);
    uint64_t Now = 0;
    size_t Count = 0;
    while (std::optional<uint64_t> Next = Timeline.next_milliseconds()) {
        if (*Next < Now) fuzz::FAULT("an action comes before the one handed out before it");
        script::Action Action = Timeline.take();
        if (Action.milliseconds != *Next) fuzz::FAULT("an action comes at another time");
        Now = Action.milliseconds;
        if (++Count > 4 * Size) fuzz::FAULT("more actions than the script's bytes give");
        if (Action.kind == script::Action::WaitText || Action.kind == script::Action::WaitStill)
            Timeline.start_part(Now);
    }
    if (Timeline.start_part(Now)) fuzz::FAULT("a part of the script never started");
}

// The numbers a run starts with, as the first line gives them.
void NUMBERS(std::string_view Line) {
    if (std::optional<int64_t> Epoch = script::epoch_of(Line)) {
        if (*Epoch < 0 || *Epoch > script::MaxEpoch) fuzz::FAULT("a calendar time out of range");
    } else if (!SAFE_TO_SHOW(script::epoch_refused(Line))) {
        fuzz::FAULT("the message of a calendar time is not safe to show");
    }
    if (std::optional<double> Seconds = script::run_seconds_of(Line)) {
        if (!(*Seconds >= 0 && *Seconds <= script::MaxRunSeconds))
            fuzz::FAULT("seconds of a run out of range");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    NUMBERS(Text.substr(0, Text.find('\n')));
    script::Script Script = script::parse_script(Text);
    if (Script.error_line)
        REFUSED(Script, Size);
    else
        PLAYED(std::move(Script), Size);
    return 0;
}
