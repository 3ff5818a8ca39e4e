// Runs under the headless host, in fresh temporary directories, and the readers of what
// a run leaves behind.
#include "support/headless_run.h"

#include <fcntl.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace support {

namespace fs = std::filesystem;

namespace {

// Removes the tree when the last RunResult that shares it goes. The destructor must not throw, so
// a failed removal passes silently.
struct TemporaryDirectory {
    fs::path root;
    ~TemporaryDirectory() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

bool write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    return bool(file);
}

// Makes the directories of a run and puts the files it asks for into its working directory;
// false, with the reason in the result's errors, when that fails.
bool prepare(const RunPlan& plan, RunResult& result) {
    // mkdtemp replaces the X's in place, so the string must be writable, and afterwards it holds
    // the real path.
    std::string pattern = (fs::temp_directory_path() / "zumbrak-run-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        result.errors = "cannot make a temporary directory";
        return false;
    }
    auto directory = std::make_shared<TemporaryDirectory>();
    directory->root = pattern;
    // Handed over before the next steps can fail, so a half-prepared tree is still removed along
    // with the result.
    result.keep = directory;
    result.dir = directory->root / "run";
    result.out = directory->root / "out";
    std::error_code error;
    fs::create_directories(result.dir, error);
    for (const fs::path& file : plan.files) {
        // Stops at the first failure: a later copy that succeeds would clear the error code and
        // hide it.
        if (error) break;
        fs::copy_file(file, result.dir / file.filename(), fs::copy_options::overwrite_existing,
                      error);
    }
    if (error) {
        result.errors = "cannot prepare the run directory: " + error.message();
        return false;
    }
    // Written after the copies, so contents given under the same name as a copied file replace it.
    for (const auto& [name, bytes] : plan.contents) {
        if (!write_file(result.dir / name, bytes)) {
            result.errors = "cannot write " + name;
            return false;
        }
    }
    return true;
}

// The plan in the form the in-process host takes. The program name goes in front as argument 0,
// and without a limit in the plan until_seconds keeps its default.
headless::Run run_of(const RunPlan& plan, const RunResult& result, const std::string& program) {
    headless::Run run;
    run.script = plan.script;
    run.out_dir = result.out;
    run.epoch = plan.time;
    if (plan.until) run.until_seconds = *plan.until;
    run.arguments = {program};
    run.arguments.insert(run.arguments.end(), plan.arguments.begin(), plan.arguments.end());
    return run;
}

} // namespace

// A file that is missing or cannot be opened reads as an empty string, so callers cannot tell it
// from an empty file.
std::string RunResult::file_text(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

render::Image RunResult::shot(const std::string& name) const {
    return read_png(out / (name + ".png"));
}

std::vector<Tone> RunResult::speaker() const {
    return parse_speaker_log(file_text(out / "speaker.log"));
}

// Takes the number of seconds after each " met at " in the error text, in the order printed, and
// turns it into microseconds: 3.25 becomes 3250000. Rounding matters, as a decimal fraction may be
// held slightly too low and truncation would lose a microsecond.
std::vector<uint64_t> RunResult::waits_met() const {
    std::vector<uint64_t> moments;
    const std::string Met = " met at ";
    for (size_t at = errors.find(Met); at != std::string::npos; at = errors.find(Met, at + 1))
        moments.push_back(
            uint64_t(std::llround(std::atof(errors.c_str() + at + Met.size()) * 1e6)));
    return moments;
}

bool headless_available() {
#ifdef ZUMBRAK_HEADLESS
    return access(ZUMBRAK_HEADLESS, X_OK) == 0;
#else
    return false;
#endif
}

RunResult run_headless(const RunPlan& plan) {
    RunResult result;
    if (!headless_available()) {
        result.errors = "zumbrak-headless is not built";
        return result;
    }
#ifdef ZUMBRAK_HEADLESS
    if (!prepare(plan, result)) return result;
    // The script and the captured streams lie beside the working directory, not in it, so the
    // program finds only the plan's files there.
    fs::path root = result.dir.parent_path();
    fs::path script = root / "script.txt";
    fs::path output = root / "stdout";
    fs::path errors = root / "stderr";
    if (!write_file(script, plan.script)) {
        result.errors = "cannot write the script";
        return result;
    }
    std::vector<std::string> arguments = {ZUMBRAK_HEADLESS, "--script", script, "--out",
                                          result.out};
    if (plan.time) arguments.insert(arguments.end(), {"--time", std::to_string(*plan.time)});
    if (plan.until) {
        std::ostringstream seconds;
        seconds << *plan.until;
        arguments.insert(arguments.end(), {"--until", seconds.str()});
    }
    arguments.push_back("--");
    arguments.insert(arguments.end(), plan.arguments.begin(), plan.arguments.end());
    // These pointers lead into the strings of arguments, which must not change or grow from here
    // until execv.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    // fork copies unwritten stdio buffers, so they are emptied first.
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        int in = open("/dev/null", O_RDONLY);
        int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The child leaves by _exit, which skips the parent's exit handlers. The caller sees a
        // failed setup or execv as status 127, not as a message in errors.
        if (in < 0 || out < 0 || err < 0 || chdir(result.dir.c_str()) != 0) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        result.errors = "cannot start zumbrak-headless";
        return result;
    }
    // Death by a signal is reported as a shell does: signal 11 gives 139.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.output = RunResult::file_text(output);
    result.errors = RunResult::file_text(errors);
#endif
    return result;
}

// Runs the entry inside the calling process. The current directory belongs to the whole process,
// so two such runs must not overlap, and relative paths used elsewhere change meaning meanwhile.
RunResult run_in_process(headless::Entry entry, const RunPlan& plan) {
    RunResult result;
    if (!prepare(plan, result)) return result;
    headless::Run run = run_of(plan, result, "zumbrak");
    char* output = nullptr;
    char* errors = nullptr;
    size_t output_size = 0, errors_size = 0;
    run.output = open_memstream(&output, &output_size);
    run.errors = open_memstream(&errors, &errors_size);
    fs::path previous = fs::current_path();
    fs::current_path(result.dir);
    result.status = headless::run_program(entry, run);
    fs::current_path(previous);
    // open_memstream settles its pointer and size only on a flush or close, so both streams are
    // closed before the text is copied. The buffers then belong to the caller and need free.
    std::fclose(run.output);
    std::fclose(run.errors);
    result.output.assign(output, output_size);
    result.errors.assign(errors, errors_size);
    std::free(output);
    std::free(errors);
    return result;
}

fs::path game_file(const std::string& name) {
    return fs::path(ZUMBRAK_GAME_DIR) / name;
}

fs::path fixture_file(const std::string& fixture, const std::string& name) {
    return fs::path(ZUMBRAK_BINARY_DIR) / "tests" / "data" / fixture / name;
}

// Gives a default Image when the file cannot be read or decoded.
render::Image read_png(const fs::path& path) {
    render::Image image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
    // Asks libpng to convert whatever the file holds to three bytes a pixel. It must be set before
    // PNG_IMAGE_SIZE, which computes the buffer size from it.
    png.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return image;
    }
    image.width = int(png.width);
    image.height = int(png.height);
    image.pixels.resize(size_t(image.width) * image.height);
    // Packs each pixel as 0x00RRGGBB: the bytes 0x12, 0x34, 0x56 become 0x123456.
    for (size_t i = 0; i < image.pixels.size(); i++)
        image.pixels[i] =
            uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    return image;
}

// Only a # in the first column marks a comment; an indented one, or a line of spaces, is kept as
// an action.
std::vector<std::string> action_lines(const std::string& script) {
    std::vector<std::string> lines;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

// Reads pairs of numbers split by any whitespace and stops at the first that does not parse, so a
// half-written last entry is dropped.
std::vector<Tone> parse_speaker_log(const std::string& text) {
    std::vector<Tone> tones;
    std::istringstream lines(text);
    Tone tone;
    while (lines >> tone.microseconds >> tone.hertz) tones.push_back(tone);
    return tones;
}

} // namespace support
