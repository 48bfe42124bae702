// The recent-items rule shared by the notes and the conversion history.

#include "calculator/RecentItems.h"

#include <gtest/gtest.h>

#include <string>

namespace quantrel {
namespace {

// Tests RecentItems with three places of strings, where isEmpty marks a free place. Add puts a new
// item first, moves an item already in the list to the front, and drops the last item when the
// list is full. At and Set address places 1 to 3 and throw std::out_of_range outside them.
bool isEmpty(const std::string& text) {
    return text.empty();
}
using Recent = RecentItems<std::string, 3, isEmpty>;

// Places are 1-based, so items[0] goes into place 1 and items[2] into place 3.
Recent listOf(std::array<std::string, 3> items) {
    Recent recent;
    for (std::size_t k = 1; k <= 3; ++k)
        recent.Set(k, items[k - 1]);
    return recent;
}

TEST(RecentItems, NewItemsGoFirstKnownOnesMoveUpAndTheOldestDrops) {
    const struct {
        std::array<std::string, 3> before;
        std::string added;
        std::array<std::string, 3> after;
    } cases[] = {
        {{"", "", ""}, "a", {"a", "", ""}},
        {{"b", "a", ""}, "c", {"c", "b", "a"}},
        {{"c", "b", "a"}, "a", {"a", "c", "b"}},
        {{"c", "b", "a"}, "c", {"c", "b", "a"}},
        {{"a", "c", "b"}, "d", {"d", "a", "c"}},
        // An equal item after a free place is no item of the list.
        {{"a", "", "b"}, "b", {"b", "a", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.added);
        Recent recent = listOf(c.before);
        recent.Add(c.added);
        EXPECT_EQ(recent.Items(), c.after);
    }
}

TEST(RecentItems, AnItemOfTheListItselfCanBeAddedAndPlacesOutsideAreRefused) {
    Recent recent = listOf({"c", "b", "a"});
    // The added item is a reference into the list itself: "a" comes from place 3 and is moved to
    // the front while the other places shift, and the result shows its value survived the move.
    recent.Add(recent.At(3));
    EXPECT_EQ(recent.Items(), (std::array<std::string, 3>{"a", "c", "b"}));
    EXPECT_THROW((void)recent.At(0), std::out_of_range);
    EXPECT_THROW(recent.Set(4, "x"), std::out_of_range);
}

} // namespace
} // namespace quantrel
