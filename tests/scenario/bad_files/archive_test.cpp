// Bad archives and animations: each run ends on the error screen with the report of the
// failing step, or plays on to the finish screen with its memory equal.
#include "bad_files.h"

namespace bad_files {
namespace {

const std::string Memory = "Nedostatok volnej pam\u00e4te !";

TEST(BadArchive, AMissingArchiveIsReportedUnderTheFirstResourceName) {
    support::RunResult Run = RUN({}, ExitScript, 600, "zumbrak.bin");
    EXPECT_EQ(Run.status, 0);
    EXPECT_EQ(REPORT(Run), "Chyba pri otvoren\u00ed s\u00faboru 'man_l.ani' !");
}

// An archive that ends inside the animations reads -1 as the next count or size: no block
// can hold that, so the memory report ends the run before anything is drawn.
TEST(BadArchive, AnArchiveEndingInsideTheAnimationsIsTheMemoryReport) {
    for (size_t Length : {size_t(0), size_t(1), size_t(3000), size_t(37893 + 100)}) {
        support::RunResult Run =
            RUN({{"zumbrak.bin", FIXTURE("zumbrak.bin").substr(0, Length)}}, ExitScript);
        EXPECT_EQ(Run.status, 0) << Length;
        EXPECT_EQ(REPORT(Run), Memory) << Length;
    }
}

// Pictures, palettes and patterns that the archive no longer reaches read as zero bytes:
// black pages, and the menu still goes round. A map it no longer reaches reads -1 as both
// dimension words, more cells than a block holds: the game ends with the memory report.
TEST(BadArchive, AnArchiveCutAfterTheAnimationsGoesRoundTheMenuAndReportsTheMap) {
    std::string Cut = FIXTURE("zumbrak.bin").substr(0, 500000);
    support::RunResult Menu = RUN({{"zumbrak.bin", Cut}}, ExitScript);
    EXPECT_EQ(Menu.status, 0);
    EXPECT_TRUE(FINISHED_EVEN(Menu)) << Menu.final_text();
    support::RunResult Game = RUN({{"zumbrak.bin", Cut}}, PlayScript);
    EXPECT_EQ(Game.status, 0);
    EXPECT_EQ(REPORT(Game), Memory);
}

TEST(BadArchive, BytesBehindTheLastResourceAreNeverRead) {
    support::RunResult Run =
        RUN({{"zumbrak.bin", FIXTURE("zumbrak.bin") + std::string(2000000, '\xAB')}}, PlayScript);
    EXPECT_EQ(Run.status, 0);
    EXPECT_TRUE(FINISHED_EVEN(Run)) << Run.final_text();
}

std::string FRAME(int Width, int Height) {
    int Pixels = Width > 0 && Height > 0 ? Width * Height : 0;
    return WORD(Width) + WORD(Height) + std::string(size_t(Pixels), '\x07');
}

TEST(BadAnimation, CountsAndSizesNoBlockHoldsAreTheMemoryReport) {
    const struct {
        const char* What;
        std::string Bytes;
    } Cases[] = {
        {"a count of 0", WORD(0) + FRAME(15, 13)},
        {"a count of 8,192", WORD(8192) + FRAME(15, 13)},
        {"a count of -1", WORD(-1) + FRAME(15, 13)},
        {"a frame of width 0", WORD(1) + FRAME(0, 13)},
        {"a frame of negative height", WORD(1) + FRAME(15, -13)},
        {"a frame above 65,535 pixels", WORD(1) + FRAME(256, 257)},
    };
    std::string Archive = FIXTURE("zumbrak.bin");
    for (const auto& Case : Cases) {
        support::RunResult Run =
            RUN({{"zumbrak.bin", PATCH(Archive, "bad_u.ani", Case.Bytes)}}, ExitScript);
        EXPECT_EQ(Run.status, 0) << Case.What;
        EXPECT_EQ(REPORT(Run), Memory) << Case.What;
    }
}

// Figures are drawn, restored and outlined in their 15 x 13 box whatever the frames say:
// frames smaller or larger than the box play on (under the sanitizers: without a read
// past a block).
TEST(BadAnimation, FiguresOfOtherSizesPlayOn) {
    std::string Small = WORD(6);
    for (int I = 0; I < 6; I++) Small += FRAME(3, 3);
    std::string Large = WORD(2) + FRAME(20, 20) + FRAME(40, 1);
    std::string Archive = FIXTURE("zumbrak.bin");
    Archive = PATCH(Archive, "man_r.ani", Small);
    Archive = PATCH(Archive, "bad_l.ani", Large);
    Archive = PATCH(Archive, "kill.ani", WORD(1) + FRAME(1, 1));
    support::RunResult Run = RUN({{"zumbrak.bin", Archive}}, PlayScript);
    EXPECT_EQ(Run.status, 0);
    EXPECT_TRUE(FINISHED_EVEN(Run)) << Run.final_text();
}

} // namespace
} // namespace bad_files
