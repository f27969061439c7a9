#include "core/settings/UniqueFd.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <utility>

using skylark::UniqueFd;

namespace {

bool IsOpen(int fd)
{
    return ::fcntl(fd, F_GETFD) != -1;
}

int OpenDevNull()
{
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

// Each descriptor is closed once, by its last holder: a second close would close whatever the
// system has handed the same number to since.
TEST(UniqueFd, ClosesExactlyOnceByItsLastHolder)
{
    const int a = OpenDevNull();
    const int b = OpenDevNull();
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    {
        UniqueFd holder(b);
        {
            UniqueFd first(a);
            UniqueFd moved(std::move(first));
            holder = std::move(moved); // b is closed, a is held by holder
            EXPECT_FALSE(IsOpen(b)) << "a move assignment kept the descriptor it replaced";
        }
        EXPECT_TRUE(IsOpen(a)) << "a moved-from holder closed its descriptor";
        holder.Reset(holder.Get());
        EXPECT_TRUE(IsOpen(a)) << "taking the held descriptor again closed it";
    }
    EXPECT_FALSE(IsOpen(a)) << "the last holder did not close its descriptor";
}

// Close() reports and releases: the holder's end then leaves alone a new file that got the number.
TEST(UniqueFd, CloseReleasesTheNumberForGood)
{
    UniqueFd fd(OpenDevNull());
    const int number = fd.Get();
    EXPECT_EQ(fd.Close(), 0);
    EXPECT_FALSE(fd.Valid());
    const int reused = OpenDevNull();
    ASSERT_EQ(reused, number) << "the system handed out another number; the check would prove nothing";
    {
        UniqueFd gone(std::move(fd));
    }
    EXPECT_TRUE(IsOpen(reused));
    ::close(reused);
}

} // namespace
