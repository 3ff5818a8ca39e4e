// The DOS runtime: the heap, formatted print into a buffer, calendar time and rand.
// The streams are in dos_stream.cpp.
#include "pc/dos.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "pc/clocks.h"
#include "pc/machine.h"

namespace pc {

namespace {

// The heap hands out whole paragraphs and keeps a paragraph of its own before each block.
constexpr uint32_t Paragraph = 16;

} // namespace

Dos::Dos(Machine& machine) : machine_(machine), power_on_epoch_(int64_t(std::time(nullptr))) {
#ifdef SIGXFSZ
    // A write past the file-size limit fails as a write, as a full disk does, instead of
    // ending the program: the close reports it and the old file stays.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

Dos::~Dos() {
    discard_all();
    for (auto& [block, bytes] : blocks_) std::free(block);
}

void* Dos::calloc(size_t count, size_t size) {
    if (count == 0 || size == 0) return nullptr;
    if (count > HeapCapacity / size) return nullptr;
    uint32_t bytes = uint32_t(count * size);
    uint32_t charged = (bytes + Paragraph - 1) / Paragraph * Paragraph + Paragraph;
    if (charged > HeapCapacity - used_) return nullptr;
    void* block = std::calloc(bytes, 1);
    if (!block) return nullptr;
    blocks_[block] = charged;
    used_ += charged;
    return block;
}

void Dos::free(void* block) {
    auto found = blocks_.find(block);
    if (found == blocks_.end()) return; // null, or no block of this heap
    used_ -= found->second;
    blocks_.erase(found);
    std::free(block);
}

uint32_t Dos::coreleft() const {
    return HeapCapacity - used_;
}

int Dos::format(char* buffer, size_t size, const char* format, va_list arguments) {
    if (size == 0) return -1;
    int length = std::vsnprintf(buffer, size, format, arguments);
    if (length < 0) {
        buffer[0] = 0;
        return -1;
    }
    return size_t(length) < size ? length : -1;
}

int32_t Dos::time() const {
    int64_t epoch = calendar_epoch_ >= 0 ? calendar_epoch_ : power_on_epoch_;
    return int32_t(epoch + int64_t(clocks_to_seconds_floor(machine_.clock())));
}

int Dos::random() {
    seed_ = seed_ * 22695477u + 1u;
    return int((seed_ >> 16) & 0x7FFF);
}

} // namespace pc
