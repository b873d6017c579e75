#include "tools/staging_dir.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/platform/temp_dir.h"
#include "tests/tools/pack_test_support.h"

namespace fs = std::filesystem;

namespace {

using testing_support::Snapshot;
using testing_support::TTempDir;
using testing_support::WriteFile;

struct TFailedSwap {
    const char* name;
    std::set<int> failingRenames;  // 1: old aside, 2: new in place, 3: old back
    bool targetKept;
};

void PrintTo(const TFailedSwap& c, std::ostream* os) { *os << c.name; }

const TFailedSwap kFailedSwaps[] = {
    {"OldCannotMoveAside", {1}, true},
    {"NewCannotMoveIn", {2}, true},
    {"OldCannotMoveBack", {2, 3}, false},
};

class FailedSwap : public ::testing::TestWithParam<TFailedSwap> {};

TEST_P(FailedSwap, KeepsTheOldFolderOrSaysWhereItWent) {
    TTempDir temp;
    const fs::path target = temp.Path() / "examen";
    fs::create_directory(target);
    WriteFile(target / "antwoorden.txt", "1,A\r\n");
    const auto before = Snapshot(temp.Path());
    int renames = 0;
    const pack::TRename failing = [&](const fs::path& from, const fs::path& to,
                                      std::error_code& error) {
        if (GetParam().failingRenames.contains(++renames)) {
            error = std::make_error_code(std::errc::io_error);
            return;
        }
        pack::TStagingDir::DefaultRename(from, to, error);
    };
    {
        pack::TStagingDir staging(target, failing);
        WriteFile(staging.Path() / "antwoorden.txt", "1,B\r\n");
        try {
            staging.Commit();
            ADD_FAILURE() << "the swap did not fail";
        } catch (const pack::TSwapError&) {
            EXPECT_FALSE(GetParam().targetKept);
        } catch (const TAppError&) {
            EXPECT_TRUE(GetParam().targetKept);
        }
    }
    if (GetParam().targetKept) {
        EXPECT_EQ(Snapshot(temp.Path()), before);
    } else {
        EXPECT_FALSE(fs::exists(target));
        ASSERT_EQ(Snapshot(temp.Path()).size(), 2u);  // the old folder, under its new name
    }
}

INSTANTIATE_TEST_SUITE_P(StagingDir, FailedSwap, ::testing::ValuesIn(kFailedSwaps),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
