// The decimal separator and the observers of its changes.
#include "platform/runtime/decimalseparator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The fixture sets the separator to '.' both before and after each test, so a test that leaves ','
// behind cannot change where the next one starts or which of its calls count as a change.
class DecimalSeparatorObservers : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator('.'); }
    void TearDown() override { SetDecimalSeparator('.'); }
};

TEST_F(DecimalSeparatorObservers, RunOnEachChangeOnlyWhileTheyAreAdded) {
    std::string seen;
    const std::size_t key = AddDecimalSeparatorObserver([&] { seen += DecimalSeparator(); });
    SetDecimalSeparator(',');
    SetDecimalSeparator(',');  // no change
    SetDecimalSeparator('.');
    RemoveDecimalSeparatorObserver(key);
    SetDecimalSeparator(',');
    // ",." shows one call per real change: the repeated ',' added nothing, and the final ',' came
    // after removal, so it added nothing either.
    EXPECT_EQ(seen, ",.");
}

TEST_F(DecimalSeparatorObservers, AnObserverThatRemovesAnotherStopsItAtOnce) {
    std::string seen;
    std::size_t second = 0;
    const std::size_t first = AddDecimalSeparatorObserver([&] {
        seen += "1";
        // This removal runs in the middle of the notification for the very change that the second
        // observer would have been told about.
        RemoveDecimalSeparatorObserver(second);
    });
    second = AddDecimalSeparatorObserver([&] { seen += "2"; });
    SetDecimalSeparator(',');
    // Only "1": although the second observer was added before the change, it is not called once
    // the first has removed it during the same notification.
    EXPECT_EQ(seen, "1");
    EXPECT_NE(first, second);
    RemoveDecimalSeparatorObserver(first);
}

}  // namespace
