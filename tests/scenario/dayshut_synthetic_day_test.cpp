// mkstore's day of invoices posted by DAYSHUT: every invoice posted once, every
// unposted quantity and day total back to 0; bad option values are refused.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/store/data_store.h"
#include "tests/support/scenario.h"

extern char** environ;

namespace {

int Mkstore(std::vector<std::string> args) {
    std::string path = scenario::ProgramPath("mkstore");
    std::vector<char*> argv{path.data()};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DayshutSyntheticDay, ADayWrittenByMkstoreIsPostedWhole) {
    scenario::DataDir dir;
    ASSERT_EQ(Mkstore({dir.path(), "300", "--invoices", "60", "--lines", "4", "--seed", "3"}), 0);
    const auto before = frame::UnpackSalesControl(dir.read("SALESCAP.DAT"));
    EXPECT_EQ(before.NextInvoiceRecord, 61);
    EXPECT_EQ(before.NextLineRecord, 241);

    auto run = scenario::Run(dir, "dayshut", "<Down><Down><Enter>N<Enter><Sync>N<Enter><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto after = frame::UnpackSalesControl(dir.read("SALESCAP.DAT"));
    EXPECT_EQ(after.FirstUnpostedInvoice, 61);
    const std::string stock = dir.read("STOCKDAT.DAT");
    for (size_t r = 0; r < 300; ++r)
        EXPECT_EQ(frame::UnpackStockRecord(stock.substr(r * 200, 200)).UnpostedQuantitySold, 0) << r;
    frame::DepartmentFiles d;
    frame::DataStore files(dir.path());
    frame::LoadDepartmentSales(files, d);
    for (int k = 1; k <= 60; ++k) EXPECT_EQ(d.DepartmentSalesToday[k], 0) << k;
}

TEST(DayshutSyntheticDay, MkstoreRefusesADayItCannotWrite) {
    scenario::DataDir dir;
    struct Case {
        std::vector<std::string> args;
    };
    for (const Case& c : {Case{{"10", "--invoices", "5", "--lines", "0"}},
                          Case{{"10", "--invoices", "5", "--lines", "171"}},
                          Case{{"0", "--invoices", "5"}},
                          Case{{"10", "--lines", "5"}},
                          Case{{"10", "--invoices", "600000", "--lines", "2"}},
                          Case{{"10", "--invoices"}}}) {
        std::vector<std::string> args{dir.path()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(Mkstore(args), 2) << c.args.size();
    }
}

}  // namespace
