// Recording the window's keys: the record as a script of the runner (gamepad buttons as
// their keys), the time it names, a replay that leaves the player's keys out, and the
// window's options kept from the game.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "host/keys/delivery.h"
#include "host/keys/hold.h"
#include "host/realtime/options.h"
#include "host/script/record.h"
#include "host/script/replay.h"
#include "host/script/script.h"
#include "host/sdl/scancodes.h"
#include "pc/machine.h"
#include "support/headless_run.h"
#include "support/x_session.h"

namespace {

namespace fs = std::filesystem;
using keys::KeyDelivery;
using script::Recorder;
using sdlhost::KeyRouter;
using Bytes = std::vector<uint8_t>;

// The expected times below, 1001, 1051, 1101 and 1151, step by one Hold each, so they count on a
// Hold of 50 ms. A change of the minimum moves them all.
constexpr uint64_t Hold = keys::KeyHold::MinimumHold;
// The first number is the prefix byte, 0 for a key without one; the second is the code sent on the
// press. The release sends that code with the top bit set, so Space gives 0x39 and then 0xB9.
constexpr pc::KeyCode Space{0, 0x39}, KeypadUp{0, 0x48}, GreyUp{0xE0, 0x48};

// What the keyboard has sent since the last look.
Bytes sent(pc::Machine& machine) {
    Bytes bytes;
    // take_byte removes what it returns, so a second call gives only bytes that came since. The
    // loop ends once the next byte is due later than the machine's own clock, which is not the
    // clock handed to the router.
    while (machine.keyboard.next_due() <= machine.clock())
        bytes.push_back(machine.keyboard.take_byte());
    return bytes;
}

std::string read(const fs::path& path) {
    return support::RunResult::file_text(path);
}

// Everything in a folder, by name, with what a link points at or a file holds.
std::vector<std::string> listing(const fs::path& folder) {
    // Each entry becomes one string, such as "planted.txt -> precious" or "precious: someone's
    // file", so a single comparison of two listings covers names, link targets and contents
    // together.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // The link has to be tested first: is_regular_file follows links, and a link to a file
        // would otherwise be listed as the file it points at.
        if (entry.is_symlink())
            names.push_back(name + " -> " + fs::read_symlink(entry).string());
        else if (entry.is_regular_file())
            names.push_back(name + ": " + read(entry.path()));
        else
            names.push_back(name);
    }
    // A directory iterator gives its entries in no fixed order, so they are sorted to compare with
    // literal lists.
    std::sort(names.begin(), names.end());
    return names;
}

// A folder of the test's own, path_ a record's name in it.
class Recording : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep apart tests that run at the same time in
        // separate processes.
        folder_ = fs::temp_directory_path() /
                  ("zumbrak-record-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed leaves its folder behind, and process ids come round again.
        // Several tests compare the whole folder, so it must start empty.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        path_ = folder_ / "record.txt";
    }
    void TearDown() override { fs::remove_all(folder_); }
    void put(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so the text is in the
        // file when put returns.
        std::ofstream(folder_ / name) << text;
    }
    fs::path folder_, path_;
};

// Keys pass from the router through the hold to the delivery, which tells the recorder as its
// listener. The test checks the text this leaves, then parses that text again to show that nothing
// was lost on the way.
TEST_F(Recording, TheRecordIsAScriptOfEveryKeyAtItsMillisecond) {
    pc::Machine machine;
    Recorder recorder;
    std::string error;
    // The first word is the program's name, recorded on a line of its own and given to the runner
    // with --name; the words after it are the arguments that follow "--" in the replay line.
    ASSERT_TRUE(recorder.open(path_, 1798102800, {"zumbrak", "/prg", "it's"}, error)) << error;
    ASSERT_TRUE(recorder.begin(error)) << error;
    KeyDelivery delivery(machine.keyboard);
    delivery.listen(&recorder);
    keys::KeyHold hold(delivery);
    KeyRouter keys(hold);
    // One clock past a full second shows the rounding: the record names millisecond 1001, not
    // 1000, so a recorded time is never earlier than the key.
    uint64_t clock = script::clock_of_milliseconds(1000) + 1;
    keys.key(SDL_SCANCODE_SPACE, true, false, clock);
    keys.key(SDL_SCANCODE_SPACE, false, false, clock + 10); // held for its minimum
    // The release came 10 clocks after the press but is put off until the minimum has passed, so
    // the record has it at 1051, one Hold after 1001. release_due is what lets it go.
    hold.release_due(clock + Hold);
    keys.pad_key(KeypadUp, true, clock + 2 * Hold);
    keys.pad_key(pc::KeyPauseCode, true, clock + 2 * Hold);
    keys.key(SDL_SCANCODE_PRINTSCREEN, true, false, clock + 2 * Hold); // the window's own
    // Losing the focus lets go of what is still down. Neither Keypad8 nor Pause gets a release of
    // its own here, yet both are released at 1151.
    keys.focus_lost(clock + 3 * Hold);
    // Delivers all that is queued, however late it is due. The lines still carry each key's own
    // time and not this one.
    delivery.deliver(UINT64_MAX);
    recorder.end(script::clock_of_milliseconds(5000), 0, false);
    ASSERT_TRUE(recorder.close(error)) << error;

    std::string record = read(path_);
    // PrintScreen has no line here, because the router keeps it from the PC and so from the
    // recorder too.
    EXPECT_EQ(support::action_lines(record), (std::vector<std::string>{
                                                 "at 1001 press Space",
                                                 "at 1051 release Space",
                                                 "at 1101 press Keypad8",
                                                 "at 1101 press Pause",
                                                 "at 1151 release Keypad8",
                                                 "at 1151 release Pause",
                                             }));
    EXPECT_NE(record.find("\n# time 1798102800\n"), std::string::npos) << record;
    // The replay line is quoted for a shell: /prg needs no quotes, while the apostrophe in it's
    // closes the quoted part, stands escaped, and opens it again.
    EXPECT_NE(record.find("# replay: zumbrak-headless --script " + path_.string() +
                          " --time 1798102800 --name zumbrak -- /prg 'it'\\''s'\n"),
              std::string::npos)
        << record;
    EXPECT_NE(record.find("# the program ended at 5.000 s with status 0\n"), std::string::npos);
    EXPECT_NE(record.find("\n# name zumbrak\n"), std::string::npos) << record;
    EXPECT_EQ(script::script_head(record).time, 1798102800);
    EXPECT_EQ(script::script_head(record).name, "zumbrak");

    // The runner reads it back as the same keys at the same times.
    script::Script script = script::parse_script(record);
    // Script lines count from 1, so an error line of 0 means that the whole record parsed, its
    // head being comments to the parser.
    ASSERT_EQ(script.error_line, 0) << script.error;
    std::vector<script::Action> actions;
    script::Timeline timeline(std::move(script));
    timeline.start_part(0);
    while (timeline.next_milliseconds()) actions.push_back(timeline.take());
    // Three presses and three releases, in the order of the lines above: index 3 is the press of
    // Pause and index 5 its release.
    ASSERT_EQ(actions.size(), 6u);
    EXPECT_EQ(actions[0].milliseconds, 1001u);
    EXPECT_EQ(actions[3].key, pc::KeyPauseCode);
    EXPECT_EQ(actions[5].kind, script::Action::Release);
}

// The replay takes the place of the player's keys in the delivery while the recorder goes on
// listening, so a replayed session is itself recorded, with the replayed keys and no others.
TEST_F(Recording, AReplayPlaysItsKeysAndLeavesThePlayersOut) {
    pc::Machine machine;
    Recorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.open(path_, 0, {"zumbrak"}, error)) << error;
    ASSERT_TRUE(recorder.begin(error)) << error;
    KeyDelivery delivery(machine.keyboard);
    delivery.listen(&recorder);
    // The shot is an action of the script but not a key: it adds no byte to what the keyboard
    // sends and no line to the new record. "+0" puts it at the same millisecond as the press
    // before it.
    script::ScriptKeys replay(
        script::parse_script("at 7 press Space\n+0 shot a\nat 67 release Space\n"));
    delivery.replay(&replay);
    keys::KeyHold hold(delivery);
    KeyRouter keys(hold);
    // Escape is pressed at clock 0, ahead of the first replayed key. Had it been queued, the
    // delivery would be due at once instead of at 7 ms, and 0x01 would be among the bytes sent.
    keys.key(SDL_SCANCODE_ESCAPE, true, false, 0);
    EXPECT_EQ(delivery.due(), script::clock_of_milliseconds(7));
    delivery.deliver(UINT64_MAX);
    EXPECT_EQ(sent(machine), (Bytes{0x39, 0xB9}));
    // The last argument tells a closed window from a program that ended by itself. Here it is
    // true, so the closing line names the time as an --until for the replay, in place of an exit
    // status.
    recorder.end(script::clock_of_milliseconds(2500), 0, true);
    ASSERT_TRUE(recorder.close(error));
    std::string record = read(path_);
    EXPECT_EQ(support::action_lines(record),
              (std::vector<std::string>{"at 7 press Space", "at 67 release Space"}));
    EXPECT_NE(record.find("\n# the window was closed at 2.500 s: the replay stops there with "
                          "--until 2.500\n"),
              std::string::npos)
        << record;
}

// A target is refused when the record is opened, before any session, and the message names the
// path as given with the reason. For the missing folder the reason is the system's own text.
TEST_F(Recording, ARecordThatCannotBeMadeSaysWhy) {
    // Opening a fifo for writing waits for a reader, and there is none here, so a recorder that
    // simply opened it would hang.
    ASSERT_EQ(mkfifo((folder_ / "fifo").c_str(), 0600), 0);
    fs::create_directory(folder_ / "folder");
    const std::string NotAFile = ": it is not a regular file";
    struct Case {
        std::string path, error;
    } const cases[] = {
        {"/nonexistent/dir/record.txt",
         "cannot write the record /nonexistent/dir/record.txt: No such file or directory"},
        // Each of these would block, swallow the record or never take it.
        {(folder_ / "fifo").string(),
         "cannot write the record " + folder_.string() + "/fifo" + NotAFile},
        {"/dev/full", "cannot write the record /dev/full" + NotAFile},
        {(folder_ / "folder").string(),
         "cannot write the record " + folder_.string() + "/folder" + NotAFile},
    };
    for (const Case& c : cases) {
        Recorder recorder;
        std::string error;
        EXPECT_FALSE(recorder.open(c.path, 0, {"zumbrak"}, error)) << c.path;
        EXPECT_EQ(error, c.error);
    }
    // The refusals leave the folder as it was: no half-made record beside the fifo or the folder.
    EXPECT_EQ(listing(folder_), (std::vector<std::string>{"fifo", "folder"}));
}

// Past the file-size limit every line fails as on a full disk; the close says so.
TEST_F(Recording, ARecordThatCouldNotBeWrittenWholeSaysSo) {
    // By default the signal for passing the file-size limit kills the process. Ignored, it lets
    // the write fail with an error that the recorder can report.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, because a process without privileges
    // could not raise it again afterwards.
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    Recorder recorder;
    std::string error;
    // Both calls are expected to succeed even with 64 bytes allowed; the failure shows in close,
    // which is why its result has to be looked at.
    bool opened = recorder.open(path_, 0, {"zumbrak"}, error) && recorder.begin(error);
    recorder.key(5, Space, true);
    bool closed = recorder.close(error);
    // The limit goes back before the first assertion: a failed ASSERT returns at once, and the
    // limit would hold for the rest of the process, including a test log written to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    ASSERT_TRUE(opened) << error;
    EXPECT_FALSE(closed);
    EXPECT_EQ(error, "the record " + path_.string() + " could not be written whole");
}

// The record is made beside its name; only once the session begins does it take that name,
// over a file or a link that had it, and a link's target keeps what it held.
TEST_F(Recording, NothingIsReplacedTillTheSessionBegins) {
    put("record.txt", "the last session\n");
    put("precious", "someone's file\n");
    fs::create_symlink("precious", folder_ / "planted.txt");
    for (const char* name : {"record.txt", "planted.txt"}) {
        Recorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.open((folder_ / name).string(), 0, {"zumbrak"}, error)) << error;
        ASSERT_TRUE(recorder.close(error)) << error; // no window: the session never began
    }
    std::vector<std::string> before = {"planted.txt -> precious", "precious: someone's file\n",
                                       "record.txt: the last session\n"};
    EXPECT_EQ(listing(folder_), before);

    for (const char* name : {"record.txt", "planted.txt"}) {
        std::vector<std::string> was = listing(folder_);
        Recorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.open((folder_ / name).string(), 0, {"zumbrak"}, error)) << error;
        std::vector<std::string> now = listing(folder_);
        // Three entries were there, and the fourth is the record in the making. The loop after
        // this finds the old three still present with their old contents, as a listing holds those
        // too.
        EXPECT_EQ(now.size(), 4u) << "the record is made beside its name";
        for (const std::string& entry : was)
            EXPECT_NE(std::find(now.begin(), now.end(), entry), now.end()) << entry;
        ASSERT_TRUE(recorder.begin(error)) << error;
        recorder.key(5, Space, true);
        ASSERT_TRUE(recorder.close(error)) << error;
        // The link itself is replaced by a regular file. Writing through it would have changed
        // "precious" instead.
        EXPECT_FALSE(fs::is_symlink(folder_ / name)) << name;
        EXPECT_EQ(support::action_lines(read(folder_ / name)),
                  std::vector<std::string>{"at 5 press Space"});
    }
    EXPECT_EQ(read(folder_ / "precious"), "someone's file\n");
    // Three entries again: the file made beside the name became the record and left nothing over.
    EXPECT_EQ(listing(folder_).size(), 3u);
}

// The window on Windows changes into the player's folder after making the record: a
// relative name still names the file in the folder it was given in, and the record's head
// keeps it as it was given.
TEST_F(Recording, ARelativeNameStaysInTheFolderItWasGivenIn) {
    fs::path elsewhere = folder_ / "elsewhere";
    fs::create_directories(elsewhere);
    fs::path was = fs::current_path();
    // The working folder belongs to the whole process. It changes between open and begin, so begin
    // can only hit the right file if the place was settled in open.
    fs::current_path(folder_);
    Recorder recorder;
    std::string error;
    bool opened = recorder.open("record.txt", 0, {"zumbrak"}, error);
    fs::current_path(elsewhere);
    bool begun = opened && recorder.begin(error);
    recorder.key(5, Space, true);
    bool closed = begun && recorder.close(error);
    // Results are gathered in booleans so that no assertion can return before this line; otherwise
    // later tests would start in a folder that TearDown removes.
    fs::current_path(was);
    ASSERT_TRUE(closed) << error;
    std::string record = read(path_);
    EXPECT_EQ(support::action_lines(record), std::vector<std::string>{"at 5 press Space"});
    EXPECT_NE(record.find("# replay: zumbrak-headless --script record.txt "), std::string::npos)
        << record;
    EXPECT_EQ(listing(folder_), (std::vector<std::string>{"elsewhere", "record.txt: " + record}));
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

// A record always replays what was played: a word that a line of it cannot carry stops
// the recording before anything is made; any other word reaches the runner unchanged
// through the replay line.
TEST_F(Recording, TheCommandLineIsRecordedExactlyOrNotAtAll) {
    struct Refused {
        std::string path;
        std::vector<std::string> arguments;
        std::string error;
    };
    const std::string Cannot = " holds a newline or another control byte, which no line of the "
                               "record can carry";
    // Arguments are counted from the word after the program's name, so "/prg" is 1 and "a\rb" is
    // 2. The first case shows the danger: its newline would turn the rest of the word into a
    // script line that presses Esc.
    const Refused refused[] = {
        {"record.txt", {"zumbrak", "x\nat 0 press Esc #"}, "argument 1" + Cannot},
        {"record.txt", {"zum\nbrak"}, "the program's name" + Cannot},
        {"record.txt", {"zumbrak", "/prg", "a\rb"}, "argument 2" + Cannot},
        {"record.txt", {"zumbrak", "\x1b]2;title\a"}, "argument 1" + Cannot},
        {"record.txt", {"zumbrak", "tab\there"}, "argument 1" + Cannot},
        {"record.txt", {"zumbrak", "\x7f"}, "argument 1" + Cannot},
        {"a\nat 0 press Esc", {"zumbrak"}, "the record's file name" + Cannot},
    };
    for (const Refused& c : refused) {
        Recorder recorder;
        std::string error;
        EXPECT_FALSE(recorder.open((folder_ / c.path).string(), 0, c.arguments, error));
        EXPECT_EQ(error, c.error);
    }
    EXPECT_TRUE(fs::is_empty(folder_));

    // The accented name is allowed: its bytes above 0x7F are not control bytes, unlike 0x7F
    // itself, refused above. The "--" at the end must arrive as a plain word after the real
    // separator.
    const std::vector<std::string> odd = {"C:\\GAMES\\ZUMBRAK.EXE",
                                          "it's",
                                          "two words",
                                          "$HOME",
                                          "*",
                                          "\"quoted\"",
                                          "back\\slash",
                                          "~",
                                          "",
                                          "#",
                                          "zumbrák",
                                          "--"};
    Recorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.open(path_, 7, odd, error)) << error;
    ASSERT_TRUE(recorder.begin(error)) << error;
    ASSERT_TRUE(recorder.close(error)) << error;
    std::string record = read(path_);
    std::string head = "\n# replay: zumbrak-headless ";
    size_t at = record.find(head);
    ASSERT_NE(at, std::string::npos) << record;
    std::string command = record.substr(at + head.size());
    command = command.substr(0, command.find('\n'));
    // The shell hands the words to a program as the runner would get them.
    std::string words = support::capture("cd / && set -f && printf '[%s]' " + command);
    // printf repeats its format for each word, so every word stands in its own brackets: "two
    // words" must come out as [two words], and a split would show as [two][words].
    std::string expected =
        "[--script][" + path_.string() + "][--time][7][--name][" + odd[0] + "][--]";
    // Starts at 1 because the program's name, word 0, travels with --name and not among the
    // arguments.
    for (size_t i = 1; i < odd.size(); i++) expected += "[" + odd[i] + "]";
    EXPECT_EQ(words, expected) << command;
    EXPECT_EQ(script::script_head(record).name, odd[0]);
}

// The head takes the first line of each kind, so the later "# time 5" and "# name other" change
// nothing, and a carriage return at the line's end is not part of the value.
TEST(ScriptHead, TheFirstTimeAndNameLinesCount) {
    script::ScriptHead head =
        script::script_head("# a session\n# time 852076800\r\n# name C:\\GAMES\\ZUMBRAK.EXE\r\n"
                            "# time 5\n# name other\n");
    EXPECT_EQ(head.time, 852076800);
    EXPECT_EQ(head.name, "C:\\GAMES\\ZUMBRAK.EXE");
    EXPECT_EQ(head.error, "");
    head = script::script_head("at 0 tap Space\n");
    // A missing line gives no value and no error, which differs from "# time 0", where the time is
    // present and is 0.
    EXPECT_EQ(head.time, std::nullopt);
    EXPECT_EQ(head.name, std::nullopt);
    EXPECT_EQ(head.error, "");
    // 2147483647 is the largest signed 32-bit number and the last time accepted; the next test
    // refuses 2147483648.
    EXPECT_EQ(script::script_head("# time 2147483647\n").time, 2147483647);
    EXPECT_EQ(script::script_head("# time 0\n").time, 0);
}

// A time that the program's calendar cannot hold is refused in the runner's words for the
// --time that the line gives the replay, its text shown safely; the replay never falls back
// to today's clock.
TEST(ScriptHead, ABadTimeIsRefusedAsTheRunnerRefusesIt) {
    const std::string Takes = "--time takes whole seconds since 1970, 0 to 2147483647, not ";
    struct Case {
        std::string script, error;
    } const cases[] = {
        {"# time 99999999999\n", "script line 1: " + Takes + "99999999999"},
        {"# a session\n# time -5\n", "script line 2: " + Takes + "-5"},
        {"# time 2147483648\n", "script line 1: " + Takes + "2147483648"},
        {"# time 99999999999999999999999\n", "script line 1: " + Takes + "99999999999999999999999"},
        {"# time soon\n", "script line 1: " + Takes + "soon"},
        {"# time  5\n", "script line 1: " + Takes + " 5"},
        {"# time +5\n", "script line 1: " + Takes + "+5"},
        {"# time 0x10\n", "script line 1: " + Takes + "0x10"},
        {"# time \n", "script line 1: " + Takes},
        {"# time \x1b]2;x\a\n", "script line 1: " + Takes + "\\x1B]2;x\\x07"},
        {"# time " + std::string(200, '7') + "\n",
         "script line 1: " + Takes + std::string(120, '7') + "... (200 bytes)"},
    };
    for (const Case& c : cases) {
        script::ScriptHead head = script::script_head(c.script);
        // A refused time leaves no value, so a caller has to look at the error to tell it from a
        // script that has no time line.
        EXPECT_EQ(head.time, std::nullopt) << c.script;
        EXPECT_EQ(head.error, c.error);
    }
}

TEST(WindowOptions, TheWindowsOptionsNeverReachTheGame) {
    struct Case {
        std::vector<const char*> argv;
        bool ok;
        std::string record, replay;
        std::vector<std::string> game;
        bool keep_running = false;
        // No value means that the option was not given, which has to stay distinct from a volume
        // of 0. Cases that leave out the last two members get these defaults.
        std::optional<int> volume = std::nullopt;
    };
    // The first "--" ends the window's options and is itself dropped; what follows goes to the
    // game even if it looks like an option. With "--volume 100 -- --volume 7" the window gets 100
    // and the game gets "--volume 7". A missing value or an option given twice is refused.
    const Case cases[] = {
        {{"zumbrak"}, true, "", "", {"zumbrak"}},
        {{"zumbrak", "/prg", "--record", "a.txt", "/?"},
         true,
         "a.txt",
         "",
         {"zumbrak", "/prg", "/?"}},
        {{"zumbrak", "--replay", "b", "--record", "c"}, true, "c", "b", {"zumbrak"}},
        {{"zumbrak", "--", "--record", "x"}, true, "", "", {"zumbrak", "--record", "x"}},
        {{"zumbrak", "--keep-running", "/prg", "--volume", "0"},
         true,
         "",
         "",
         {"zumbrak", "/prg"},
         true,
         0},
        {{"zumbrak", "--volume", "100", "--", "--volume", "7"},
         true,
         "",
         "",
         {"zumbrak", "--volume", "7"},
         false,
         100},
        {{"zumbrak", "--record"}, false, "", "", {}},
        {{"zumbrak", "--replay", ""}, false, "", "", {}},
        {{"zumbrak", "--record", "a", "--record", "b"}, false, "", "", {}},
        {{"zumbrak", "--keep-running", "--keep-running"}, false, "", "", {}},
        {{"zumbrak", "--volume"}, false, "", "", {}},
        {{"zumbrak", "--volume", "50", "--volume", "60"}, false, "", "", {}},
    };
    for (const Case& c : cases) {
        realtime::WindowOptions options;
        std::string error;
        std::vector<char*> argv;
        for (const char* a : c.argv) argv.push_back(const_cast<char*>(a));
        bool ok = realtime::parse_window_options(int(argv.size()), argv.data(), options, error);
        ASSERT_EQ(ok, c.ok) << c.argv.size() << " " << error;
        // A refusal must say something, but the options are not looked at then, as they may be
        // half filled.
        if (!ok) {
            EXPECT_NE(error, "");
            continue;
        }
        EXPECT_EQ(options.record, c.record);
        EXPECT_EQ(options.replay, c.replay);
        EXPECT_EQ(options.arguments, c.game);
        EXPECT_EQ(options.keep_running, c.keep_running);
        EXPECT_EQ(options.volume, c.volume);
    }
}

// A volume is a percentage in decimal digits; anything else says what it got.
TEST(WindowOptions, AVolumeIsAWholePercentage) {
    // "0100" is refused although its value is 100, so the check goes by the form of the text and
    // not only by the number. 101 and -1 lie just outside the range on either side.
    for (const char* value : {"101", "-1", "50%", "0x10", "1e2", " 5", "0100", "5.5"}) {
        realtime::WindowOptions options;
        std::string error;
        const char* argv[] = {"zumbrak", "--volume", value};
        EXPECT_FALSE(realtime::parse_window_options(3, const_cast<char**>(argv), options, error))
            << value;
        EXPECT_EQ(error, std::string("--volume takes a whole number from 0 to 100, not ") + value);
    }
}

} // namespace
