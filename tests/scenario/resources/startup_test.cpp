// The program's start-up on the resources: the report when a file is missing, and the
// basic fixture carrying the program through "/prg" into its graphical pages.
#include <gtest/gtest.h>

#include "support/headless_run.h"

namespace {

namespace fs = std::filesystem;

const fs::path Basic = ZUMBRAK_BINARY_DIR "/tests/data/basic";

TEST(Startup, AMissingFileIsReportedByItsName) {
    if (!support::headless_available()) GTEST_SKIP() << "zumbrak-headless is not built";
    const struct {
        const char* Missing;
        const char* Named;
    } Cases[] = {{"zumbrak.bin", "man_l.ani"}, {"sound.bin", "sound.bin"}};
    for (const auto& Case : Cases) {
        support::RunPlan Plan;
        for (const char* File : {"zumbrak.bin", "sound.bin"})
            if (std::string(File) != Case.Missing) Plan.files.push_back(Basic / File);
        Plan.script = "wait text \"Hardware or software error\"\n+0 tap Enter\n";
        Plan.until = 10;
        support::RunResult Run = support::run_headless(Plan);
        EXPECT_EQ(Run.status, 0) << Run.errors;
        std::string Message =
            std::string("Chyba pri otvoren\u00ed s\u00faboru '") + Case.Named + "' !";
        EXPECT_NE(Run.final_text().find(Message), std::string::npos) << Run.final_text();
        EXPECT_EQ(Run.file("zumbrak.cfg"), std::string(2, '\0'));
    }
}

TEST(Startup, InspectionRunsAndTheProgramGoesOnToItsPages) {
    if (!support::headless_available()) GTEST_SKIP() << "zumbrak-headless is not built";
    support::RunPlan Plan;
    Plan.files = {Basic / "zumbrak.bin", Basic / "sound.bin"};
    Plan.arguments = {"/prg"};
    Plan.script = "at 6000 shot page\n";
    Plan.until = 7;
    support::RunResult Run = support::run_headless(Plan);
    EXPECT_EQ(Run.status, 3) << Run.errors;
    render::Image Page = Run.shot("page");
    ASSERT_EQ(Page.width, 320);
    // The basic fixture's logo (96, 0, 0) or main menu (0, 96, 0), through the 6-bit DAC.
    uint32_t Corner = Page.pixels[0];
    EXPECT_TRUE(Corner == 0x610000 || Corner == 0x006100) << std::hex << Corner;
}

} // namespace
