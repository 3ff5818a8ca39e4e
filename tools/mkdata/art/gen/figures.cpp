// Draws the frames of the figure and item animations and writes them as sprite sources.
// The output is committed under data/sprites/; run this again after changing a drawing:
//   g++ -std=c++20 -O2 tools/mkdata/art/gen/figures.cpp -o /tmp/figures && /tmp/figures
//   data/sprites
// Every frame is a 15 x 13 box; the figures keep to its first 14 x 12 pixels, which is
// one maze cell, so that neighbouring cells never overlap on the screen.
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int W = 15;
constexpr int H = 13;
constexpr double Pi = 3.14159265358979323846;

using Frame = std::array<std::array<int, W>, H>;

// Colour indices of the shared figure colours in every palette.
enum Ink {
    Clear = 0,
    Outline = 1,
    AmberDark = 2,
    AmberMid = 3,
    AmberLight = 4,
    AmberShine = 5,
    Mouth = 6,
    White = 7,
    Pupil = 8,
    VioletDark = 9,
    VioletMid = 10,
    VioletLight = 11,
    VioletShine = 12,
    BlueDark = 13,
    BlueMid = 14,
    BlueLight = 15,
    GreyDark = 16,
    GreyMid = 17,
    GreyLight = 18,
    RedDark = 19,
    Red = 20,
    Orange = 21,
    CyanDark = 22,
    CyanMid = 23,
    CyanLight = 24,
    GreenDark = 25,
    Green = 26,
    GreenLight = 27,
    Cream = 28,
    Steel = 29,
};

// One legend character per colour, chosen to be easy to tell apart in the text files.
constexpr char LegendChars[] = ".koOyYmwpvVlLbBcgGsrRftTiheEqz";

struct Animation {
    std::string Name;
    std::string Comment;
    std::vector<Frame> Frames;
    std::vector<std::string> Labels;
};

Frame Blank() {
    Frame F{};
    return F;
}

void Put(Frame& F, int X, int Y, int C) {
    if (X >= 0 && X < W && Y >= 0 && Y < H) F[Y][X] = C;
}

// Adds a one-pixel outline around every painted pixel, inside the 14 x 12 cell.
void Outline4(Frame& F, int C = Outline) {
    Frame Src = F;
    for (int Y = 0; Y < 12; ++Y)
        for (int X = 0; X < 14; ++X) {
            if (Src[Y][X] != Clear) continue;
            bool Edge = false;
            const int D[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (auto& d : D) {
                int NX = X + d[0], NY = Y + d[1];
                if (NX >= 0 && NX < W && NY >= 0 && NY < H && Src[NY][NX] != Clear &&
                    Src[NY][NX] != C)
                    Edge = true;
            }
            if (Edge) F[Y][X] = C;
        }
}

// Light comes from the upper left: a shade from 0 (dark) to 1 (lit) for a sphere point.
double SphereLight(double NX, double NY) {
    double NZ2 = 1.0 - NX * NX - NY * NY;
    double NZ = NZ2 > 0 ? std::sqrt(NZ2) : 0;
    double L = (-0.45 * NX - 0.55 * NY + 0.70 * NZ);
    return L < 0 ? 0 : L;
}

int AmberShade(double L) {
    if (L > 0.93) return AmberShine;
    if (L > 0.62) return AmberLight;
    if (L > 0.30) return AmberMid;
    return AmberDark;
}

// ---- the player ------------------------------------------------------------------------

// Mouth opening of the six frames, as half the angle of the opening in degrees.
constexpr double MouthOpen[6] = {4, 16, 30, 42, 30, 16};

Frame Player(int Dir, int K) {
    Frame F = Blank();
    const double CX = 6.5, CY = 5.5, R = 5.6;
    const double DX[4] = {-1, 1, 0, 0}, DY[4] = {0, 0, -1, 1};
    double Half = MouthOpen[K] * Pi / 180.0;
    for (int Y = 0; Y < 12; ++Y)
        for (int X = 0; X < 14; ++X) {
            double PX = X + 0.5 - CX, PY = Y + 0.5 - CY;
            double D = std::sqrt(PX * PX + PY * PY);
            if (D > R) continue;
            F[Y][X] = AmberShade(SphereLight(PX / R, PY / R));
            // the mouth: a dark wedge opening towards the front
            double MX = PX + DX[Dir] * 1.2, MY = PY + DY[Dir] * 1.2;
            double Along = MX * DX[Dir] + MY * DY[Dir];
            double Across = std::fabs(MX * DY[Dir] - MY * DX[Dir]);
            // shut, the mouth is only a short crease at the front
            bool Reaches = K > 0 || D > R - 2.6;
            if (Along > 0 && Reaches && std::atan2(Across, Along) <= Half + 0.02) F[Y][X] = Mouth;
        }
    // a tooth at the upper lip, and the lips lit where they meet the wedge
    if (MouthOpen[K] >= 25) {
        int TX = static_cast<int>(CX + DX[Dir] * 3.6 - (DY[Dir] != 0 ? 1.0 : 0.0));
        int TY = static_cast<int>(CY + DY[Dir] * 3.4 - (DX[Dir] != 0 ? 1.2 : 0.0));
        if (Dir <= 1) TY = static_cast<int>(CY - 1.4 - MouthOpen[K] / 30.0);
        Put(F, TX, TY + (Dir <= 1 ? 1 : 0), White);
    }
    // eyes: one in profile, two when facing up or down
    if (Dir <= 1) {
        int EX = Dir == 1 ? 7 : 5;
        int EY = K >= 2 && K <= 4 ? 1 : 2;
        Put(F, EX, EY, White);
        Put(F, EX + 1, EY, White);
        Put(F, EX, EY + 1, White);
        Put(F, EX + 1, EY + 1, Pupil);
        if (Dir == 0) {
            F[EY + 1][EX] = Pupil;
            F[EY + 1][EX + 1] = White;
        }
        // brow
        Put(F, EX, EY - 1, AmberDark);
        Put(F, EX + 1, EY - 1, AmberDark);
    } else {
        int EY = Dir == 3 ? 3 : 7;
        for (int EX : {4, 8}) {
            Put(F, EX, EY, White);
            Put(F, EX + 1, EY, White);
            Put(F, EX, EY + 1, White);
            Put(F, EX + 1, EY + 1, White);
            Put(F, EX + (EX == 4 ? 1 : 0), EY + (Dir == 3 ? 1 : 0), Pupil);
        }
    }
    Outline4(F);
    return F;
}

// ---- the monster -----------------------------------------------------------------------

Frame Monster(int Dir, int K) {
    Frame F = Blank();
    const double CX = 6.5, CY = 5.5;
    // the hem: three toes that walk along the bottom edge, one pixel every three frames
    const int Hem[4] = {11, 11, 10, 9};
    for (int X = 1; X <= 12; ++X) {
        double U = (X + 0.5 - CX) / 6.0;
        double DX = X + 0.5 - CX;
        int Top = static_cast<int>(std::lround(6.3 - std::sqrt(std::max(0.0, 36.0 - DX * DX))));
        int Bottom = Hem[(X + 4 - K / 3) % 4];
        for (int Y = std::max(Top, 0); Y <= Bottom; ++Y) {
            double V = Y < CY ? (Y + 0.5 - CY) / 6.0 : 0.0;
            double L = SphereLight(U * 0.95, V) - (Y > 8 ? 0.15 * (Y - 8) : 0);
            F[Y][X] = L > 0.9    ? VioletShine
                      : L > 0.55 ? VioletLight
                      : L > 0.25 ? VioletMid
                                 : VioletDark;
        }
    }
    // eyes under frowning brows; the pupils look where the monster goes
    const int LX[4] = {-1, 1, 0, 0}, LY[4] = {0, 0, -1, 1};
    int Shift = Dir <= 1 ? LX[Dir] : 0;
    for (int Side = 0; Side < 2; ++Side) {
        int X0 = (Side == 0 ? 3 : 7) + Shift;
        for (int Y = 3; Y <= 5; ++Y)
            for (int X = X0; X < X0 + 3; ++X) Put(F, X, Y, White);
        // the brow slants down towards the nose
        Put(F, Side == 0 ? X0 + 2 : X0, 3, Outline);
        Put(F, X0 + 1, 2, Outline);
        Put(F, Side == 0 ? X0 : X0 + 2, 2, Outline);
        int PX = X0 + 1 + LX[Dir], PY = 4 + LY[Dir];
        if (PY < 4) PY = 4;
        Put(F, PX, PY, Pupil);
        Put(F, PX, PY + 1, Pupil);
    }
    // a dark mouth with two fangs
    for (int X = 4; X <= 9; ++X) Put(F, X + Shift, 8, Outline);
    Put(F, 5 + Shift, 8, White);
    Put(F, 8 + Shift, 8, White);
    Outline4(F);
    return F;
}

// ---- the death: the player shudders, swells, bursts into sparks that fade -------------

Frame Death(int K) {
    Frame F = Blank();
    const double CX = 6.5, CY = 5.5;
    if (K < 10) {
        // frames 0-9: a ball that flashes and squashes as it swells
        double R = 5.6 + (K >= 5 ? (K - 5) * 0.12 : 0);
        double Squash = K >= 5 ? 1.0 - (K - 5) * 0.07 : 1.0;
        int Jitter = (K < 5 && K % 2 == 1) ? 1 : 0;
        for (int Y = 0; Y < 12; ++Y)
            for (int X = 0; X < 14; ++X) {
                double PX = X + 0.5 - CX - Jitter, PY = (Y + 0.5 - CY) / Squash;
                double D = std::sqrt(PX * PX + PY * PY);
                if (D > R) continue;
                double L = SphereLight(PX / R, PY / R);
                int C = AmberShade(L);
                if (K % 2 == 1) C = L > 0.5 ? White : L > 0.2 ? AmberShine : AmberLight;
                F[Y][X] = C;
            }
        // eyes shut tight: two little crosses
        for (int EX : {4, 8}) {
            Put(F, EX + Jitter, 4, Outline);
            Put(F, EX + 1 + Jitter, 5, Outline);
            Put(F, EX + 1 + Jitter, 4, Outline);
            Put(F, EX + Jitter, 5, Outline);
        }
        for (int X = 5; X <= 8; ++X) Put(F, X + Jitter, 8, Mouth);
        Outline4(F);
        return F;
    }
    if (K < 14) {
        // frames 10-13: a white flash shrinking into a bright star
        double R = 6.2 - (K - 10) * 1.2;
        for (int Y = 0; Y < 12; ++Y)
            for (int X = 0; X < 14; ++X) {
                double PX = X + 0.5 - CX, PY = Y + 0.5 - CY;
                double D = std::sqrt(PX * PX + PY * PY);
                if (D <= R) F[Y][X] = D < R * 0.5 ? White : D < R * 0.8 ? AmberShine : AmberLight;
            }
        int Ray = 6 - (K - 10);
        for (int I = -Ray; I <= Ray; ++I) {
            int C = I > -3 && I < 3 ? White : AmberShine;
            Put(F, 6 + I, 5, C);
            Put(F, 7 + I, 6, C);
            if (I >= -5 && I <= 5) {
                Put(F, 6, 5 + I, C);
                Put(F, 7, 6 + I, C);
            }
        }
        return F;
    }
    // frames 14-29: eight sparks fly out, slow down and fade; the last frame is empty
    int T = K - 14;
    if (T >= 15) return F;
    double Dist = 1.5 + 5.2 * (1 - std::exp(-T / 5.0));
    const int Fade[15] = {White,      White,   AmberShine, AmberShine, AmberLight,
                          AmberLight, Orange,  Orange,     AmberMid,   Red,
                          Red,        RedDark, RedDark,    Outline,    Outline};
    for (int I = 0; I < 8; ++I) {
        double A = 2 * Pi * I / 8.0 + T * 0.06;
        double SX = CX + std::cos(A) * Dist * 1.1, SY = CY + std::sin(A) * Dist;
        int X = static_cast<int>(std::floor(SX)), Y = static_cast<int>(std::floor(SY));
        if (X < 0 || X > 13 || Y < 0 || Y > 11) continue;
        Put(F, X, Y, Fade[T]);
        if (T < 8) {
            // a short tail behind each spark
            int TX = static_cast<int>(std::floor(SX - std::cos(A) * 1.2));
            int TY = static_cast<int>(std::floor(SY - std::sin(A) * 1.2));
            if (TX >= 0 && TX <= 13 && TY >= 0 && TY <= 11 && F[TY][TX] == Clear)
                F[TY][TX] = T < 4 ? AmberLight : Orange;
        }
    }
    return F;
}

// ---- the disk: a floppy turning round its upright axis --------------------------------

Frame Disk(int K) {
    Frame F = Blank();
    double A = 2 * Pi * K / 44.0;
    double C = std::cos(A);
    bool Front = C >= 0;
    double HalfW = 5.5 * std::fabs(C);
    const double CX = 6.5;
    if (HalfW < 0.6) {
        // edge on: a thin dark bar
        for (int Y = 1; Y <= 11; ++Y) Put(F, 6, Y, Y == 1 ? BlueMid : BlueDark);
        for (int Y = 1; Y <= 11; ++Y) Put(F, 7, Y, Outline);
        return F;
    }
    // brightness falls off as the disk turns away from the light
    bool Lit = std::fabs(C) > 0.55;
    for (int Y = 1; Y <= 11; ++Y)
        for (int X = 0; X < 14; ++X) {
            double U = (X + 0.5 - CX) / HalfW; // -1..1 across the face
            if (std::fabs(U) > 1) continue;
            double FU = Front ? U : -U; // face coordinate, as seen from the front
            int FX = static_cast<int>(std::floor((FU + 1) * 5.5)); // 0..10
            if (FX > 10) FX = 10;
            int FY = Y - 1; // 0..10
            // the cut corner, top right on the front
            if (FX == 10 && FY == 0) continue;
            int Ink = Lit ? BlueMid : BlueDark;
            if (FX == 0 || FY == 10) Ink = BlueDark;
            if (FY == 0 && Lit) Ink = BlueLight;
            if (Front) {
                if (FX >= 3 && FX <= 7 && FY <= 3)
                    Ink = (FX == 5 && FY >= 1 && FY <= 2) ? GreyDark : (Lit ? GreyLight : GreyMid);
                if (FX >= 2 && FX <= 8 && FY >= 5 && FY <= 9)
                    Ink = (FY == 6 || FY == 8) && FX >= 3 && FX <= 7 ? BlueLight : Cream;
            } else {
                double HX = FX - 5, HY = FY - 5.5;
                if (HX * HX + HY * HY <= 5.5) Ink = Lit ? GreyLight : GreyMid;
                if (HX * HX + HY * HY <= 1.0) Ink = GreyDark;
                if (FX >= 3 && FX <= 7 && FY <= 2) Ink = Lit ? GreyMid : GreyDark;
            }
            F[Y][X] = Ink;
        }
    Outline4(F);
    return F;
}

// ---- the key: gold, with a glint that runs along it ------------------------------------

Frame KeyFrame(int K) {
    Frame F = Blank();
    // bow: a ring on the left
    for (int Y = 2; Y <= 9; ++Y)
        for (int X = 0; X <= 6; ++X) {
            double PX = X + 0.5 - 3.5, PY = Y + 0.5 - 6.0;
            double D = std::sqrt(PX * PX + PY * PY);
            if (D <= 3.6 && D >= 1.5)
                F[Y][X] = PY < -0.5 ? AmberLight : PY < 1.5 ? AmberMid : AmberDark;
        }
    // shaft and bit
    for (int X = 7; X <= 13; ++X) {
        F[5][X] = AmberLight;
        F[6][X] = AmberMid;
    }
    for (int X : {10, 12}) {
        F[7][X] = AmberMid;
        F[8][X] = AmberDark;
    }
    F[7][13] = AmberDark;
    F[3][2] = AmberShine;
    Outline4(F);
    // the glint travels from the bow to the tip and rests for two frames
    const int GX[8] = {2, 4, 7, 9, 11, 13, -1, -1};
    const int GY[8] = {3, 2, 5, 5, 5, 5, 0, 0};
    if (GX[K] >= 0) {
        int X = GX[K], Y = GY[K];
        Put(F, X, Y, White);
        if (K >= 2) {
            Put(F, X, Y - 1, AmberShine);
            Put(F, X, Y + 1, AmberShine);
            Put(F, X - 1, Y, AmberShine);
            if (X + 1 < 14) Put(F, X + 1, Y, AmberShine);
        }
    }
    return F;
}

// ---- the exit: a portal whose two arms swirl round its centre ------------------------

Frame Exit(int K) {
    Frame F = Blank();
    const double CX = 6.5, CY = 5.5;
    double Spin = 2 * Pi * K / 16.0;
    double Pulse = 0.5 + 0.5 * std::cos(2 * Pi * K / 8.0);
    for (int Y = 0; Y < 12; ++Y)
        for (int X = 0; X < 14; ++X) {
            double PX = X + 0.5 - CX, PY = (Y + 0.5 - CY) * 1.12;
            double D = std::sqrt(PX * PX + PY * PY);
            if (D > 6.3) continue;
            if (D > 5.3) {
                F[Y][X] = PY < 0 ? GreenLight : Green;
                continue;
            }
            if (D > 4.6) {
                F[Y][X] = GreenDark;
                continue;
            }
            double A = std::atan2(PY, PX);
            double S = std::fmod(2 * A + D * 0.9 - Spin * 2 + 20 * Pi, 2 * Pi) / (2 * Pi);
            int C = S < 0.22 ? CyanLight : S < 0.45 ? CyanMid : S < 0.7 ? CyanDark : Outline;
            if (D < 1.2)
                C = Pulse > 0.5 ? White : CyanLight;
            else if (D < 2.2 && C == CyanLight && Pulse > 0.3)
                C = White;
            F[Y][X] = C;
        }
    return F;
}

// ---- the clock: an alarm clock whose hand goes once round ----------------------------

Frame ClockFrame(int K) {
    Frame F = Blank();
    const double CX = 6.5, CY = 6.5;
    // bells and legs
    for (int X : {1, 2, 3}) Put(F, X, X == 2 ? 0 : 1, X == 2 ? GreyLight : GreyMid);
    for (int X : {10, 11, 12}) Put(F, X, X == 11 ? 0 : 1, X == 11 ? GreyLight : GreyMid);
    Put(F, 6, 0, GreyMid);
    Put(F, 7, 0, GreyMid);
    for (int Y = 1; Y < 12; ++Y)
        for (int X = 0; X < 14; ++X) {
            double PX = X + 0.5 - CX, PY = Y + 0.5 - CY;
            double D = std::sqrt(PX * PX + PY * PY);
            if (D > 5.6) continue;
            if (D > 4.5)
                F[Y][X] = (PX + PY < 0) ? GreyLight : GreyMid;
            else
                F[Y][X] = Cream;
        }
    Put(F, 2, 11, GreyDark);
    Put(F, 11, 11, GreyDark);
    // hour marks
    Put(F, 6, 3, Steel);
    Put(F, 6, 10, Steel);
    Put(F, 3, 6, Steel);
    Put(F, 10, 6, Steel);
    // a short black hand resting at ten, the red hand going round
    Put(F, 5, 5, Outline);
    Put(F, 4, 5, Outline);
    double A = 2 * Pi * K / 26.0;
    for (double T = 0.5; T <= 3.9; T += 0.25) {
        int X = static_cast<int>(std::floor(CX + std::sin(A) * T));
        int Y = static_cast<int>(std::floor(CY - std::cos(A) * T));
        Put(F, X, Y, Red);
    }
    Put(F, 6, 6, RedDark);
    Outline4(F);
    return F;
}

// ---- output --------------------------------------------------------------------------

void Write(const std::string& Dir, const Animation& A) {
    std::string Path = Dir + "/" + A.Name + ".txt";
    FILE* Out = std::fopen(Path.c_str(), "w");
    if (!Out) {
        std::perror(Path.c_str());
        std::exit(1);
    }
    std::fprintf(Out, "# %s\n", A.Comment.c_str());
    std::fprintf(Out, "# Drawn by tools/mkdata/art/gen/figures.cpp: change the drawing there.\n");
    bool Used[30] = {};
    Used[0] = true;
    for (auto& F : A.Frames)
        for (auto& Row : F)
            for (int C : Row) Used[C] = true;
    for (int C = 0; C < 30; ++C)
        if (Used[C]) std::fprintf(Out, "legend %c %d\n", LegendChars[C], C);
    for (size_t I = 0; I < A.Frames.size(); ++I) {
        std::fprintf(Out, "frame %d %d %s\n", W, H, A.Labels[I].c_str());
        for (auto& Row : A.Frames[I]) {
            for (int C : Row) std::fputc(LegendChars[C], Out);
            std::fputc('\n', Out);
        }
    }
    std::fclose(Out);
}

Animation Make(const std::string& Name, const std::string& Comment, int Count, auto&& Draw) {
    Animation A{Name, Comment, {}, {}};
    for (int K = 0; K < Count; ++K) {
        A.Frames.push_back(Draw(K));
        A.Labels.push_back(Name + " " + std::to_string(K));
    }
    return A;
}

} // namespace

int main(int argc, char** argv) {
    std::string Dir = argc > 1 ? argv[1] : "data/sprites";
    const char* Dirs[4] = {"l", "r", "u", "d"};
    const char* Ways[4] = {"left", "right", "up", "down"};
    for (int D = 0; D < 4; ++D) {
        Write(Dir,
              Make(std::string("man_") + Dirs[D],
                   std::string("The player facing ") + Ways[D] + ": the mouth opens and closes.", 6,
                   [&](int K) { return Player(D, K); }));
        Write(Dir, Make(std::string("bad_") + Dirs[D],
                        std::string("The monster going ") + Ways[D] +
                            ": the hem ripples, the eyes look ahead.",
                        12, [&](int K) { return Monster(D, K); }));
    }
    Write(Dir,
          Make("kill", "The player's death: it shudders, swells, bursts and is gone.", 30, Death));
    Write(Dir, Make("disk", "A floppy disk turning round.", 44, Disk));
    Write(Dir, Make("key", "The exit key, with a glint running along it.", 8, KeyFrame));
    Write(Dir, Make("out", "The exit: a portal swirling round.", 16, Exit));
    Write(Dir,
          Make("clock", "The clock bonus: an alarm clock whose hand goes round.", 26, ClockFrame));
    return 0;
}
