// Previews: pictures through their palettes, animations as sheets of enlarged frames.
#include "preview.h"

#include "png_file.h"

#include <cstdio>

#include "sources.h"

namespace {

inline constexpr int SheetScale = 4;
inline constexpr int SheetGap = 2;
inline constexpr int SheetColumns = 8;

// What the screen shows for a palette entry: the DAC keeps the top 6 bits of each
// component and the display widens them back.
void SHOWN(const SourcePalette& Colours, uint8_t Index, uint8_t* Rgb) {
    for (int C = 0; C < 3; C++) {
        uint8_t Dac = Colours[3 * Index + C] >> 2;
        Rgb[C] = static_cast<uint8_t>((Dac << 2) | (Dac >> 4));
    }
}

std::string PALETTE_FOR(const std::string& Picture) {
    if (Picture.rfind("help", 0) == 0) return "helphelp.rgb";
    return Picture.substr(0, Picture.size() - 4) + ".rgb";
}

SourcePalette GREY_RAMP() {
    SourcePalette Colours{};
    for (int I = 0; I < 256; I++)
        for (int C = 0; C < 3; C++) Colours[3 * I + C] = static_cast<uint8_t>(I);
    return Colours;
}

// Frames left to right, SheetColumns to a row, each row as high as its tallest frame.
bool WRITE_SHEET(const std::string& Path, const SourceAnimation& Frames,
                 const SourcePalette& Colours) {
    std::vector<int> Lefts, Tops;
    int Width = SheetGap, Height = SheetGap, X = SheetGap, RowHeight = 0;
    for (size_t I = 0; I < Frames.size(); I++) {
        if (I % SheetColumns == 0 && I > 0) {
            Height += RowHeight + SheetGap;
            X = SheetGap;
            RowHeight = 0;
        }
        Lefts.push_back(X);
        Tops.push_back(Height);
        X += Frames[I].Width * SheetScale + SheetGap;
        Width = std::max(Width, X);
        RowHeight = std::max(RowHeight, Frames[I].Height * SheetScale);
    }
    Height += RowHeight + SheetGap;
    std::vector<uint8_t> Rgb(size_t(Width) * Height * 3, 40);
    for (size_t I = 0; I < Frames.size(); I++) {
        const SourceFrame& Frame = Frames[I];
        for (int Y = 0; Y < Frame.Height * SheetScale; Y++)
            for (int X = 0; X < Frame.Width * SheetScale; X++) {
                uint8_t Index = Frame.Pixels[(Y / SheetScale) * Frame.Width + X / SheetScale];
                uint8_t* Out = &Rgb[(size_t(Tops[I] + Y) * Width + Lefts[I] + X) * 3];
                if (Index == 0) {
                    // Transparent pixels as a checkerboard, so that black ones stand out.
                    uint8_t Shade = ((X / SheetScale + Y / SheetScale) % 2) ? 96 : 128;
                    Out[0] = Out[1] = Out[2] = Shade;
                } else {
                    SHOWN(Colours, Index, Out);
                }
            }
    }
    return WRITE_PNG(Path, Width, Height, 3, Rgb.data());
}

} // namespace

int WRITE_PREVIEWS(const std::string& Directory, const Sources& Data, const PictureSet& Pictures) {
    int Written = 0;
    for (const auto& [Name, Pixels] : Pictures) {
        auto Found = Data.Palettes.find(PALETTE_FOR(Name));
        SourcePalette Colours = Found != Data.Palettes.end() ? Found->second : GREY_RAMP();
        std::vector<uint8_t> Rgb(size_t(PicturePixels) * 3);
        for (int I = 0; I < PicturePixels; I++) SHOWN(Colours, Pixels[I], &Rgb[size_t(I) * 3]);
        std::string Path = Directory + "/" + Name.substr(0, Name.size() - 4) + ".png";
        if (!WRITE_PNG(Path, PictureWidth, PictureHeight, 3, Rgb.data()))
            throw DataError("cannot write " + Path);
        Written++;
    }
    // Figures, items and glyphs share the sector palettes' colours.
    auto Sector = Data.Palettes.find("sector00.rgb");
    SourcePalette Colours = Sector != Data.Palettes.end() ? Sector->second : GREY_RAMP();
    for (const auto& [Name, Frames] : Data.Animations) {
        std::string Path = Directory + "/" + Name.substr(0, Name.size() - 4) + ".png";
        if (!WRITE_SHEET(Path, Frames, Colours)) throw DataError("cannot write " + Path);
        Written++;
    }
    return Written;
}
