// The DOS runtime library: a heap of fixed capacity, buffered streams in binary and text
// mode over the files of the current directory, formatted print into a buffer,
// calendar time and the classic random generator.
//
// One class over two source files: the streams are defined in dos_stream.cpp, the rest
// in dos.cpp.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace pc {

class Machine;
struct Stream;

class Dos {
  public:
    // Conventional memory left to the program's heap once it is loaded.
    static constexpr uint32_t HeapCapacity = 470000;

    explicit Dos(Machine& machine);
    ~Dos();
    Dos(const Dos&) = delete;
    Dos& operator=(const Dos&) = delete;

    void* calloc(size_t count, size_t size);
    void free(void* block);
    uint32_t coreleft() const;
    size_t blocks() const { return blocks_.size(); }

    // The streams (dos_stream.cpp).
    Stream* open(const char* name, const char* mode);
    int close(Stream* stream);
    void close_all(); // flushes and closes every open stream, as the program exit does
    // Drops every open stream as switching the PC off does: a file being written keeps
    // its old contents and the new ones are thrown away.
    void discard_all();
    // Removes the new files that programs stopped between their write and their close left
    // in the current directory; those of a process still running stay.
    void remove_leftovers();
    size_t read(void* buffer, size_t size, size_t count, Stream* stream);
    size_t write(const void* buffer, size_t size, size_t count, Stream* stream);
    int get_word(Stream* stream);
    int put_word(int word, Stream* stream);
    char* get_line(char* buffer, int size, Stream* stream);
    int put_string(const char* text, Stream* stream);
    int seek(Stream* stream, int32_t offset, int whence);
    int at_end(Stream* stream);
    int exists(const char* name);
    // A folder whose files are read, and found by exists, as if they were in the current
    // directory, where the current directory has none of that name; writes stay in the
    // current directory. Empty (the default): none.
    void set_search_folder(const std::string& folder) { search_folder_ = folder; }

    // Print, time and random (dos.cpp).
    static int format(char* buffer, size_t size, const char* format, va_list arguments);

    void set_calendar(int64_t epoch) { calendar_epoch_ = epoch; }
    int32_t time() const;
    void seed(unsigned seed) { seed_ = seed; }
    int random();

  private:
    Machine& machine_;
    std::map<void*, uint32_t> blocks_; // block -> bytes charged against the capacity
    uint32_t used_ = 0;
    std::set<Stream*> streams_;
    std::string search_folder_;
    int64_t calendar_epoch_ = -1; // -1: the host's clock at power-on
    int64_t power_on_epoch_ = 0;  // the host's clock when the machine was made
    uint32_t seed_ = 1;

    std::string find(const std::string& name) const; // the file a read of the name opens
};

} // namespace pc
