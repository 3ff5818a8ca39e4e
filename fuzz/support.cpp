#include "support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/guard.h"
#include "graphics/blitter.h"
#include "host/headless/host.h"
#include "host/script/script.h"
#include "machine/keyboard.h"
#include "machine/vga.h"
#include "pc/machine.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

std::string GameArchive;
size_t IntactBytes = 0; // "zumbrak.bin" holds the game's archive up to here

std::FILE* NULL_STREAM() {
    static std::FILE* Stream = std::fopen("/dev/null", "w");
    return Stream;
}

} // namespace

// The folder is in memory where the machine has a memory file system: the program makes
// its saves safe on the disk as it closes them, and on a disk that wait would be most of
// a run. The folder goes when the fuzzer ends.
void ENTER_SCRATCH_FOLDER() {
    static std::string Folder = (fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp");
    Folder += "/zumbrak_fuzz_XXXXXX";
    if (!mkdtemp(Folder.data())) FAULT("no scratch folder");
    fs::current_path(Folder);
    std::atexit([] {
        std::error_code Ignored;
        fs::remove_all(Folder, Ignored);
    });
}

void PUT_FILE(const char* Name, const uint8_t* Data, size_t Size) {
    std::ofstream File(Name, std::ios::binary | std::ios::trunc);
    File.write(reinterpret_cast<const char*>(Data), std::streamsize(Size));
}

void PUT_FILE(const char* Name, const std::string& Bytes) {
    PUT_FILE(Name, reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size());
}

void REMOVE_FILE(const char* Name) {
    std::error_code Ignored;
    fs::remove(Name, Ignored);
}

void PUT_GAME_FILES() {
    fs::copy_file(fs::path(ZUMBRAK_GAME_DIR) / "zumbrak.bin", "zumbrak.bin",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(ZUMBRAK_GAME_DIR) / "sound.bin", "sound.bin",
                  fs::copy_options::overwrite_existing);
    std::ifstream In("zumbrak.bin", std::ios::binary);
    GameArchive.assign(std::istreambuf_iterator<char>(In), {});
    IntactBytes = GameArchive.size();
}

// Only what changes is written: the archive's own bytes between the intact part and the
// offset, then the data, and the file cut behind it.
void PATCH_ARCHIVE(int32_t Offset, const uint8_t* Data, size_t Size) {
    size_t Start = size_t(Offset);
    {
        std::fstream File("zumbrak.bin", std::ios::binary | std::ios::in | std::ios::out);
        if (IntactBytes < Start) {
            File.seekp(std::streamoff(IntactBytes));
            File.write(GameArchive.data() + IntactBytes, std::streamsize(Start - IntactBytes));
        }
        File.seekp(std::streamoff(Start));
        File.write(reinterpret_cast<const char*>(Data), std::streamsize(Size));
        if (!File) FAULT("the archive cannot be patched");
    }
    fs::resize_file("zumbrak.bin", Start + Size);
    IntactBytes = Start;
}

AniObject* LOAD_ANIMATION_SET() {
    AniObject* Set = nullptr;
    ALLOC_ANISET(Set);
    AniNameTable Names;
    FILL_ANI_NAMES(Names);
    for (int I = 0; I < AniSetSize; I++) Set[I].Frames = LOAD_ANI(Names[I], Set[I].Count);
    return Set;
}

Graphics OPEN_GRAPHICS() {
    Graphics Planes = {};
    ALLOC_FRAME_BUFFERS(Planes.Background, Planes.Work, Planes.Palette);
    SET_FRAME_BUFFERS(Planes.Background, Planes.Work);
    SET_VIDEO_MODE(0x13);
    SET_CLIP_RECT(0, 0, 320, 200);
    return Planes;
}

void CLOSE_GRAPHICS(Graphics& Planes) {
    SET_VIDEO_MODE(0x03);
    FREE_BLOCK(Planes.Background);
    FREE_BLOCK(Planes.Work);
    FREE_BLOCK(Planes.Palette);
}

namespace {

// The headless host, which also looks for the error screen every 20 ms of virtual time
// and ends the run once it is up: the report is the program's answer, and its wait for a
// key would only cost time.
class FuzzHost : public headless::HeadlessHost {
  public:
    using HeadlessHost::HeadlessHost;
    void yield(pc::Machine& Machine) override {
        if (Machine.vga.mode() == pc::ModeText80x25 && ERROR_SCREEN(Machine))
            Machine.power_off(ReportShown);
        NextLook = Machine.clock() + LookClocks;
        HeadlessHost::yield(Machine);
    }
    uint64_t deadline() const override { return std::min(HeadlessHost::deadline(), NextLook); }

  private:
    static constexpr uint64_t LookClocks = pc::cost::ClocksPerSecond / 50;
    uint64_t NextLook = 0;

    // The headline box of the error screen: rows 16 to 18 from column 0.
    static bool ERROR_SCREEN(const pc::Machine& Machine) {
        static const char Headline[] = "Hardware";
        for (int I = 0; Headline[I]; I++)
            if ((Machine.vga.cell(2 + I, 16) & 0xFF) != uint8_t(Headline[I])) return false;
        return true;
    }
};

} // namespace

int RUN(headless::Entry Entry, const std::string& Script, double UntilSeconds) {
    script::Script Parsed = script::parse_script(Script);
    if (Parsed.error_line) FAULT("the script of the run is not understood");
    headless::HostSettings Settings;
    Settings.script = std::move(Parsed);
    Settings.out_dir = "out";
    Settings.until_clock = uint64_t(UntilSeconds * double(pc::cost::ClocksPerSecond));
    Settings.output = NULL_STREAM();
    Settings.errors = NULL_STREAM();
    FuzzHost Host(std::move(Settings));
    pc::Machine Machine(&Host);
    Machine.dos.set_calendar(852076800); // 1 January 1997
    int Status = Machine.run(Entry, {"zumbrak"});
    if (Host.stopped()) FAULT("the program hangs: still running at the end of its time");
    return Status;
}

void FAULT(const char* What) {
    std::fprintf(stderr, "zumbrak fuzz: %s\n", What);
    std::fflush(stderr);
    __builtin_trap();
}

void EXPECT_ALL_FREED(uint32_t StartFree) {
    if (pc::coreleft() != StartFree) FAULT("a block of the heap was not given back");
}

Dice::Dice(const uint8_t* Data, size_t Size) : State(2166136261u) {
    for (size_t I = 0; I < Size; I++) State = (State ^ Data[I]) * 16777619u;
}

uint32_t Dice::ROLL(uint32_t Sides) {
    State = State * 1103515245u + 12345u;
    return (State >> 8) % Sides;
}

} // namespace fuzz
