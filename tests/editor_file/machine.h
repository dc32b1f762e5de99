// A fresh headless machine whose drive C: is a directory of the test's own, with the editor's
// screen open and its records at their start values.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "bgi/graphics.h"
#include "editor/edit.h"
#include "editor/file.h"
#include "editor/shell.h"
#include "hangul/orra.h"
#include "pc/host/install.h"
#include "pc/services/dos.h"
#include "pc/testing.h"
#include "tests/editor_file/files.h"
#include "tests/support/editor_records.h"
#include "tests/support/environment.h"

namespace filetest {

class Machine : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = fs::current_path();
        Start(dir.Path(), "");
    }
    void TearDown() override {
        fs::current_path(home_);
        zqtest::CleanProcessEnvironment();
        pc::dos::Reset();
    }
    // Starts again with `cwd` as the current directory and `drive_a` (when not empty) as A:.
    void Start(const fs::path& cwd, const fs::path& driveA, const char* keys = "") {
        fs::create_directories(cwd);
        fs::current_path(cwd);
        setenv("PC_DRIVE_C", dir.Path().c_str(), 1);
        unsetenv("PC_DRIVE_D");
        if (driveA.empty())
            unsetenv("PC_DRIVE_A");
        else
            setenv("PC_DRIVE_A", driveA.c_str(), 1);
        pc::dos::Reset();
        pc::testing::Reset(keys);
        int driver = bgi::VGA, mode = bgi::VGAHI;
        bgi::initgraph(&driver, &mode, "");
        InitHan();
        zqtest::ResetEditorRecords();
        zq2::E.Saved = 1;
        zq2::E.Gap = zq2::kStartGap;
        // The process keeps one private folder: what a test left in its store must not reach the next.
        for (const auto& entry : fs::directory_iterator(Scratch())) fs::remove(entry.path());
    }
    void Keys(const char* keys) { pc::testing::Reset(keys); }
    // Writes the file and prepares it as the editor's set.
    int Load(const Bytes& bytes, const char* name = "ICON.ZQ2") {
        WriteFile(dir / name, bytes);
        std::strcpy(zq2::F.Name, name);
        return zq2::SetLoadData();
    }
    // The store, in the program's private folder.
    static fs::path Scratch() { return pc::dos::HostPath(pc::install::ScratchDir().c_str()); }
    Bytes StoreFile(int g) const { return ReadFile(Scratch() / ("TEMPICON.CO" + std::to_string(g))); }
    bool InStore(int g) const { return fs::exists(Scratch() / ("TEMPICON.CO" + std::to_string(g))); }

    WorkDir dir;

private:
    fs::path home_;
};

}  // namespace filetest
