// The directory lock: one program at a time, passed on across a hand-over.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "frame/store/data_store.h"
#include "tests/store/store_fixture.h"

using frame::DirectoryLock;

namespace {

int TryLock(const std::string& directory) {
    DirectoryLock lock(directory);
    return lock.acquire() ? 0 : 1;
}

TEST(DirectoryLock, SecondProcessIsRefusedUntilTheFirstEnds) {
    scenario::DataDir dir;
    {
        DirectoryLock first(dir.path());
        ASSERT_TRUE(first.acquire());
        EXPECT_TRUE(first.acquire());  // asking again keeps it
        auto other =
            storetest::RunInChild({{"SHELVIO_LOCK_FD", ""}}, [&] { return TryLock(dir.path()); });
        EXPECT_EQ(other.status, 1);
    }
    auto later = storetest::RunInChild({}, [&] { return TryLock(dir.path()); });
    EXPECT_EQ(later.status, 0);
}

TEST(DirectoryLock, NextProgramAdoptsTheLockHandedOver) {
    scenario::DataDir dir;
    DirectoryLock lock(dir.path());
    ASSERT_TRUE(lock.acquire());
    const auto env = lock.handOverEnvironment();
    ASSERT_EQ(env.size(), 1u);
    const std::string entry = env[0];
    ASSERT_EQ(entry.rfind("SHELVIO_LOCK_FD=", 0), 0u);
    const int fd = std::atoi(entry.c_str() + 16);
    EXPECT_EQ(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);  // survives the execv
    // The child stands for the program started by execv: it has the descriptor and the
    // variable, and the lock is its.
    auto next = storetest::RunInChild({{"SHELVIO_LOCK_FD", entry.substr(16)}},
                                      [&] { return TryLock(dir.path()); });
    EXPECT_EQ(next.status, 0);
}

TEST(DirectoryLock, DescriptorOfAnotherFileIsNotAdopted) {
    scenario::DataDir held, other;
    DirectoryLock lock(held.path());
    ASSERT_TRUE(lock.acquire());
    const std::string fd = lock.handOverEnvironment()[0].substr(16);
    // Another directory: the passed descriptor is not its lock, so it takes its own.
    auto elsewhere =
        storetest::RunInChild({{"SHELVIO_LOCK_FD", fd}}, [&] { return TryLock(other.path()); });
    EXPECT_EQ(elsewhere.status, 0);
    // A descriptor of some other file in the held directory does not pass the lock.
    held.write("STOCKDAT.DAT", "X");
    auto forged = storetest::RunInChild({}, [&] {
        int f = ::open(held.file("STOCKDAT.DAT").c_str(), O_RDONLY);
        ::setenv("SHELVIO_LOCK_FD", std::to_string(f).c_str(), 1);
        return TryLock(held.path());
    });
    EXPECT_EQ(forged.status, 1);
}

}  // namespace
