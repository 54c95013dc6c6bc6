/*
 * Checks which messages pass the level, when one ends the process, and how a callback replaces
 * both printing and exiting.
 */
#include "support/log_capture.h"

#include <zorvik/zorvik.h>

#include <gmock/gmock.h>

using namespace zorvik::test;
using namespace testing;

TEST(Log, PrintsWhatReachesTheLevelAfterItsPrefix)
{
    const std::string longFormat = std::string(300, 'x') + "%s";
    internal::CaptureStdout();
    TraceLog(LOG_DEBUG, "dropped");
    TraceLog(LOG_INFO, "%i%%", 50);
    TraceLog(LOG_WARNING, longFormat.c_str(), "!");
    // Level 0 lets type 0 through, which is printed with no prefix.
    SetTraceLogLevel(0);
    TraceLog(0, "bare");
    // The level outlives the test, so it is put back.
    SetTraceLogLevel(LOG_INFO);
    EXPECT_EQ(internal::GetCapturedStdout(), "INFO: 50%\nWARNING: " + std::string(300, 'x') + "!\nbare\n");
}

TEST(Log, EndsTheProcessFromTheExitLevel)
{
    EXPECT_EXIT(TraceLog(LOG_ERROR, "stop"), ExitedWithCode(1), "");
    // EXPECT_EXIT runs this in a child process, so the new exit level does not reach later tests.
    EXPECT_EXIT((SetTraceLogExit(LOG_FATAL), TraceLog(LOG_ERROR, "go on"), std::exit(0)), ExitedWithCode(0), "");
}

TEST(Log, ACallbackTakesThePlaceOfPrintingAndExiting)
{
    LogCapture log;
    TraceLog(LOG_DEBUG, "dropped");
    TraceLog(LOG_FATAL, "%s", "survived");
    EXPECT_THAT(log.take(), ElementsAre("FATAL: survived"));
}
