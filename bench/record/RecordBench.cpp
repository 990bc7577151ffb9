// Saving the whole player record, as the game does on every pause, with a saved game of each
// mode in it. The target is well under a frame: 1 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/codec/Amf3.h"
#include "platform/core/Log.h"
#include "platform/io/PrivateStorage.h"
#include "sudoku/model/SavedBoard.h"
#include "sudoku/utils/LocalFilePlayerInfo.h"
#include "sudoku/utils/PlayerRecordCodec.h"

namespace {

using sudoku::model::SavedBoard;
using sudoku::utils::LocalFilePlayerInfo;
using sudoku::utils::PlayerInfoStoredData;
using sudoku::utils::PlayerRecordCodec;

// The text forms as the game stores them: always 16 rows of 16 values, a 9 x 9 game padded
// with 0 (numbers) and 1 (kinds).
std::string matrixText(int side) {
  SavedBoard::Matrix matrix(16, std::vector<int>(16, 0));
  for (int r = 0; r < side; ++r) {
    for (int c = 0; c < side; ++c) matrix[r][c] = (r * 4 + r / 4 + c) % side + 1;
  }
  return SavedBoard::toText(matrix);
}

std::string kindsText(int side) {
  SavedBoard::Matrix matrix(16, std::vector<int>(16, 1));
  for (int r = 0; r < side; ++r) {
    for (int c = 0; c < side; ++c) matrix[r][c] = (r + 2 * c) % 3 == 0 ? 0 : 1;
  }
  return SavedBoard::toText(matrix);
}

PlayerInfoStoredData fullRecord() {
  PlayerInfoStoredData r;
  r.bestTime0 = 312;
  r.bestHint0 = 8;
  r.bestTime4_2 = 2410;
  r.bestHint4_2 = 3;
  r.gametime = 185;
  r.gamemode = 3;
  r.level = 2;
  r.hint = 7;
  r.numbers = matrixText(9);
  r.spaces = kindsText(9);
  r.usednumbers = matrixText(9);
  r.gametime4x4 = 1290;
  r.gamemode4x4 = 4;
  r.level4x4 = 4;
  r.hint4x4 = 2;
  r.numbers4x4 = matrixText(16);
  r.spaces4x4 = kindsText(16);
  r.usednumbers4x4 = matrixText(16);
  r.firstTime = false;
  return r;
}

class RecordFolder {
 public:
  RecordFolder()
      : _path(std::filesystem::temp_directory_path() / ("bench_record_" + std::to_string(::getpid()))),
        _storage(_path) {
    std::filesystem::remove_all(_path);
    platform::log::setLevel(platform::log::Level::Warn);  // first-run lines, not failures
    LocalFilePlayerInfo::resetForTests();
  }
  ~RecordFolder() {
    LocalFilePlayerInfo::resetForTests();
    std::filesystem::remove_all(_path);
  }
  platform::io::PrivateStorage& storage() { return _storage; }

  RecordFolder(const RecordFolder&) = delete;
  RecordFolder& operator=(const RecordFolder&) = delete;

 private:
  std::filesystem::path _path;
  platform::io::PrivateStorage _storage;
};

// The whole save: encode, compress, write a new file, sync it, rename it, sync the folder.
void BM_SaveRecord(benchmark::State& state) {
  RecordFolder folder;
  const auto store = LocalFilePlayerInfo::create(folder.storage());
  store->getInfoData() = fullRecord();
  for (auto _ : state) store->saveData();
  state.counters["file_bytes"] = static_cast<double>(PlayerRecordCodec::encode(fullRecord()).size());
}
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Only the bytes: the part of a save that does not depend on the disk.
void BM_EncodeRecord(benchmark::State& state) {
  const PlayerInfoStoredData record = fullRecord();
  for (auto _ : state) {
    auto bytes = PlayerRecordCodec::encode(record);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_EncodeRecord)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The parts of a save, to see where its time goes.
void BM_EncodeAmfOnly(benchmark::State& state) {
  const PlayerInfoStoredData record = fullRecord();
  for (auto _ : state) {
    auto bytes = platform::codec::encodeAmf3(record.toAmf());
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_EncodeAmfOnly)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_WriteAtomicOnly(benchmark::State& state) {
  RecordFolder folder;
  const auto bytes = PlayerRecordCodec::encode(fullRecord());
  std::string error;
  for (auto _ : state) {
    if (!folder.storage().writeAtomic("savegame.bin", bytes, error)) state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_WriteAtomicOnly)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
