// A script's head as the window's replay reads it, the "# time" and "# name" lines, from
// any bytes; and a head as the window's record writes it, read back to the same time and
// name, with no line the runner would play.
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "host/script/file.h"
#include "host/script/record.h"
#include "host/script/script.h"
#include "support.h"

namespace {

bool HOLDS_CONTROL_BYTE(std::string_view Text) {
    for (unsigned char C : Text)
        if (C < 0x20 || C == 0x7F) return true;
    return false;
}

void CHECK_HEAD(std::string_view Text) {
    script::ScriptHead Head = script::script_head(Text);
    if (Head.time && (*Head.time < 0 || *Head.time > script::MaxEpoch))
        fuzz::FAULT("a time the program's calendar cannot hold");
    if (Head.time && !Head.error.empty()) fuzz::FAULT("a time taken and refused");
    // The message reaches a terminal: no byte of the script that could steer it, and no
    // line of any length.
    if (HOLDS_CONTROL_BYTE(Head.error)) fuzz::FAULT("a control byte in the message");
    if (Head.error.size() > 700) fuzz::FAULT("a message that grows with the script");
}

// The first four bytes are the time, the rest the command line, its words apart at NULs.
void CHECK_RECORD(const uint8_t* Data, size_t Size) {
    uint32_t Word = 0;
    for (size_t I = 0; I < 4 && I < Size; I++) Word = Word << 8 | Data[I];
    int64_t Epoch = int64_t(Word % (uint64_t(script::MaxEpoch) + 1));
    std::vector<std::string> Arguments(1);
    for (size_t I = 4; I < Size; I++) {
        if (Data[I] == 0)
            Arguments.emplace_back();
        else
            Arguments.back() += char(Data[I]);
    }
    bool Recordable = true;
    for (const std::string& Word : Arguments) Recordable = Recordable && !HOLDS_CONTROL_BYTE(Word);

    script::Recorder Recorder;
    std::string Error;
    bool Opened = Recorder.open("record.txt", Epoch, Arguments, Error);
    if (Opened != Recordable) fuzz::FAULT("a command line recorded though it cannot replay");
    if (!Opened) return;
    if (!Recorder.begin(Error) || !Recorder.close(Error)) fuzz::FAULT("the record not written");
    std::ifstream In("record.txt", std::ios::binary);
    std::string Record(std::istreambuf_iterator<char>(In), {});
    script::ScriptHead Head = script::script_head(Record);
    if (Head.time != Epoch || Head.name != Arguments[0] || !Head.error.empty())
        fuzz::FAULT("the head reads back to another time or name");
    script::Script Script = script::parse_script(Record);
    if (Script.error_line != 0 || !Script.lines.empty())
        fuzz::FAULT("the head holds a line the runner plays");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ENTER_SCRATCH_FOLDER();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    CHECK_HEAD(std::string_view(reinterpret_cast<const char*>(Data), Size));
    CHECK_RECORD(Data, Size);
    return 0;
}
