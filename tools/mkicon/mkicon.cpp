// mkicon: draws the desktop icon from the game's own player figure, in the colours the
// game shows it in, at each size asked for.
//
//   mkicon [--data DIR] --out DIR SIZE...
//   mkicon [--data DIR] --source FILE SIZE
//   mkicon [--data DIR] --ico FILE SIZE...
//
// Writes DIR/zumbrak-SIZE.png for each SIZE: the figure cut to its opaque pixels, enlarged
// by the largest whole factor that fits, so every pixel stays a sharp square, and centred on
// a transparent square. With --source, writes the icon of one SIZE as a C++ source of the
// window's (host/sdl/icon.h), which the program carries in itself. With --ico, writes a
// Windows icon file holding every SIZE (up to 255), for the Windows program's resource.
#include "png_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "sources.h"

namespace {

// The player facing right with the mouth half open, through a sector's colours: every
// sector gives the figures the same ones.
constexpr const char* IconSprite = "sprites/man_r.txt";
constexpr int IconFrame = 2;
constexpr const char* IconPalette = "palettes/sector00.txt";

struct Box {
    int Left, Top, Width, Height;
};

Box OPAQUE_BOX(const SourceFrame& Frame) {
    int Left = Frame.Width, Top = Frame.Height, Right = -1, Bottom = -1;
    for (int Y = 0; Y < Frame.Height; Y++)
        for (int X = 0; X < Frame.Width; X++)
            if (Frame.Pixels[size_t(Y) * Frame.Width + X] != 0) {
                Left = std::min(Left, X);
                Right = std::max(Right, X);
                Top = std::min(Top, Y);
                Bottom = std::max(Bottom, Y);
            }
    if (Right < 0) throw DataError("the icon's frame has no opaque pixel");
    return {Left, Top, Right - Left + 1, Bottom - Top + 1};
}

// The DAC keeps 6 bits a component and the display widens them back to 8.
uint8_t AS_SHOWN(uint8_t Component) {
    uint8_t Dac = Component >> 2;
    return uint8_t((Dac << 2) | (Dac >> 4));
}

// Size x Size RGBA pixels.
std::vector<uint8_t> DRAW_ICON(const SourceFrame& Frame, const SourcePalette& Colours, int Size) {
    Box Opaque = OPAQUE_BOX(Frame);
    int Factor = std::min(Size / Opaque.Width, Size / Opaque.Height);
    if (Factor < 1) throw DataError("an icon of " + std::to_string(Size) + " pixels is too small");
    int Left = (Size - Opaque.Width * Factor) / 2;
    int Top = (Size - Opaque.Height * Factor) / 2;
    std::vector<uint8_t> Rgba(size_t(Size) * Size * 4, 0);
    for (int Y = 0; Y < Opaque.Height * Factor; Y++)
        for (int X = 0; X < Opaque.Width * Factor; X++) {
            int Index = Frame.Pixels[size_t(Opaque.Top + Y / Factor) * Frame.Width + Opaque.Left +
                                     X / Factor];
            if (Index == 0) continue;
            uint8_t* Pixel = &Rgba[(size_t(Top + Y) * Size + Left + X) * 4];
            for (int C = 0; C < 3; C++) Pixel[C] = AS_SHOWN(Colours[size_t(Index) * 3 + C]);
            Pixel[3] = 255;
        }
    return Rgba;
}

std::string SOURCE_TEXT(const std::string& Folder, const std::string& Name) {
    std::string Text;
    if (!READ_FILE(Folder + "/" + Name, Text))
        throw DataError("cannot read " + Folder + "/" + Name);
    return Text;
}

bool WRITE_SOURCE(const std::string& Path, int Size, const std::vector<uint8_t>& Rgba) {
    std::FILE* File = std::fopen(Path.c_str(), "w");
    if (!File) return false;
    std::fprintf(File, "// Made by mkicon from the game's data: the window's icon.\n");
    std::fprintf(File, "#include \"host/sdl/icon.h\"\n\nnamespace sdlhost {\n\n");
    std::fprintf(File, "const int IconSize = %d;\nconst uint8_t IconPixels[] = {", Size);
    for (size_t I = 0; I < Rgba.size(); I++) {
        std::fprintf(File, "%s%u,", I % 16 == 0 ? "\n    " : " ", Rgba[I]);
    }
    std::fprintf(File, "\n};\n\n} // namespace sdlhost\n");
    return std::fclose(File) == 0;
}

void PUT_LE(std::string& Bytes, uint32_t Value, int Count) {
    for (int I = 0; I < Count; I++) Bytes += char(Value >> (8 * I));
}

// An icon file of 32-bit bitmaps: the directory, then each image as a bitmap header (its
// height doubled, for the mask), BGRA rows from the bottom up and an AND mask of 1 bit a
// pixel, rows padded to 32 bits, set where the icon is transparent.
bool WRITE_ICO(const std::string& Path, const std::vector<int>& Sizes,
               const std::vector<std::vector<uint8_t>>& Images) {
    std::string Directory, Data;
    PUT_LE(Directory, 0, 2);
    PUT_LE(Directory, 1, 2); // an icon, not a cursor
    PUT_LE(Directory, uint32_t(Sizes.size()), 2);
    size_t Offset = 6 + 16 * Sizes.size();
    for (size_t K = 0; K < Sizes.size(); K++) {
        int Size = Sizes[K];
        const std::vector<uint8_t>& Rgba = Images[K];
        size_t MaskRow = size_t((Size + 31) / 32 * 4);
        std::string Image;
        PUT_LE(Image, 40, 4);
        PUT_LE(Image, uint32_t(Size), 4);
        PUT_LE(Image, uint32_t(2 * Size), 4);
        PUT_LE(Image, 1, 2);  // planes
        PUT_LE(Image, 32, 2); // bits a pixel
        PUT_LE(Image, 0, 4);  // no compression
        PUT_LE(Image, uint32_t(size_t(Size) * Size * 4 + MaskRow * Size), 4);
        for (int I = 0; I < 4; I++) PUT_LE(Image, 0, 4);
        for (int Y = Size - 1; Y >= 0; Y--)
            for (int X = 0; X < Size; X++) {
                const uint8_t* Pixel = &Rgba[(size_t(Y) * Size + X) * 4];
                Image += char(Pixel[2]);
                Image += char(Pixel[1]);
                Image += char(Pixel[0]);
                Image += char(Pixel[3]);
            }
        for (int Y = Size - 1; Y >= 0; Y--) {
            std::string Row(MaskRow, '\0');
            for (int X = 0; X < Size; X++)
                if (Rgba[(size_t(Y) * Size + X) * 4 + 3] == 0)
                    Row[size_t(X / 8)] |= char(0x80 >> (X % 8));
            Image += Row;
        }
        Directory += char(Size);
        Directory += char(Size);
        PUT_LE(Directory, 0, 2); // no palette
        PUT_LE(Directory, 1, 2);
        PUT_LE(Directory, 32, 2);
        PUT_LE(Directory, uint32_t(Image.size()), 4);
        PUT_LE(Directory, uint32_t(Offset), 4);
        Offset += Image.size();
        Data += Image;
    }
    std::FILE* File = std::fopen(Path.c_str(), "wb");
    if (!File) return false;
    bool Written = std::fwrite(Directory.data(), 1, Directory.size(), File) == Directory.size() &&
                   std::fwrite(Data.data(), 1, Data.size(), File) == Data.size();
    return std::fclose(File) == 0 && Written;
}

int USAGE() {
    std::fprintf(stderr, "usage: mkicon [--data DIR] --out DIR SIZE...\n"
                         "       mkicon [--data DIR] --source FILE SIZE\n"
                         "       mkicon [--data DIR] --ico FILE SIZE...\n");
    return 2;
}

} // namespace

int main(int ArgumentCount, char** Arguments) {
    std::string Data = ZUMBRAK_DATA_DIR;
    std::string Out, Source, Ico;
    std::vector<int> Sizes;
    for (int I = 1; I < ArgumentCount; I++) {
        std::string Argument = Arguments[I];
        bool HasValue = I + 1 < ArgumentCount;
        if (Argument == "--data" && HasValue) {
            Data = Arguments[++I];
        } else if (Argument == "--out" && HasValue) {
            Out = Arguments[++I];
        } else if (Argument == "--source" && HasValue) {
            Source = Arguments[++I];
        } else if (Argument == "--ico" && HasValue) {
            Ico = Arguments[++I];
        } else if (!Argument.empty() &&
                   Argument.find_first_not_of("0123456789") == std::string::npos &&
                   Argument.size() <= 4) {
            Sizes.push_back(std::stoi(Argument));
        } else {
            return USAGE();
        }
    }
    if (int(!Out.empty()) + int(!Source.empty()) + int(!Ico.empty()) != 1 || Sizes.empty())
        return USAGE();
    if (!Ico.empty())
        for (int Size : Sizes)
            if (Size > 255) return USAGE();
    if (!Source.empty() && Sizes.size() != 1) return USAGE();
    try {
        SourceAnimation Figure = READ_SPRITE_TEXT(SOURCE_TEXT(Data, IconSprite), IconSprite);
        if (int(Figure.size()) <= IconFrame)
            throw DataError(std::string(IconSprite) + " has no frame " + std::to_string(IconFrame));
        SourcePalette Colours =
            READ_PALETTE_TEXT(SOURCE_TEXT(Data, IconPalette), IconPalette, Data + "/palettes");
        if (!Source.empty()) {
            if (!WRITE_SOURCE(Source, Sizes[0], DRAW_ICON(Figure[IconFrame], Colours, Sizes[0])))
                throw DataError("cannot write " + Source);
            return 0;
        }
        if (!Ico.empty()) {
            std::vector<std::vector<uint8_t>> Images;
            for (int Size : Sizes) Images.push_back(DRAW_ICON(Figure[IconFrame], Colours, Size));
            if (!WRITE_ICO(Ico, Sizes, Images)) throw DataError("cannot write " + Ico);
            return 0;
        }
        std::filesystem::create_directories(Out);
        for (int Size : Sizes) {
            std::string Path = Out + "/zumbrak-" + std::to_string(Size) + ".png";
            if (!WRITE_PNG(Path, Size, Size, 4, DRAW_ICON(Figure[IconFrame], Colours, Size).data()))
                throw DataError("cannot write " + Path);
        }
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "mkicon: %s\n", Error.what());
        return 1;
    }
    return 0;
}
