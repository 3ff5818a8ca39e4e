/*
 * Builds the input for the bad-file scenarios and reads their outcome. A test can patch bytes into
 * the fixture archive, run the headless program on it with a key script, and then judge the final
 * text screen, either by the message in an error box or by equal values at start and finish.
 */
#include "bad_files.h"

#include "base/directory.h"

namespace bad_files {

std::string FIXTURE(const std::string& Name) {
    return support::RunResult::file_text(support::fixture_file("basic", Name));
}

// Low byte first: 22 becomes the bytes 16 00 in hex.
std::string WORD(int Value) {
    return std::string{char(Value & 0xFF), char((Value >> 8) & 0xFF)};
}

std::string PATCH(const std::string& Archive, const char* Resource, const std::string& Bytes,
                  bool Cut) {
    size_t Offset = size_t(RESOURCE_OFFSET(Resource));
    std::string Patched = Archive.substr(0, Offset) + Bytes;
    // Bytes overwrites in place, so what lies behind it keeps its offset; with Cut the archive
    // ends right after Bytes.
    if (!Cut && Offset + Bytes.size() < Archive.size())
        Patched += Archive.substr(Offset + Bytes.size());
    return Patched;
}

support::RunResult RUN(std::map<std::string, std::string> Files, const std::string& Script,
                       double Until, const std::string& Without) {
    // emplace keeps a file the caller already gave, so a patched archive wins over the fixture.
    Files.emplace("zumbrak.bin", FIXTURE("zumbrak.bin"));
    Files.emplace("sound.bin", FIXTURE("sound.bin"));
    if (!Without.empty()) Files.erase(Without);
    support::RunPlan Plan;
    Plan.script = Script;
    Plan.time = 852076800;
    Plan.until = Until;
    Plan.contents = Files;
    return support::run_headless(Plan);
}

std::string REPORT(const support::RunResult& Run) {
    std::string Text = Run.final_text();
    if (Text.find("Hardware or software error !") == std::string::npos) return "";
    // The message box: its middle line is the second "║ " line after the headline's.
    size_t Headline = Text.find("Hardware or software error !");
    size_t Box = Text.find("\u2551 ", Text.find('\n', Text.find('\n', Headline) + 1));
    if (Box == std::string::npos) return "";
    size_t Start = Box + std::string("\u2551 ").size();
    size_t End = Text.find(" \u2551", Start);
    return Text.substr(Start, End - Start);
}

// Both labels are 7 bytes long and each value runs to the next space. A missing label, an empty
// value or an error box gives false.
bool FINISHED_EVEN(const support::RunResult& Run) {
    std::string Text = Run.final_text();
    size_t Start = Text.find("Start: "), End = Text.find("End:   ");
    if (Start == std::string::npos || End == std::string::npos) return false;
    std::string StartValue = Text.substr(Start + 7, Text.find(' ', Start + 7) - Start - 7);
    std::string EndValue = Text.substr(End + 7, Text.find(' ', End + 7) - End - 7);
    return !StartValue.empty() && StartValue == EndValue && REPORT(Run).empty();
}

} // namespace bad_files
