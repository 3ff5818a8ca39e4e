// The runtime's streams over the files of the current directory. Text mode writes a line
// feed as CR LF and reads CR LF back as a line feed; Ctrl-Z ends a text file.
//
// A stream opened for writing fills a new file beside the old one and puts it in the old
// one's place only when it is closed, after its data is on the disk: a program that stops
// before the close leaves the old file as it was.
#include "pc/dos.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "pc/machine.h"
#include "pc/platform.h"

namespace pc {

namespace {

constexpr int CtrlZ = 0x1A;

} // namespace

struct Stream {
    std::FILE* file = nullptr;
    bool text = false;
    bool writing = false;
    bool at_end = false; // a read met the end of the file
    bool ctrl_z = false; // a text read met Ctrl-Z: the file ends there
    bool failed = false; // a write went wrong: the close will fail
    std::string name;    // the file read, or the file that the close replaces
    std::string folder;
    std::string temp;       // the new file's name, once it has one
    bool anonymous = false; // the new file has no name yet
};

namespace {

std::string folder_of(const std::string& name) {
    size_t slash = name.find_last_of(platform::PathSeparators);
    if (slash == std::string::npos) return ".";
    return slash == 0 ? name.substr(0, 1) : name.substr(0, slash);
}

std::string base_of(const std::string& name) {
    size_t slash = name.find_last_of(platform::PathSeparators);
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// A name beside the target that no file has yet, for a new file that gets its name from
// `make` (false with errno EEXIST: try another name).
template <class Make> bool fresh_name(Stream& s, Make make) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; attempt++) {
        std::string path = s.folder + "/." + base_of(s.name) + "." +
                           std::to_string(platform::process_id()) + "-" +
                           std::to_string(++counter) + ".new";
        if (make(path)) {
            s.temp = path;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

bool all_digits(const std::string& text) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The process that made a new file named as fresh_name names them, or 0 when the name is
// not one of those.
uint64_t maker_of(const std::string& name) {
    const std::string suffix = ".new";
    if (name.size() < 2 + suffix.size() || name[0] != '.' ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    std::string stem = name.substr(1, name.size() - 1 - suffix.size()); // BASE.PID-N
    size_t dash = stem.rfind('-');
    if (dash == std::string::npos || !all_digits(stem.substr(dash + 1))) return 0;
    size_t dot = stem.rfind('.', dash);
    if (dot == std::string::npos || dot == 0) return 0;
    std::string pid = stem.substr(dot + 1, dash - dot - 1);
    if (!all_digits(pid)) return 0;
    return std::stoull(pid);
}

bool regular_file(const std::string& name) {
    return platform::file_state(name).kind == platform::FileState::Regular;
}

// The read-only attribute of DOS refuses the write, as does anything but a file.
bool writable_target(const std::string& name) {
    platform::FileState state = platform::file_state(name);
    return state.kind == platform::FileState::Missing ||
           (state.kind == platform::FileState::Regular && !state.read_only);
}

std::FILE* create_new_file(Stream& s) {
    std::FILE* file = platform::create_unnamed(s.folder);
    if (file) {
        s.anonymous = true;
    } else {
        fresh_name(s, [&](const std::string& path) {
            file = platform::create_new(path);
            return file != nullptr;
        });
        if (!file) return nullptr;
    }
    platform::copy_rights(s.name, file);
    return file;
}

// Puts the new file on the disk, names it if it has no name yet and sets it in the old
// one's place.
bool commit(Stream& s) {
    bool ok = !s.failed && platform::sync(s.file);
    if (ok && s.anonymous)
        ok = fresh_name(
            s, [&](const std::string& path) { return platform::name_unnamed(s.file, path); });
    if (std::fclose(s.file) != 0) ok = false;
    s.file = nullptr;
    if (ok) ok = platform::replace(s.temp, s.name);
    if (!ok) {
        if (!s.temp.empty()) platform::remove_file(s.temp);
        return false;
    }
    platform::sync_folder(s.folder);
    return true;
}

void discard(Stream& s) {
    if (s.file) std::fclose(s.file);
    if (s.writing && !s.temp.empty()) platform::remove_file(s.temp);
}

int read_byte(Stream& s) {
    if (s.ctrl_z) {
        s.at_end = true;
        return Eof;
    }
    int c = std::getc(s.file);
    if (c == EOF) {
        s.at_end = true;
        return Eof;
    }
    if (!s.text) return c;
    if (c == CtrlZ) {
        std::ungetc(c, s.file); // the position stays on the Ctrl-Z
        s.ctrl_z = true;
        s.at_end = true;
        return Eof;
    }
    if (c == '\r') {
        int next = std::getc(s.file);
        if (next == '\n') return '\n';
        if (next != EOF) std::ungetc(next, s.file);
    }
    return c;
}

bool write_byte(Stream& s, uint8_t c) {
    if (s.text && c == '\n' && std::putc('\r', s.file) == EOF) s.failed = true;
    if (std::putc(c, s.file) == EOF) s.failed = true;
    return !s.failed;
}

} // namespace

Stream* Dos::open(const char* name, const char* mode) {
    machine_.charge(cost::FileCall);
    if (!name || !mode || !*name) return nullptr;
    std::string m = mode;
    if (m != "rb" && m != "rt" && m != "wb" && m != "wt") return nullptr;
    auto s = new Stream;
    s->name = name;
    s->folder = folder_of(s->name);
    s->text = m[1] == 't';
    s->writing = m[0] == 'w';
    if (s->writing) {
        if (writable_target(s->name)) s->file = create_new_file(*s);
    } else {
        std::string found = find(s->name);
        if (!found.empty()) s->file = platform::open_for_reading(found);
    }
    if (!s->file) {
        delete s;
        return nullptr;
    }
    streams_.insert(s);
    return s;
}

int Dos::close(Stream* stream) {
    machine_.charge(cost::FileCall);
    if (!streams_.erase(stream)) return Eof;
    bool ok = stream->writing ? commit(*stream) : std::fclose(stream->file) == 0;
    delete stream;
    return ok ? 0 : Eof;
}

void Dos::remove_leftovers() {
    for (const std::string& name : platform::plain_files(".")) {
        uint64_t pid = maker_of(name);
        if (pid > 0 && !platform::process_running(pid)) platform::remove_file(name);
    }
}

// As DOS's APPEND: a name without a folder that the current directory lacks is looked for
// in the search folder too.
std::string Dos::find(const std::string& name) const {
    if (regular_file(name)) return name;
    if (search_folder_.empty() ||
        name.find_first_of(platform::PathSeparators) != std::string::npos ||
        name.find(':') != std::string::npos)
        return {};
    std::string there = search_folder_ + "/" + name;
    return regular_file(there) ? there : std::string();
}

void Dos::close_all() {
    while (!streams_.empty()) close(*streams_.begin());
}

void Dos::discard_all() {
    for (Stream* s : streams_) {
        discard(*s);
        delete s;
    }
    streams_.clear();
}

size_t Dos::read(void* buffer, size_t size, size_t count, Stream* stream) {
    machine_.charge(cost::FileCall);
    if (!streams_.count(stream) || stream->writing || size == 0 || count == 0) return 0;
    if (count > SIZE_MAX / size) return 0;
    if (!stream->text) {
        size_t got = std::fread(buffer, size, count, stream->file);
        if (got < count && std::feof(stream->file)) stream->at_end = true;
        return got;
    }
    auto bytes = static_cast<uint8_t*>(buffer);
    size_t total = size * count, done = 0;
    for (int c; done < total && (c = read_byte(*stream)) != Eof; done++) bytes[done] = uint8_t(c);
    return done / size;
}

size_t Dos::write(const void* buffer, size_t size, size_t count, Stream* stream) {
    machine_.charge(cost::FileCall);
    if (!streams_.count(stream) || !stream->writing || size == 0 || count == 0) return 0;
    if (count > SIZE_MAX / size) return 0;
    if (!stream->text) {
        size_t put = std::fwrite(buffer, size, count, stream->file);
        if (put < count) stream->failed = true;
        return put;
    }
    auto bytes = static_cast<const uint8_t*>(buffer);
    size_t total = size * count, done = 0;
    while (done < total && write_byte(*stream, bytes[done])) done++;
    return done / size;
}

int Dos::get_word(Stream* stream) {
    machine_.charge(cost::RuntimeCall);
    if (!streams_.count(stream) || stream->writing) return Eof;
    int low = read_byte(*stream);
    if (low == Eof) return Eof;
    int high = read_byte(*stream);
    if (high == Eof) return Eof;
    // The runtime's int has 16 bits: a word of FFFFh reads as -1, and only feof tells
    // it from the end of the file.
    return int16_t(low | high << 8);
}

int Dos::put_word(int word, Stream* stream) {
    machine_.charge(cost::RuntimeCall);
    if (!streams_.count(stream) || !stream->writing) return Eof;
    if (!write_byte(*stream, uint8_t(word)) || !write_byte(*stream, uint8_t(word >> 8))) return Eof;
    return word;
}

char* Dos::get_line(char* buffer, int size, Stream* stream) {
    machine_.charge(cost::RuntimeCall);
    if (!streams_.count(stream) || stream->writing || !buffer || size <= 0) return nullptr;
    int taken = 0;
    while (taken < size - 1) {
        int c = read_byte(*stream);
        if (c == Eof) break;
        buffer[taken++] = char(c);
        if (c == '\n') break;
    }
    if (taken == 0 && size > 1) return nullptr; // the end, with nothing left: buffer unchanged
    buffer[taken] = 0;
    return buffer;
}

int Dos::put_string(const char* text, Stream* stream) {
    machine_.charge(cost::RuntimeCall);
    if (!streams_.count(stream) || !stream->writing || !text) return Eof;
    size_t length = std::strlen(text);
    for (size_t i = 0; i < length; i++)
        if (!write_byte(*stream, uint8_t(text[i]))) return Eof;
    return length > INT_MAX ? INT_MAX : int(length);
}

int Dos::seek(Stream* stream, int32_t offset, int whence) {
    machine_.charge(cost::FileCall);
    if (!streams_.count(stream)) return -1;
    std::FILE* file = stream->file;
    int64_t base;
    if (whence == SeekSet) {
        base = 0;
    } else if (whence == SeekCur) {
        base = platform::tell(file);
    } else if (whence == SeekEnd) {
        base = platform::length(file);
    } else {
        return -1;
    }
    if (base < 0 || base + offset < 0) return -1;
    if (!platform::seek_to(file, base + offset)) return -1;
    stream->at_end = false;
    stream->ctrl_z = false;
    return 0;
}

int Dos::at_end(Stream* stream) {
    machine_.charge(cost::RuntimeCall);
    return streams_.count(stream) && stream->at_end ? 1 : 0;
}

int Dos::exists(const char* name) {
    machine_.charge(cost::FileCall);
    return name && !find(name).empty() ? 1 : 0;
}

} // namespace pc
