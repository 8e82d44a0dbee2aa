/*
 * Checks that a clock put in place drives the shared instance, and that a null one brings back
 * system time.
 */
#include "ui/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(ClockTest, FixedClockStandsInUntilTheSystemClockIsBack)
{
    const QDateTime at(QDate(2013, 12, 31), QTime(23, 59, 30));
    auto fixed = std::make_unique<ui::FixedClock>(at);
    // The move below empties fixed, so this pointer is kept to advance the clock.
    ui::FixedClock* raw = fixed.get();
    ui::Clock::setInstance(std::move(fixed));
    EXPECT_EQ(ui::Clock::instance().today(), QDate(2013, 12, 31));
    raw->advanceSecs(45); // across midnight
    EXPECT_EQ(ui::Clock::instance().today(), QDate(2014, 1, 1));
    EXPECT_EQ(ui::Clock::instance().time(), QTime(0, 0, 15));

    ui::Clock::setInstance(nullptr);
    EXPECT_LE(qAbs(ui::Clock::instance().now().secsTo(QDateTime::currentDateTime())), 2);
}

} // namespace
