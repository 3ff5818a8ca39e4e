// mkdata: builds "zumbrak.bin" and "sound.bin" from the sources of a data folder, checks
// everything the game relies on, and writes previews for a person to look at.
//
//   mkdata [--data DIR] [--out DIR] [--preview DIR] [--relaxed] [--allow-incomplete]
//
// --data     the data folder (default: the game's own data/)
// --out      where zumbrak.bin and sound.bin go (nothing is written without it)
// --preview  where the PNG previews go
// --relaxed  test data: leave out the rules of the game's own data (see build.h)
// --allow-incomplete  a folder that still lacks sources is no error: nothing is built
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "build.h"
#include "preview.h"
#include "sources.h"

namespace {

struct Options {
    std::string Data = ZUMBRAK_DATA_DIR;
    std::string Out;
    std::string Preview;
    bool Relaxed = false;
    bool AllowIncomplete = false;
};

int USAGE() {
    std::fprintf(stderr, "usage: mkdata [--data DIR] [--out DIR] [--preview DIR] [--relaxed] "
                         "[--allow-incomplete]\n");
    return 2;
}

// Writes the file whole or not at all: a failed build never leaves half an archive.
void WRITE_WHOLE(const std::string& Path, const std::vector<uint8_t>& Bytes) {
    std::string Temporary = Path + ".part";
    {
        std::ofstream File(Temporary, std::ios::binary | std::ios::trunc);
        File.write(reinterpret_cast<const char*>(Bytes.data()),
                   static_cast<std::streamsize>(Bytes.size()));
        if (!File) throw DataError("cannot write " + Temporary);
    }
    std::error_code Error;
    std::filesystem::rename(Temporary, Path, Error);
    if (Error) throw DataError("cannot write " + Path + ": " + Error.message());
}

// True when the folder lacks sources; says which, as a note or as the error.
bool REPORT_MISSING(const Options& Choice, const std::vector<std::string>& Missing) {
    if (Missing.empty()) return false;
    std::string List;
    for (const std::string& Name : Missing) List += "\n  " + Name;
    if (!Choice.AllowIncomplete) throw DataError(Choice.Data + " lacks the sources of:" + List);
    std::printf("mkdata: %s is not complete yet, nothing built; it lacks:%s\n", Choice.Data.c_str(),
                List.c_str());
    return true;
}

int RUN(const Options& Choice) {
    if (!std::filesystem::is_directory(Choice.Data)) {
        REPORT_MISSING(Choice, {"every source (there is no such folder)"});
        return 0;
    }
    if (!Choice.Preview.empty()) std::filesystem::create_directories(Choice.Preview);
    std::vector<std::string> Missing;
    Sources Data = READ_SOURCES(Choice.Data, Missing);
    CHECK_SOURCES(Data, Choice.Relaxed);
    PictureSet Pictures;
    if (Missing.empty()) Pictures = DRAW_PICTURES(Choice.Data, Data, Missing);
    if (!Choice.Preview.empty()) WRITE_PREVIEWS(Choice.Preview, Data, Pictures);
    if (REPORT_MISSING(Choice, Missing)) return 0;

    std::vector<uint8_t> Archive = BUILD_ARCHIVE(Data, Pictures);
    std::vector<uint8_t> Sound = BUILD_SOUND(Data.Melody);
    if (!Choice.Out.empty()) {
        std::filesystem::create_directories(Choice.Out);
        WRITE_WHOLE(Choice.Out + "/zumbrak.bin", Archive);
        WRITE_WHOLE(Choice.Out + "/sound.bin", Sound);
    }
    return 0;
}

} // namespace

int main(int ArgumentCount, char** Arguments) {
    Options Choice;
    for (int I = 1; I < ArgumentCount; I++) {
        std::string Argument = Arguments[I];
        bool HasValue = I + 1 < ArgumentCount;
        if (Argument == "--data" && HasValue) {
            Choice.Data = Arguments[++I];
        } else if (Argument == "--out" && HasValue) {
            Choice.Out = Arguments[++I];
        } else if (Argument == "--preview" && HasValue) {
            Choice.Preview = Arguments[++I];
        } else if (Argument == "--relaxed") {
            Choice.Relaxed = true;
        } else if (Argument == "--allow-incomplete") {
            Choice.AllowIncomplete = true;
        } else {
            return USAGE();
        }
    }
    try {
        return RUN(Choice);
    } catch (const DataError& Error) {
        std::fprintf(stderr, "mkdata: %s\n", Error.what());
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "mkdata: %s\n", Error.what());
    }
    return 1;
}
