// What the save tests start from: the small folder of two scenarios in a
// temporary directory, its two archives as they were, and the message boxes
// recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "archive/bytes.h"
#include "archive/messages.h"
#include "game/game_folder.h"
#include "small_folder.h"
#include "support/test_paths.h"

namespace orvel::test {

// The two archives as one version of the folder.
struct ArchivePair {
    Bytes sndata;
    Bytes taiki;
    bool operator==(const ArchivePair&) const = default;
};

// The names of the entries of `folder`.
inline std::set<std::string> Names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = SetMessageSink(&sink_);
        std::filesystem::create_directory(folder_);
        WriteSmallFolder(folder_, 2);
        original_ = Files();
    }
    void TearDown() override { SetMessageSink(previous_); }

    ArchivePair Files() const { return {ReadTestFile(folder_ / kSndataFile), ReadTestFile(folder_ / kTaikiFile)}; }

    // Both archives as a save of `value` writes them, given the folder's data.
    static ArchivePair Saved(GameData data, int value) {
        for (typSCN& scn : data.scn) scn.hed.startYear = value;
        for (typTIK& tik : data.tik) tik(1).appearanceYear = static_cast<std::uint8_t>(value);
        const ArchiveImages images = BuildArchives(data.scn, data.tik);
        return {images.sndata, images.taiki};
    }

    TempDir dir_;
    std::filesystem::path folder_ = dir_.path() / "game";
    ArchivePair original_;
    RecordingMessageSink sink_;

private:
    MessageSink* previous_ = nullptr;
};

}  // namespace orvel::test
